// Loads a data file in a process under an address-space limit (as ulimit -v or prlimit
// --as set it) and prints what came of it: the cases, the variables and a digest of every
// cell, or the message the program would show.
//
//   load_under_limit native|text FILE THREADS MB
//
// THREADS: the most threads that read (the file is read on several threads whatever its
// size). MB: the limit, in megabytes beyond the address space this process spans when it
// starts, so the figure does not depend on how large the program itself is.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>

#include "AddressSpaceLimit.h"
#include "base/MemoryReuse.h"
#include "datafile/DataLoader.h"
#include "datafile/NativeFile.h"
#include "datafile/TextImport.h"
#include "model/DataTable.h"

namespace {

std::uint64_t Digest(const Stats1::DataTable& table, std::int64_t rows, std::int64_t cols) {
  std::uint64_t h = 1469598103934665603ull;  // FNV-1a
  for (std::int64_t r = 0; r <= rows; ++r)
    for (std::int64_t c = 1; c <= cols; ++c) {
      for (const char ch : table.Cell(r, c)) h = (h ^ static_cast<unsigned char>(ch)) * 1099511628211ull;
      h = (h ^ 0xFFu) * 1099511628211ull;
    }
  return h;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: load_under_limit native|text FILE THREADS MB\n");
    return 2;
  }
  MemoryReuse::StartWithHugePages(argv);  // as the program does at start, before the limit
  const std::string kind = argv[1], path = argv[2];
  const auto threads = static_cast<unsigned>(std::atoi(argv[3]));
  const double mb = std::atof(argv[4]);
  // The soft limit only, lifted again once the load is done, so the digest's own texts
  // never count against it.
  limit::AddressSpaceLimit room(mb);
  auto lift = [&room] { room.Lift(); };
  if (!room.Set()) {
    std::fprintf(stderr, "could not set the limit\n");
    return 2;
  }
  MemoryReuse::KeepFreedMemory();  // as the program does at start

  if (kind == "native") {
    NativeFile::ReadOptions ro;
    ro.threads = threads;
    ro.parallelFrom = 0;
    NativeFile::ReadResult rr;
    FileIO::ReadError error;
    bool ok = false;
    try {
      ok = NativeFile::ReadFile(path, ro, rr, error);
    } catch (const std::bad_alloc&) {
      lift();
      std::printf("refused: %s\n", DataLoader::OpenErrorReason(103).c_str());
      return 0;
    }
    lift();
    if (!ok) {
      std::printf("refused: %s%s\n", rr.error.c_str(), error.text.c_str());
      return 0;
    }
    std::printf("loaded %lld cases, %lld variables, cells %016llx\n", static_cast<long long>(rr.cases),
                static_cast<long long>(rr.vars),
                static_cast<unsigned long long>(Digest(rr.table, 15 + rr.cases, rr.vars)));
    return 0;
  }
  TextImport::Options o;
  o.useNotices = false;
  o.threads = threads;
  o.parallelFrom = 0;
  DataLoader::Result r;
  try {
    r = TextImport::FromFile(path, o);
  } catch (const std::bad_alloc&) {
    lift();
    std::printf("refused: out of memory, not caught by the import\n");
    return 0;
  }
  lift();
  if (!r.ok) {
    std::printf("refused: %s\n", r.messageText.c_str());
    return 0;
  }
  std::printf("loaded %.0f cases, %.0f variables, cells %016llx\n", r.count, r.vars,
              static_cast<unsigned long long>(Digest(r.table, static_cast<std::int64_t>(r.dend),
                                                     static_cast<std::int64_t>(r.vars))));
  return 0;
}
