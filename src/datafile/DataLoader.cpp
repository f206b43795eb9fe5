/*
 * Loads a native data file or a built-in sample into a fresh Result, along with the texts and grid
 * settings that go with it. Load settles the source from the road, reads and parses it, then
 * derives the rows, columns, status and file information from the counts read. Failures leave
 * through two local helpers that show the message and return it in a Result whose ok is false. A
 * ProgressGuard spans the work, so the progress notice closes on whichever path is taken.
 */
#include "datafile/DataLoader.h"

#include <cerrno>
#include <chrono>
#include <ctime>
#include <filesystem>

#include "base/AtomicFile.h"
#include "base/MemoryReuse.h"
#include "base/OutOfMemory.h"
#include "datafile/FileTypes1.h"
#include "datafile/NativeFile.h"
#include "model/Tools1Format.h"
#include "texts/StatusTexts.h"
#include "ui/Services.h"

#if __has_include(<pwd.h>) && __has_include(<sys/stat.h>)
#include <pwd.h>
#include <sys/stat.h>
#define QUILMET_HAVE_OWNER 1
#endif

namespace DataLoader {
namespace fs = std::filesystem;

namespace {

constexpr std::int64_t kGridColumns = 60;
constexpr double kEmptyRowsForNoCases = 50;
constexpr const char* kOpenErrorText = "There was an error when opening the file.";

// Gives the time in the local zone, cut to whole seconds, or an empty text when the file's time
// cannot be read.
std::string ModifiedText(const fs::path& path) {
  std::error_code ec;
  auto ft = fs::last_write_time(path, ec);
  if (ec) return {};
  auto sys = std::chrono::file_clock::to_sys(ft);
  std::time_t t = std::chrono::system_clock::to_time_t(std::chrono::time_point_cast<std::chrono::seconds>(sys));
  std::tm tm{};
  localtime_r(&t, &tm);
  char buf[64];
  std::size_t n = std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S", &tm);
  return std::string(buf, n);
}

std::string OwnerName(const fs::path& path) {
#ifdef QUILMET_HAVE_OWNER
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return {};
  struct passwd pw {};
  struct passwd* found = nullptr;
  char buf[1024];
  // The call returns 0 with found left null when the user id has no account entry, so both are
  // tested. Without an entry, or with one too large for buf, the numeric id stands in for the
  // name.
  if (getpwuid_r(st.st_uid, &pw, buf, sizeof buf, &found) == 0 && found) return found->pw_name;
  return std::to_string(st.st_uid);
#else
  (void)path;
  return {};
#endif
}


}  // namespace

// Repeated calls show the notice once. With null notices shown_ stays false, so Shown reports what
// was really displayed and the destructor has nothing to close.
void ProgressGuard::Show(const std::string& text) {
  if (!notices_ || shown_) return;
  notices_->Progress(true, text);
  shown_ = true;
}

ProgressGuard::~ProgressGuard() {
  if (notices_ && shown_) notices_->Progress(false, closing_);
}

// Zero and -1 are kept apart because Load's openFailure words them differently: 0 gives "Import
// Error" with the bare text, -1 gives "File Error" with an empty reason.
int ErrorCodeOf(int err) {
  switch (err) {
    case ENOENT: case ENOTDIR: return 101;
    case EACCES: case EPERM: return 102;
    case ENOMEM: return 103;
    case EBUSY: case ETXTBSY: return 104;
    case ENAMETOOLONG: case EINVAL: case EILSEQ: return 105;
    default: return err == 0 ? 0 : -1;
  }
}

double GridRowMaxFor(double cases, double inForce) {
  // Written as a negated comparison so that a NaN also falls back to the default. With 10001
  // cases, a maximum of 500016 drops to 116 and one of 66 stays 66; with exactly 10000 cases both
  // stay as they are.
  if (!(inForce > 16)) inForce = kGridRowMaxDefault;
  if (cases > 10000) return inForce < kGridRowMaxLarge ? inForce : kGridRowMaxLarge;
  return inForce;
}

std::string OpenErrorReason(int code) {
  switch (code) {
    case 101: return "The file was not found.";
    case 102: return "Access was denied.";
    case 103: return "You ran out of memory.";
    case 104: return "The file is in use.";
    case 105: return "You used an Invalid name.";
    default: return {};
  }
}

std::string FileModified(const std::string& path) { return ModifiedText(path); }
std::string FileOwner(const std::string& path) { return OwnerName(path); }

std::string InfoBlock(const std::string& name, const std::string& sizeText, double count, double vars,
                      const std::string& created, const std::string& owner, const std::string& lineEnd) {
  const double w = 17;
  std::string s;
  s += Tools1::FormatLabel("File Name:", w) + name + lineEnd;
  s += Tools1::FormatLabel("File Size:", w) + sizeText + lineEnd + lineEnd;
  s += Tools1::FormatLabel("Observations:", w) + Tools1::FormatMasked(count, "#,###,###,###") + lineEnd;
  s += Tools1::FormatLabel("Variables:", w) + std::to_string(static_cast<std::int64_t>(vars)) + lineEnd + lineEnd;
  s += Tools1::FormatLabel("Created:", w) + created + lineEnd;
  s += Tools1::FormatLabel("Created by:", w) + owner + lineEnd;
  return s;
}

std::string FileInfoText(const std::string& name, std::uintmax_t bytes, double count, double vars,
                         const std::string& modified, const std::string& owner) {
  return InfoBlock(name, Tools1::FormatMasked(static_cast<double>(bytes), "###,###,###") + " Bytes", count, vars,
                   modified, owner, "\n");
}

Result Load(const Options& o) {
  Result res;
  ui::Notices* notices = o.useNotices ? &ui::TheNotices() : nullptr;
  // Builds a new Result instead of reusing res, so values already filled in there do not leave
  // with a failure. The message is recorded even when notices are off, which lets a caller without
  // a window read it.
  auto fail = [&](const std::string& title, const std::string& text) {
    Result r;
    r.messageTitle = title;
    r.messageText = text;
    if (notices) notices->Message(title, text);
    return r;
  };
  auto openFailure = [&](int code) {
    if (code == 0) return fail("Import Error", kOpenErrorText);
    return fail("File Error", std::string(kOpenErrorText) + " " + OpenErrorReason(code));
  };

  // Where the text comes from.
  std::string path;
  switch (o.road) {
    case Road::Dialog:
    case Road::Combine: {
      if (!FileTypes1::dcs()) FileTypes1::Initialize();
      auto chosen = ui::TheFileChooser().OpenFile(kOpenPrompt, {FileTypes1::Filter(*FileTypes1::dcs())});
      if (!chosen || chosen->empty()) {
        // A cancel is marked by its own flag and leaves the message fields empty, so the caller
        // can tell it from a failure. An empty path on the roads that bring their own file is
        // treated the same way.
        res.cancelled = true;
        return res;
      }
      path = *chosen;
      break;
    }
    case Road::Desktop:
    case Road::Drop:
    case Road::Import:
      if (o.path.empty()) {
        res.cancelled = true;
        return res;
      }
      path = o.path;
      break;
    case Road::Sample:
      break;
  }
  const bool fromFile = o.road != Road::Sample;

  std::uintmax_t fileBytes = 0;
  // Declared outside the try block, so the guard is still alive in the catch handler and closes
  // the notice when Load returns from there.
  ProgressGuard progress(notices);
  try {
    if (fromFile) {
      std::error_code ec;
      // The error_code form does not throw; a path whose state cannot be determined counts as not
      // existing.
      bool exists = fs::exists(path, ec);
      if (!exists && o.road == Road::Desktop) {
        // A handed-over file that has gone: its own message, no alert. Later files
        // handed over in the same run are still opened.
        Result r = fail("", kMissingPathMessage);
        r.missingFile = true;
        return r;
      }
      if (!exists) return openFailure(101);
    }

    NativeFile::ReadOptions ro;
    ro.decimalSep = o.decimalSep == ',' ? ',' : '.';
    // Only a sample is converted, and only when the comma is in force; a file's cells are read
    // with the separator but not rewritten.
    ro.convertDecimalPoints = o.road == Road::Sample && ro.decimalSep != '.';
    // The counts decide the progress notice before the long part of the read (every
    // cell takes at least its separator, so counts the text cannot hold show none).
    ro.counted = [&progress](std::int64_t cases, std::int64_t vars, std::size_t bytes) {
      // The product is formed in doubles because the counts come from the text and could overflow
      // an integer. A claim of 1000 cases by 30 variables is 30000 cells: a text of 90000 bytes
      // shows the notice, one of 12000 bytes does not.
      const double cells = static_cast<double>(cases) * static_cast<double>(vars);
      if (cells > kProgressCells && cells <= static_cast<double>(bytes))
        progress.Show(TranslationMainWindow::MainLabelStatus19(""));
    };
    NativeFile::ReadResult rr;
    // A file is read a block at a time, never held whole beside its table.
    FileIO::ReadError readError;
    const bool ok = fromFile ? NativeFile::ReadFile(path, ro, rr, readError) : NativeFile::Read(o.sampleText, ro, rr);
    // The tests run from the outside in: a file that would not open is explained through its
    // system error, a fault during reading by the reader's own text, and what remains is content
    // the parser refused. Read is not given readError, so a sample's failure belongs to the last
    // case.
    if (!ok && readError.fault == FileIO::ReadFault::Open) return openFailure(ErrorCodeOf(readError.err));
    if (!ok && readError.fault != FileIO::ReadFault::None)
      return fail("File Error", std::string(kOpenErrorText) + " " + readError.text);
    if (!ok)
      return fail("File Error", o.road == Road::Sample ? "The sample data set could not be read. " + rr.error
                                                       : "The file could not be read. " + rr.error);
    fileBytes = rr.bytes;

    res.table = std::move(rr.table);
    res.count = static_cast<double>(rr.cases);
    res.vars = static_cast<double>(rr.vars);
    res.dend = 15 + res.count;

    // Spare grid columns after the last variable get placeholder names.
    const bool own = o.road != Road::Combine;
    // Three variables give V4 to V60; with 60 or more the loop does not run. A combined table is
    // left out because its columns are to be exactly those of the file.
    for (std::int64_t c = rr.vars + 1; own && c <= kGridColumns; ++c)
      res.table.Set(Stats1::kNameRow, c, "V" + std::to_string(c));
    // A file without cases opens with 50 empty rows to type into (not a sample set).
    if (fromFile && own && rr.cases == 0) {
      // The last row moves from 15 to 65 while count stays 0, so the added rows are not counted as
      // cases. It must be raised before Redim, which takes its row bound from it.
      res.dend += kEmptyRowsForNoCases;
      res.table.Redim(static_cast<std::int64_t>(res.dend), res.table.ColBound());
    }

    res.gridRowMax = GridRowMaxFor(res.count, o.gridRowMax);
    res.colStart = 0;
    // With 75 variables the first page ends at column 60 and forward paging is on; with 60 it ends
    // at the same column and paging is off.
    res.colEnd = res.vars > kGridColumns ? kGridColumns : res.vars;
    res.columnForward = res.vars > kGridColumns;
    res.notes = NativeFile::NotesFromCell(res.table.Cell(0, 2), fromFile ? "\r" : "\n");
    res.statusText = TranslationMainWindow::MainLabelStatus11("");
    if (o.road == Road::Desktop && res.vars > kGridColumns)
      res.statusText = TranslationMainWindow::MainLabelStatus14("") + " 1 " + TranslationMainWindow::MainLabelStatus15("") +
                       " 60";

    if (fromFile) {
      res.path = path;
      res.fileName = fs::path(path).filename().string();
      res.info = FileInfoText(res.fileName, fileBytes, res.count, res.vars, ModifiedText(path), OwnerName(path));
      res.clearsDataChanged = true;
    } else {
      res.fileName = o.sampleName;
      res.clearsDataChanged = false;
    }
    res.progressShown = progress.Shown();
    // The guard's destructor shows this text as it closes the notice, so it has to be set before
    // the return. Failure paths do not get here and close with an empty text.
    progress.SetClosingText(res.statusText);
    res.ok = true;
    return res;
  } catch (...) {
    // Only exhausted memory is turned into a message; any other exception is passed on, and the
    // guard still closes the notice as the stack unwinds.
    if (!Memory::RanOut()) throw;
    // What the read had taken goes back to the system before the message shows: the
    // heap would keep it, and the window would find no room to paint.
    MemoryReuse::GiveBackFreedMemory();
    MemoryReuse::ReleaseReserve();
    if (!fromFile) return fail("File Error", "The sample data set could not be read. " + OpenErrorReason(103));
    return openFailure(103);
  }
}

}  // namespace DataLoader
