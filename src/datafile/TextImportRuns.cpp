#include "datafile/TextImportRuns.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

#include "base/MemoryReuse.h"
#include "base/WidestVectors.h"
#include "datafile/ByteWords.h"
#include "datafile/ReadThreads.h"
#include "datafile/TextScanner.h"

namespace TextImport::detail {
namespace {

// The bytes of a thread's run of records at least; a text of more than 64 runs a thread
// has longer runs.
constexpr std::size_t kRunBytes = std::size_t{256} << 10;
// The bytes a padded run's reading may look at past its end: a block of 64 from its last
// byte (the LF after it marks a field's end in that block).
constexpr std::size_t kRunPadding = 64;

// A text held whole: its bytes are viewed where they lie.
class TextBytes {
 public:
  explicit TextBytes(std::string_view text) : text_(text) {}
  std::size_t Begin() const { return 0; }
  std::size_t End() const { return text_.size(); }
  // A text held whole is read to its end (or a run's limit) at once.
  static constexpr bool kWhole = true;
  static constexpr bool kPadded = false;
  bool Range(std::size_t at, std::size_t n, std::string&, std::string_view& bytes) const {
    bytes = text_.substr(at, n);
    return true;
  }
  // A text held whole was checked before it was read.
  bool Plain(std::string_view) const { return true; }

 private:
  std::string_view text_;
};

// A file read apart from its passes, into each thread's buffer; `begin` is where its
// text starts (after a byte order mark).
class FileBytes {
 public:
  FileBytes(FileIO::FileBlocks& file, std::size_t begin) : file_(file), begin_(begin) {}
  std::size_t Begin() const { return begin_; }
  std::size_t End() const { return file_.Size(); }
  static constexpr bool kWhole = false;
  // The bytes a range gives are followed by a LF and kRunPadding bytes may be read from
  // their end (in the buffer, which grows to hold them).
  static constexpr bool kPadded = true;
  bool Range(std::size_t at, std::size_t n, std::string& buffer, std::string_view& bytes) const {
    if (buffer.size() < n + kRunPadding) buffer.resize(n + kRunPadding);
    FileIO::ReadError e;
    if (n > 0 && !file_.ReadAt(at, buffer.data(), n, e)) return false;
    buffer[n] = '\n';
    bytes = std::string_view(buffer.data(), n);
    return true;
  }
  // Plain UTF-8 without a NUL byte: anything else is read whole.
  bool Plain(std::string_view bytes) const {
    return !std::memchr(bytes.data(), 0, bytes.size()) && TextImport::ValidUtf8(bytes);
  }

 private:
  FileIO::FileBlocks& file_;
  std::size_t begin_;
};

// The records of a source's bytes from `from` on, never read past `limit`: held a piece
// at a time for a file, where a record that runs past the bytes held is read again with
// more behind it. A record that would run past the limit is answered with More.
template <class Bytes>
class Walk {
 public:
  Walk(const Bytes& src, std::size_t from, std::size_t limit, std::size_t piece, std::string_view delimiter,
       std::string& buffer)
      : src_(src), base_(from), loaded_(from), limit_(limit), piece_(std::max<std::size_t>(piece, 1)),
        buffer_(buffer), sc_({}, delimiter, false) {
    if (from >= src.End()) Read(0);
  }
  Status Next() { return Step([this] { return sc_.Next(); }); }
  Status Skip() { return Step([this] { return sc_.Skip(); }); }
  void Again() { sc_.Again(); }
  Scanner& Records() { return sc_; }
  // Where the records read so far end.
  std::size_t At() const { return base_ + sc_.Pos(); }
  // Holds the n bytes from where the records read so far end (fewer at the limit);
  // false when they cannot be read.
  bool Read(std::size_t n) {
    const std::size_t at = At();
    n = std::min(n, limit_ - at);
    std::string_view bytes;
    if (!src_.Range(at, n, buffer_, bytes)) {
      failed_ = true;
      return false;
    }
    base_ = at;
    loaded_ = at + n;
    held_ = bytes;
    sc_.Continue(bytes, loaded_ == src_.End());
    return true;
  }
  std::string_view Held() const { return held_; }
  bool Failed() const { return failed_; }

 private:
  template <class F>
  Status Step(F step) {
    while (true) {
      const Status st = step();
      if (st != Status::More) return st;
      if (loaded_ >= limit_ || !Read(std::max(piece_, 2 * (loaded_ - At())))) return Status::More;
    }
  }

  const Bytes& src_;
  std::size_t base_, loaded_, limit_, piece_;
  std::string& buffer_;
  std::string_view held_;
  Scanner sc_;
  bool failed_ = false;
};

// What a run's first pass finds.
enum class Found { Read, Unclosed, TooLong, TooManyFields, Unknown, Failed };
struct RunFound {
  Found found = Found::Unknown;
  std::size_t end = 0;      // where its last record ends
  std::int64_t cases = 0;
  long lines = 0;           // the lines its records take
  long line = 0;            // a refused record's line, from 1 at the run's start
  std::size_t fields = 0;   // the fields of a record with more than the names
  bool plain = false;       // read by its line ends (MeasurePlainRun)
  bool cr = false;          // (plain) with a CR LF
  bool quoted = false;      // (plain) with a double quote
};

// The double quotes of a run read 64 bytes at a time, as the scanner reads them where each
// stands where a field's end is found by them alone: a quote opens a field at its start
// (after a delimiter or a line end), "" inside it is one quote, and the closing quote comes
// right before a delimiter or a line end. Which bytes lie inside quotes comes from the
// parity of the quotes before them; `odd` is set at a quote that stands anywhere else (in
// the middle of an unquoted field, or before more of its field), for the scanner to read.
struct QuoteWalk {
  std::uint64_t inside = 0;  // all ones where the 64 bytes before ended inside quotes
  std::uint64_t closed = 0;  // 1 where their last byte closed quotes
  bool odd = false;
  // The bytes inside quotes among 64 with the quotes q and the field ends `ends`
  // (delimiters, LFs, CRs), where `endBefore` says whether the byte before them is one
  // (or they start a run); those past `valid` end the run's text.
  [[gnu::always_inline]] std::uint64_t Inside(std::uint64_t q, std::uint64_t ends, bool endBefore,
                                              std::uint64_t valid) {
    const std::uint64_t in = ByteWords::PrefixParity(q) ^ inside;
    const std::uint64_t opens = q & in, closes = q & ~in;
    const std::uint64_t afterClose = (closes << 1) | closed;
    // (An opening quote after a closing one is the second of a doubled quote.)
    odd = odd || (opens & ~((ends << 1) | std::uint64_t{endBefore} | afterClose)) != 0 ||
          (afterClose & ~(ends | q) & valid) != 0;
    inside = static_cast<std::uint64_t>(static_cast<std::int64_t>(in) >> 63);
    closed = closes >> 63;
    return in;
  }
};

// The first pass over a run with a delimiter of one character other than a line end or a
// double quote: each record is found by its line ends outside quotes alone, 64 bytes at a
// time, with no record scanner, and a record that starts with a visible character is a case
// (a record of more fields than names, which would be refused, the second pass finds as it
// reads the fields); any other record is looked at whole. Counts as MeasureRun does; false
// (nothing counted) for a run that asks for the scanner: a double quote that stands where
// the scanner reads it otherwise than by its quotes alone (QuoteWalk), a quote left open at
// the run's end, a CR that is not part of a CR LF, or a record over 16 MB. `ascii` is set
// when every byte was seen and none is a NUL or past ASCII (plain text, with no check of its
// own).
class PlainRun {
 public:
  PlainRun(std::string_view bytes, char d, std::size_t vars, RunFound& f)
      : p_(bytes.data()), n_(bytes.size()), d_(d), vars_(vars), f_(f) {}

  [[gnu::always_inline]] bool Measure(bool& ascii) {
    ascii = false;
    // (A CR at the run's end is a line end of its own.)
    if (n_ > 0 && p_[n_ - 1] == '\r') return false;
    std::size_t k = 0;
    for (; k + 64 <= n_; k += 64)
      if (!Block(ByteWords::Bytes64(p_ + k), k, ~std::uint64_t{0})) return refused_;
    if (k < n_) {
      // The last bytes, as if NULs followed them.
      if (!Block(ByteWords::Bytes64Before(p_ + k, p_ + n_), k, ~(~std::uint64_t{0} << (n_ - k)))) return refused_;
    }
    // (A quote left open runs past the run.)
    if (quotes_.inside != 0) return false;
    if (start_ < n_) {
      lineEnds_ = 0;
      if (!Ended(start_, n_, false)) return refused_;
      ++lines_;
    }
    ascii = odd_ == 0;
    f_.found = Found::Read;
    f_.plain = true;
    f_.cr = cr_;
    f_.quoted = quoted_;
    f_.cases = cases_;
    f_.lines = lines_;
    return true;
  }

 private:
  // What a record is, other than a case that starts with a visible character.
  enum class Line { Case, Blank, Refused, Scanner };

  // The record [start, end) (its line end not in it, if `ended`), on the line'th of the run.
  Line Other(std::size_t start, std::size_t end, bool ended, long line) {
    if (ended && cr_ && end > start && p_[end - 1] == '\r') --end;
    if (end - start > kMaxLine) return Line::Scanner;
    const std::string_view text(p_ + start, end - start);
    if (quoted_ && text.find('"') != std::string_view::npos) return Line::Scanner;
    const std::size_t count = static_cast<std::size_t>(std::count(text.begin(), text.end(), d_)) + 1;
    if (count >= 2 && count <= vars_) return Line::Case;
    if (count == 1) return Text::TrimView(text).empty() ? Line::Blank : Line::Case;
    std::vector<std::string_view> fields;
    for (std::size_t at = 0; at <= text.size();) {
      const std::size_t e = std::min(text.find(d_, at), text.size());
      fields.push_back(text.substr(at, e - at));
      at = e + 1;
    }
    if (const std::size_t used = FieldsUsed(fields, vars_); used > vars_) {
      f_.found = Found::TooManyFields;
      f_.line = line;
      f_.fields = used;
      f_.plain = true;
      return Line::Refused;
    }
    return Line::Case;
  }

  // Counts the record; false where the run is refused or asks for the scanner.
  bool Take(Line kind) {
    if (kind == Line::Case) ++cases_;
    if (kind == Line::Refused) refused_ = true;
    return kind == Line::Case || kind == Line::Blank;
  }

  // Counts the record [start, end) that a line end ends (or the run's end); false as Take.
  bool Ended(std::size_t start, std::size_t end, bool lineEnd = true) {
    // (most records: a case)
    if (const char c = p_[start]; end > start && end - start <= kMaxLine && c > ' ' && c < 0x7F) [[likely]] {
      ++cases_;
      return true;
    }
    // (its line: one past the line ends before its end)
    const std::uint64_t before = lineEnd ? (std::uint64_t{1} << (end - blockAt_)) - 1 : 0;
    return Take(Other(start, end, lineEnd, lines_ + 1 + static_cast<long>(std::popcount(lineEnds_ & before))));
  }

  // The bytes of a block with a NUL, a byte past ASCII, a CR or a quote, or after a CR or
  // quotes that bear on it: its line ends outside quotes, in `ends`; false where the run
  // asks for the scanner. (Flattened, so that its tests are made with the instructions
  // the pass is built for.)
  [[gnu::always_inline, gnu::flatten]] bool Special(const ByteWords::Bytes64& bytes, std::size_t k,
                                                    std::uint64_t valid, std::uint64_t& ends) {
    // (NULs, bytes past ASCII and CRs looked for only where there is one)
    std::uint64_t crs = 0;
    if (bytes.AnyNulPastAsciiOr('\r', '\r')) {
      odd_ |= bytes.NulOrPastAscii() & valid;
      crs = bytes.Equal('\r');
    }
    if (crs | crBefore_) {
      if ((((crs << 1) | crBefore_) & ~ends) != 0) return false;  // a CR alone
      crBefore_ = crs >> 63;
      cr_ = true;
    }
    if (const std::uint64_t q = bytes.Equal('"'); q | quotes_.inside | quotes_.closed) {
      const char before = k > 0 ? p_[k - 1] : '\n';
      // (ends: the block's LFs, none masked yet)
      const std::uint64_t in = quotes_.Inside(q, bytes.Equal(d_) | ends | crs,
                                              before == d_ || before == '\n' || before == '\r', valid);
      if (quotes_.odd) return false;
      ends &= ~in;
      quoted_ = quoted_ || q != 0;
    }
    pending_ = quotes_.inside | quotes_.closed | crBefore_;
    return true;
  }

  // The 64 bytes at k, of which those `valid` are the run's: false as Ended, or where the
  // run asks for the scanner.
  [[gnu::always_inline]] bool Block(const ByteWords::Bytes64& bytes, std::size_t k, std::uint64_t valid) {
    std::uint64_t ends = bytes.Equal('\n');
    blockAt_ = k;
    lineEnds_ = ends;
    if (bytes.AnyNulPastAsciiOr('"', '\r') || pending_) [[unlikely]] {
      if (!Special(bytes, k, valid, ends)) return false;
    }
    for (; ends != 0; ends &= ends - 1) {
      const std::size_t end = k + static_cast<std::size_t>(std::countr_zero(ends));
      if (!Ended(start_, end)) return false;
      start_ = end + 1;
    }
    lines_ += static_cast<long>(std::popcount(lineEnds_));
    return true;
  }

  const char* const p_;
  const std::size_t n_;
  const char d_;
  const std::size_t vars_;
  RunFound& f_;
  bool cr_ = false, quoted_ = false;  // whether a CR or a double quote was seen
  std::int64_t cases_ = 0;
  long lines_ = 0;              // the line ends of the blocks of 64 bytes before the one at hand
  std::size_t blockAt_ = 0;     // where that one starts
  std::uint64_t lineEnds_ = 0;  // its line ends, inside quotes or not
  bool refused_ = false;        // a record was refused (f says why)
  QuoteWalk quotes_;
  std::uint64_t crBefore_ = 0;  // 1 where the byte before the 64 at hand is a CR
  std::uint64_t pending_ = 0;   // not 0 where the quotes or a CR before them bear on them
  std::size_t start_ = 0;       // where the record at hand starts
  std::uint64_t odd_ = 0;       // marks NUL bytes and bytes past ASCII
};

[[gnu::always_inline]] inline bool MeasurePlainRun(std::string_view bytes, char d, std::size_t vars, RunFound& f,
                                                   bool& ascii) {
  PlainRun run(bytes, d, vars, f);
  return run.Measure(ascii);
}

// The first pass over the records from `from` on, each case counted, until a record ends at or past `stop`
// (the next run's start), reading no further than `limit`: Unknown when a record runs
// past it. With check, the bytes [from, stop) must be plain text.
template <class Bytes>
RunFound MeasureRun(const Bytes& src, const Options& o, std::size_t vars, std::size_t from, std::size_t stop,
                    std::size_t limit, std::size_t piece, bool check, std::string& buffer) {
  RunFound f;
  Walk<Bytes> w(src, from, limit, piece, o.delimiter, buffer);
  if (check && !w.Read(stop - from)) {
    f.found = Found::Failed;
    return f;
  }
  // (Checked as plain text while its lines are counted, where they are.)
  bool ascii = false;
  const char d = o.delimiter.size() == 1 ? o.delimiter[0] : '"';
  if (d != '"' && d != '\n' && d != '\r' && d != '\0' && (check || Bytes::kWhole)) {
    std::string_view bytes;
    if (check) bytes = w.Held().substr(0, stop - from);
    else src.Range(from, stop - from, buffer, bytes);
    bool plain = false;
    Cpu::OnBitInstructions([&]() __attribute__((always_inline)) { plain = MeasurePlainRun(bytes, d, vars, f, ascii); });
    if (plain) {
      if (check && !ascii && !src.Plain(bytes)) f = RunFound{Found::Failed};
      f.end = stop;
      return f;
    }
  }
  if (check && !ascii && !src.Plain(w.Held().substr(0, stop - from))) {
    f.found = Found::Failed;
    return f;
  }
  Scanner& sc = w.Records();
  while (w.At() < stop) {
    Status st = w.Skip();
    if (st == Status::End) break;
    if (st == Status::More) {
      f.found = w.Failed() ? Found::Failed : Found::Unknown;
      return f;
    }
    if (st == Status::Unclosed || st == Status::TooLong) {
      f.found = st == Status::Unclosed ? Found::Unclosed : Found::TooLong;
      f.line = sc.line;
      return f;
    }
    // As on one thread: a record of 2 fields or more, no more than the names, is a case;
    // the others are read again with their texts.
    if (sc.fieldCount >= 2 && sc.fieldCount <= vars) {
      ++f.cases;
      continue;
    }
    w.Again();
    w.Next();  // the record is held whole
    if (sc.Blank()) continue;
    if (const std::size_t used = FieldsUsed(sc.fields, vars); used > vars) {
      f.found = Found::TooManyFields;
      f.line = sc.line;
      f.fields = used;
      return f;
    }
    ++f.cases;
  }
  f.found = Found::Read;
  f.end = w.At();
  f.lines = sc.NextLine() - 1;
  return f;
}

// The first pass on several threads (see the header): false with `measured` saying why
// when the runs do not read the text.
template <class Bytes>
Measured MeasureRuns(const Bytes& src, const Options& o, std::size_t piece, unsigned threads, Shape& shape,
                     Runs& runs, std::string& refusal) {
  const std::size_t end = src.End();
  // The first record that is not blank gives the variables, on this thread; the cases
  // start after it (or with it, when it is no names).
  std::string buffer;
  std::size_t vars = 0, from = 0;
  long line = 1;
  {
    Walk<Bytes> w(src, src.Begin(), end, Bytes::kWhole ? end - src.Begin() : piece, o.delimiter, buffer);
    Scanner& sc = w.Records();
    while (true) {
      runs.names = w.At();
      if (w.Next() != Status::Record) return Measured::OneThread;
      if (!sc.Blank()) break;
    }
    vars = sc.fields.size();
    if (vars > kMaxVariables) return Measured::OneThread;
    from = o.firstRowNames ? w.At() : runs.names;
    line = o.firstRowNames ? sc.NextLine() : sc.line;
  }
  if (!Bytes::kWhole) {
    std::string_view head;
    if (!src.Range(src.Begin(), from - src.Begin(), buffer, head) || !src.Plain(head)) return Measured::Failed;
  }

  // The runs begin at the first line start at or after each multiple of target.
  const std::size_t width = vars + 1;
  const std::size_t target = o.runBytes > 0 ? o.runBytes
                                            : std::max({kRunBytes, (end - from) / (64 * std::size_t{threads}),
                                                        8 * width * sizeof(std::size_t)});
  std::vector<std::size_t> starts;
  if (!ReadThreads::LineStarts(
          from, end, target,
          [&](std::size_t at, std::size_t n, std::string_view& bytes) { return src.Range(at, n, buffer, bytes); },
          starts))
    return Measured::Failed;
  const std::size_t n = starts.size();
  if (n < 2) return Measured::OneThread;

  // Under an address-space limit the threads leave room for the table laid after this
  // pass: its numbers, references (16 bytes a cell) and texts take up to about four times
  // the text of ordinary data.
  const double later = 4.0 * static_cast<double>(end - from);
  // (a run read apart is read whole into its thread's buffer, with the padding after it)
  const std::size_t bufferBytes = Bytes::kWhole ? 0 : ReadThreads::LongestRun(starts, end) + kRunPadding;
  if (ReadThreads::ThreadsToStart(n, threads, later, bufferBytes) < 2) return Measured::OneThread;
  std::vector<RunFound> found(n);
  const bool read = ReadThreads::OnThreads(n, threads, [&](std::size_t k, std::string& buf) {
    const std::size_t stop = k + 1 < n ? starts[k + 1] : end, limit = k + 2 < n ? starts[k + 2] : end;
    found[k] = MeasureRun(src, o, vars, starts[k], stop, limit, Bytes::kWhole ? limit - starts[k] : piece,
                          !Bytes::kWhole, buf);
    return found[k].found != Found::Failed;
  }, later, bufferBytes);
  if (!read) return Measured::Failed;

  // The runs taken in order: a run is taken where the one before ends at its start, and
  // read as it was; elsewhere the records are read here up to the next run's start.
  runs.runs.clear();
  std::size_t at = from, cases = 0;
  // A refusal after lines read line by line, whose fields the second pass would count, is
  // left to one thread, which finds the first line refused.
  bool plainBefore = false;
  const auto refused = [&] { return plainBefore ? Measured::OneThread : Measured::Refused; };
  for (std::size_t j = 0; at < end;) {
    while (j < n && starts[j] < at) ++j;
    RunFound f;
    if (j < n && starts[j] == at && found[j].found != Found::Unknown) {
      f = found[j];
      ++j;
    } else {
      const std::size_t next = j < n && starts[j] == at ? j + 1 : j;
      f = MeasureRun(src, o, vars, at, next < n ? starts[next] : end, end, Bytes::kWhole ? end - at : piece, false,
                     buffer);
    }
    plainBefore = plainBefore || f.plain;
    switch (f.found) {
      case Found::Read:
        break;
      case Found::Unclosed:
        refusal = UnclosedQuoteText(line + f.line - 1);
        return refused();
      case Found::TooLong:
        refusal = TooLongText(line + f.line - 1);
        return refused();
      case Found::TooManyFields:
        refusal = TooManyFieldsText(line + f.line - 1, f.fields, vars, o);
        return refused();
      case Found::Unknown:
      case Found::Failed:
        return Measured::Failed;
    }
    runs.runs.push_back({at, f.end, cases, f.plain, f.cr, f.quoted});
    cases += static_cast<std::size_t>(f.cases);
    line += f.lines;
    at = f.end;
  }
  shape.vars = vars;
  shape.cases = static_cast<std::int64_t>(cases);
  shape.textBytes.clear();
  return Measured::Read;
}

// The field ends in the 64 bytes at b (fewer before stop): each delimiter, LF and, in a
// run with CR LF, CR, as one bit a byte.
std::uint64_t FieldEndMarks(const char* b, const char* stop, char d, bool cr) {
  return ByteWords::EitherIn64(b, stop, d, '\n') | (cr ? ByteWords::EitherIn64(b, stop, '\r', '\r') : 0);
}

// The field of a run with quotes that starts with one, [f, f + len) as the first pass
// found it: its text within its quotes, each doubled quote inside one quote (in `unquoted`).
// False where it has no closing quote at its end or a quote inside that is not doubled
// (bytes that are not those the first pass found).
[[gnu::noinline]] bool Unquote(const char*& f, std::size_t& len, std::string& unquoted) {
  if (len < 2 || f[len - 1] != '"') return false;
  const std::string_view inside(f + 1, len - 2);
  unquoted.clear();
  for (std::size_t at = 0; at < inside.size();) {
    const std::size_t q = std::min(inside.find('"', at), inside.size());
    unquoted.append(inside.substr(at, q - at));
    if (q == inside.size()) break;
    if (q + 1 >= inside.size() || inside[q + 1] != '"') return false;
    unquoted += '"';
    at = q + 2;
  }
  f = unquoted.data();
  len = unquoted.size();
  return true;
}

// Whether the field [f, f + len) of a run with quotes, which starts with one, is its text
// between two quotes with none inside. Padded: 64 bytes from f may be read (f is never
// past the run's end).
[[gnu::always_inline]] inline bool QuotedAlone(const char* f, std::size_t len, bool padded) {
  if (len < 2 || f[len - 1] != '"') return false;
  if (padded && len <= 64)
    return (ByteWords::Bytes64(f).Equal('"') & ((std::uint64_t{1} << (len - 1)) - 2)) == 0;
  return !std::memchr(f + 1, '"', len - 2);
}

// A field of a plain run that is not a number's own text of one word (or that goes to a
// column of references): judged by NumberTexts::OwnRun, or written as its text. With
// `unquoted` (a run with quotes), a field that starts with a quote is its text within
// them (see Unquote; padded as QuotedAlone), false where its quotes are not those the
// first pass found. (Out of line, so that the loop over a run's fields keeps its values
// in registers.)
[[gnu::noinline]] bool FillField(const char* f, std::size_t len, double* to, const Options& o,
                                 Stats1::DataTable::CaseFill& fill, std::size_t part, std::size_t i,
                                 std::size_t col, std::string* unquoted, bool padded) {
  if (unquoted && len > 0 && *f == '"') {
    if (QuotedAlone(f, len, padded)) {
      ++f;
      len -= 2;
    } else if (!Unquote(f, len, *unquoted)) {
      return false;
    }
  }
  double num;
  if (to && len > 0 && Stats1::NumberTexts::OwnRun(f, len, o.decimalSep, num) == len) {
    to[i] = num;
    return true;
  }
  const std::string_view text(f, len);
  return fill.Write(part, i, static_cast<std::int64_t>(col), o.clean ? CleanView(text, o.decimalSep) : text);
}

// The second pass over a run the first read by its line ends: the cells of each case
// through fill as the record scanner splits them, case i on, each field read once: its
// end found among the run's delimiters and line ends (Quoted: those outside quotes, by the
// parity of the quotes before them, as the first pass found them), 64 bytes at a time, and
// a number's own text (NumberTexts::OwnSigned, or OwnRun where that says no) put in as its
// number where it stands. A quoted field's text is read within its quotes where it stands,
// or from a copy where a doubled quote inside is one. False when the run holds more cases
// than stopAt, or a field with quotes that are not those the first pass found. Padded: a LF
// follows the run's bytes, and kRunPadding bytes may be read from its end, so no field's
// reading tests where the run ends (some 9 instructions a field); with quotes, that LF ends
// the run's last field however its quotes read.
template <bool Padded, bool Quoted>
[[gnu::always_inline]] inline bool FillPlainRun(std::string_view bytes, char d, bool cr, std::size_t vars,
                                                const Options& o, Stats1::DataTable::CaseFill& fill,
                                                std::size_t part, std::size_t& at, std::size_t stopAt) {
  const char* const p = bytes.data();
  const char* const stop = p + bytes.size();
  std::uint64_t inside = 0;  // (Quoted) all ones where the bytes before the block end inside quotes
  // The field ends of the block at b, its quotes from the from'th byte on.
  const auto marksAt = [&](const char* b, unsigned from = 0) __attribute__((always_inline, flatten)) {
    if constexpr (!Quoted) {
      if constexpr (Padded) {
        const ByteWords::Bytes64 bytes64(b);
        return bytes64.EqualEither(d, '\n') | (cr ? bytes64.EqualEither('\r', '\r') : 0);
      } else {
        return FieldEndMarks(b, stop, d, cr);
      }
    } else {
      const ByteWords::Bytes64 bytes64 = Padded ? ByteWords::Bytes64(b) : ByteWords::Bytes64Before(b, stop);
      std::uint64_t ends = bytes64.EqualEither(d, '\n') | (cr ? bytes64.Equal('\r') : 0);
      if (const std::uint64_t q = bytes64.Equal('"') & (~std::uint64_t{0} << from); q | inside) {
        const std::uint64_t in = ByteWords::PrefixParity(q) ^ inside;
        inside = static_cast<std::uint64_t>(static_cast<std::int64_t>(in) >> 63);
        ends &= ~in;
        // (Only quotes can hide the LF after the run's end.)
        if (Padded && b <= stop && stop - b < 64) ends |= std::uint64_t{1} << (stop - b);
      }
      return ends;
    }
  };
  // The bytes readable from a field's start: with the padding, at least the 17 that a
  // number's own text is judged by.
  const auto room = [stop](const char* f) __attribute__((always_inline)) {
    return Padded ? std::size_t{17} : static_cast<std::size_t>(stop - f);
  };
  const char sep = o.decimalSep;
  std::string unquoted;  // (Quoted) a field's text with its doubled quotes made one
  // Each column's numbers, on the stack for up to 64 variables: a helper thread that
  // allocates nothing maps no heap of its own while the others read (ReadThreads::OnThreads).
  std::array<double*, 64> few;
  std::vector<double*> many(vars > few.size() ? vars : 0);
  double** const numbers = vars > few.size() ? many.data() : few.data();
  for (std::size_t c = 0; c < vars; ++c) numbers[c] = fill.Numbers(static_cast<std::int64_t>(c + 1));
  double* const* const first = numbers;
  double* const* const last = first + vars;
  // (The first pass found a CR only right before a LF.)
  const char* block = p;  // the field ends not yet passed: those of marks, from block
  std::uint64_t marks = marksAt(block);
  // The next field end not yet passed (stop at the run's end; padded, the LF after it is
  // one, so the marks never run out before it). (A macro, not a lambda: GCC keeps a
  // lambda's block and marks in memory, some 3 instructions a field more.)
#define QUILMET_NEXT_END(e)                                \
  do {                                                     \
    while (marks == 0) {                                   \
      block += 64;                                         \
      if (!Padded && block >= stop) break;                 \
      marks = marksAt(block);                              \
    }                                                      \
    if (!Padded && marks == 0) {                           \
      e = stop;                                            \
      break;                                               \
    }                                                      \
    e = block + std::countr_zero(marks);                   \
    marks &= marks - 1;                                    \
  } while (false)
  std::size_t i = at;
  const struct Back {
    std::size_t &at, &i;
    ~Back() { at = i; }
  } back{at, i};
  for (const char* f = p; f < stop;) {
    // A blank line (no delimiter, nothing but white space) is no case; a line that starts
    // with a visible character is none.
    if (const char c = *f; !(c > ' ' && c < 0x7F)) [[unlikely]] {
      const void* const nl = std::memchr(f, '\n', static_cast<std::size_t>(stop - f));
      const char* const end = nl ? static_cast<const char*>(nl) : stop;
      const std::string_view line(f, static_cast<std::size_t>(end - f));
      if (line.find(d) == std::string_view::npos && Text::TrimView(line).empty()) {
        f = end < stop ? end + 1 : stop;
        // (the ends before f passed over)
        if (f - block >= 64) {
          block = f - (f - p) % 64;
          inside = 0;  // (a record starts outside quotes)
          marks = marksAt(block, static_cast<unsigned>(f - block));
        }
        if (f > block) marks &= ~std::uint64_t{0} << (f - block);
        continue;
      }
    }
    if (i >= stopAt) return false;
    double* const* to = first;
    while (true) {
      const char* e;
      QUILMET_NEXT_END(e);
      if (to < last) {
        const auto len = static_cast<std::size_t>(e - f);
        double num;
        // (A field that starts with a quote is never a number's own text as it stands:
        // its quotes are looked at only where this says no.)
        if (*to && Stats1::NumberTexts::OwnSigned(f, len, room(f), sep, num)) [[likely]] {
          (*to)[i] = num;
        } else if (!FillField(f, len, *to, o, fill, part, i, static_cast<std::size_t>(to - first) + 1,
                              Quoted ? &unquoted : nullptr, Padded)) {
          return false;
        }
        ++to;
      } else if (!Text::TrimView(std::string_view(f, static_cast<std::size_t>(e - f))).empty()) {
        return false;  // a field past the names: the line is refused, as one thread words it
      }
      f = e + 1;
      // (padded, the byte at the run's end is a LF)
      if ((Padded || e < stop) && *e == d) [[likely]]
        continue;
      if ((Padded || e < stop) && *e == '\r') {  // its LF
        QUILMET_NEXT_END(e);
        f = e + 1;
      }
      break;
    }
    for (; to < last; ++to)
      if (!fill.Write(part, i, static_cast<std::int64_t>(to - first) + 1, {})) return false;
    ++i;
  }
#undef QUILMET_NEXT_END
  return true;
}

// The second pass: the names row on this thread, then each run's cases by a thread of
// its own. False when a run no longer holds the cases the first pass found.
template <class Bytes>
bool FillRuns(const Bytes& src, const Options& o, std::size_t piece, unsigned threads, const Shape& shape,
              const Runs& runs, Stats1::DataTable& table) {
  const auto v = static_cast<std::int64_t>(shape.vars);
  std::string buffer;
  if (o.firstRowNames) {
    Walk<Bytes> w(src, runs.names, src.End(), Bytes::kWhole ? src.End() - runs.names : piece, o.delimiter, buffer);
    if (w.Next() != Status::Record || w.Records().fields.size() != shape.vars) return false;
    NameVariables(w.Records(), o, table);
  }
  if (shape.cases == 0 || runs.runs.empty()) return true;
  {
    // Each column's cells reserved as the first case calls for: numbers where it holds a
    // number or nothing, else references. The threads fault in the pages they write
    // (small ones).
    const Run& first = runs.runs.front();
    Walk<Bytes> w(src, first.start, src.End(), Bytes::kWhole ? src.End() - first.start : piece, o.delimiter, buffer);
    Scanner& sc = w.Records();
    Status st;
    while ((st = w.Next()) == Status::Record && sc.Blank()) {
    }
    if (st != Status::Record) return false;
    std::vector<std::span<std::byte>> room;
    ReserveColumns(sc, o, shape.vars, table, room);
    MemoryReuse::FillOnSmallPages(room);
  }
  std::vector<std::size_t> firsts(runs.runs.size());
  for (std::size_t k = 0; k < firsts.size(); ++k) firsts[k] = runs.runs[k].firstCase;
  // Each run keeps its long texts apart as it reads them; the fill joins them at its end.
  Stats1::DataTable::CaseFill fill(table, v, firsts, {});
  const std::size_t total = static_cast<std::size_t>(shape.cases);
  std::size_t longest = 0;
  for (const Run& run : runs.runs) longest = std::max(longest, run.end - run.start);
  const bool ok = ReadThreads::OnThreads(runs.runs.size(), threads, [&](std::size_t k, std::string& buf) {
    const Run& run = runs.runs[k];
    std::string_view bytes;
    if (!src.Range(run.start, run.end - run.start, buf, bytes)) return false;
    std::size_t i = run.firstCase;
    const std::size_t stopAt = k + 1 < runs.runs.size() ? runs.runs[k + 1].firstCase : total;
    // (each column's pages for the run's cases faulted in at once)
    for (std::int64_t c = 1; c <= v; ++c)
      if (double* const nums = fill.Numbers(c))
        MemoryReuse::FaultInWhole(std::as_writable_bytes(std::span(nums + i, stopAt - i)));
    if (run.plain) {
      bool read = false;
      const auto plainRun = [&]<bool Quoted>() __attribute__((always_inline)) {
        if constexpr (Bytes::kPadded)
          Cpu::OnBitInstructions([&]() __attribute__((always_inline)) {
            read = FillPlainRun<true, Quoted>(bytes, o.delimiter[0], run.cr, shape.vars, o, fill, k, i, stopAt);
          });
        else
          read = FillPlainRun<false, Quoted>(bytes, o.delimiter[0], run.cr, shape.vars, o, fill, k, i, stopAt);
      };
      if (run.quoted) plainRun.template operator()<true>();
      else plainRun.template operator()<false>();
      return read && i == stopAt;
    }
    // The run's records end where it ends: what follows may be read as the text's end.
    Scanner sc(bytes, o.delimiter, true);
    Status st;
    while ((st = sc.Next()) == Status::Record) {
      if (sc.Blank()) continue;
      if (i >= stopAt) return false;
      for (std::int64_t c = 1; c <= v; ++c) {
        const std::size_t f = static_cast<std::size_t>(c - 1);
        const std::string_view field = f < sc.fields.size() ? sc.fields[f] : std::string_view();
        if (!fill.Write(k, i, c, o.clean ? CleanView(field, o.decimalSep) : field)) return false;
      }
      ++i;
    }
    return st == Status::End && i == stopAt;
  }, 0, Bytes::kWhole ? 0 : longest + kRunPadding);
  if (!ok) return false;
  fill.Finish();
  return true;
}

}  // namespace

std::size_t FieldsUsed(const std::vector<std::string_view>& fields, std::size_t vars) {
  std::size_t used = fields.size();
  while (used > vars && Text::Trim(fields[used - 1]).empty()) --used;
  return used;
}

std::string UnclosedQuoteText(long line) { return "Line " + std::to_string(line) + " has a quote that is not closed."; }
std::string TooLongText(long line) { return "Line " + std::to_string(line) + " is longer than 16 MB."; }
std::string TooManyFieldsText(long line, std::size_t fields, std::size_t vars, const Options& o) {
  return "Line " + std::to_string(line) + " has " + std::to_string(fields) + " fields, more than the " +
         std::to_string(vars) + (o.firstRowNames ? " variable names." : " fields of the first line.");
}

void NameVariables(const Scanner& sc, const Options& o, Stats1::DataTable& table) {
  for (std::size_t k = 0; k < sc.fields.size(); ++k) {
    const auto c = static_cast<std::int64_t>(k + 1);
    std::string name = o.clean ? std::string(CleanView(sc.fields[k], o.decimalSep)) : std::string(sc.fields[k]);
    table.Set(Stats1::kNameRow, c, Text::Trim(name).empty() ? "V" + std::to_string(c) : name);
  }
}

void ReserveColumns(const Scanner& sc, const Options& o, std::size_t vars, Stats1::DataTable& table,
                    std::vector<std::span<std::byte>>& room) {
  room.reserve(2 * vars);
  for (std::size_t k = 0; k < vars; ++k) {
    const std::string_view f = k < sc.fields.size() ? sc.fields[k] : std::string_view();
    double v;
    const std::string_view cell = o.clean ? CleanView(f, o.decimalSep) : f;
    if (Text::TrimView(cell).empty() || Text::ParseNumber(cell, v, o.decimalSep))
      table.ReserveNumbers(static_cast<std::int64_t>(k + 1), room);
    else
      table.ReserveCases(static_cast<std::int64_t>(k + 1), false, room);
  }
}

unsigned ThreadsForText(const Options& o, std::size_t bytes) {
  return bytes >= o.parallelFrom ? ReadThreads::ThreadsFor(o.threads) : 1;
}

Measured MeasureText(std::string_view text, const Options& o, unsigned threads, Shape& shape, Runs& runs,
                     std::string& refusal) {
  return MeasureRuns(TextBytes(text), o, 0, threads, shape, runs, refusal);
}

bool FillText(std::string_view text, const Options& o, unsigned threads, const Shape& shape, const Runs& runs,
              Stats1::DataTable& table) {
  return FillRuns(TextBytes(text), o, 0, threads, shape, runs, table);
}

Measured MeasureFile(FileIO::FileBlocks& file, const Options& o, std::size_t block, unsigned threads, Shape& shape,
                     Runs& runs) {
  // Plain UTF-8 only: a UTF-16 text is read whole; a UTF-8 byte order mark is no text.
  char head[3] = {};
  FileIO::ReadError e;
  const std::size_t n = std::min<std::size_t>(3, file.Size());
  if (n > 0 && !file.ReadAt(0, head, n, e)) return Measured::Failed;
  if (n >= 2 && (head[0] == '\xFF' || head[0] == '\xFE')) return Measured::Failed;
  const std::size_t begin = n == 3 && std::string_view(head, 3) == "\xEF\xBB\xBF" ? 3 : 0;
  std::string refusal;
  const Measured m = MeasureRuns(FileBytes(file, begin), o, block, threads, shape, runs, refusal);
  return m == Measured::Refused ? Measured::Failed : m;
}

bool FillFile(FileIO::FileBlocks& file, const Options& o, std::size_t block, unsigned threads, const Shape& shape,
              const Runs& runs, Stats1::DataTable& table) {
  FileIO::ReadError e;
  return FillRuns(FileBytes(file, 0), o, block, threads, shape, runs, table) && file.Unchanged(e);
}

}  // namespace TextImport::detail
