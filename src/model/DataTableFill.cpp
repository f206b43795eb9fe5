// A loader's fill of every case on several threads: each part of the cases writes its
// numbers and references straight into the columns, and keeps apart only what must come
// in case order (a column of numbers' exceptions), which Finish joins.
#include <algorithm>
#include <limits>

#include "model/DataTable.h"

namespace Stats1 {
namespace {
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
}  // namespace

struct DataTable::CaseFill::PartColumn {
  // A column of numbers: the part's exceptions, their long texts in their own arena.
  std::vector<Exception> ex;
  std::string arena;
  // A column of texts: the part's share of the column's arena, [at, end).
  std::size_t at = 0, end = 0;
};

DataTable::CaseFill::CaseFill(DataTable& table, std::int64_t cols, std::span<const std::size_t> firsts,
                              std::span<const std::size_t> textBytes)
    : table_(table), cols_(std::max<std::int64_t>(0, std::min(cols, table.ColBound()))), parts_(firsts.size()),
      firsts_(firsts.begin(), firsts.end()), sized_(!textBytes.empty()) {
  const std::size_t width = static_cast<std::size_t>(cols) + 1, n = table_.CaseCount();
  state_.resize(parts_ * (static_cast<std::size_t>(cols_) + 1));
  arenas_.assign(static_cast<std::size_t>(cols_) + 1, nullptr);
  numbers_.assign(static_cast<std::size_t>(cols_) + 1, nullptr);
  numsMade_ = std::make_unique<std::once_flag[]>(static_cast<std::size_t>(cols_) + 1);
  for (std::int64_t col = 1; col <= cols_; ++col) {
    Column& c = table_.cols_[static_cast<std::size_t>(col)];
    if (c.packed) {
      c.nums.GrowUninitialised(n);
      numbers_[static_cast<std::size_t>(col)] = c.nums.data();
      continue;
    }
    c.refs.GrowUninitialised(n);
    if (!sized_) {
      c.arena.clear();
      continue;
    }
    std::size_t total = 0;
    for (std::size_t p = 0; p < parts_; ++p) {
      PartColumn& pc = state_[p * (static_cast<std::size_t>(cols_) + 1) + static_cast<std::size_t>(col)];
      const std::size_t k = p * width + static_cast<std::size_t>(col);
      pc.at = total;
      total += k < textBytes.size() ? textBytes[k] : 0;
      pc.end = total;
    }
    c.arena.clear();
    c.arena.resize(total);
    arenas_[static_cast<std::size_t>(col)] = c.arena.data();
  }
}

DataTable::CaseFill::~CaseFill() = default;

bool DataTable::CaseFill::Write(std::size_t part, std::size_t i, std::int64_t col, std::string_view text) {
  if (col < 1 || col > cols_ || part >= parts_) return true;
  Column& c = table_.cols_[static_cast<std::size_t>(col)];
  PartColumn& pc = state_[part * (static_cast<std::size_t>(cols_) + 1) + static_cast<std::size_t>(col)];
  double num = kNaN;
  const bool own = !text.empty() && table_.OwnText(text, num, false);
  if (c.packed) {
    c.nums[i] = num;
    if (!own && !text.empty()) pc.ex.push_back({i, ExceptionRef(pc.arena, text)});
    return true;
  }
  // A column of texts: its cache is made (NaN throughout) by the first part that meets a
  // number; every part waits for it before writing its own.
  if (num == num) {
    std::call_once(numsMade_[static_cast<std::size_t>(col)], [&c, n = table_.CaseCount()] { c.nums.assign(n, kNaN); });
    c.nums[i] = num;
  }
  if (text.size() <= kInlineMax) {
    c.refs[i] = text.empty() ? 0 : InlineRef(text);
    return true;
  }
  if (!sized_) {
    c.refs[i] = PutInArena(pc.arena, text);
    return true;
  }
  const std::size_t need = ArenaBytesFor(text.size());
  if (need > pc.end - pc.at) {
    c.refs[i] = 0;
    return false;
  }
  char* to = arenas_[static_cast<std::size_t>(col)] + pc.at;
  std::uint64_t ref = static_cast<std::uint64_t>(pc.at) << kLenBits;
  if (text.size() < kLongCell) {
    ref |= text.size();
  } else {
    const std::uint64_t len = text.size();
    std::memcpy(to, &len, sizeof len);
    to += sizeof len;
    ref |= kLongCell;
  }
  std::memcpy(to, text.data(), text.size());
  pc.at += need;
  c.refs[i] = ref;
  return true;
}

void DataTable::CaseFill::Finish() {
  table_.Touch();
  const std::size_t n = table_.CaseCount(), width = static_cast<std::size_t>(cols_) + 1;
  for (std::int64_t col = 1; col <= cols_; ++col) {
    Column& c = table_.cols_[static_cast<std::size_t>(col)];
    if (c.packed) {
      // The parts' exceptions in case order, their texts in one arena.
      std::size_t exceptions = 0, bytes = 0;
      for (std::size_t p = 0; p < parts_; ++p) {
        const PartColumn& pc = state_[p * width + static_cast<std::size_t>(col)];
        exceptions += pc.ex.size();
        bytes += pc.arena.size();
      }
      std::string arena;
      arena.reserve(bytes);
      std::vector<Exception> ex;
      ex.reserve(exceptions);
      for (std::size_t p = 0; p < parts_; ++p) {
        PartColumn& pc = state_[p * width + static_cast<std::size_t>(col)];
        const std::uint64_t base = static_cast<std::uint64_t>(arena.size()) << kLenBits;
        arena.append(pc.arena);
        for (const Exception& e : pc.ex) ex.push_back({e.at, (e.ref & kInline) ? e.ref : e.ref + base});
        pc = PartColumn();
      }
      c.ex = std::move(ex);
      c.arena = std::move(arena);
      c.refs = BigArray<std::uint64_t>();
      c.garbage = 0;
      // As many cells that are no numbers' own texts as AppendCase would have turned
      // the column to references for.
      if (!TooManyExceptions(c.ex.size(), n)) continue;
      table_.Unpack(c);
    } else if (!sized_) {
      // The parts' long texts one after another, each part's references moved by the
      // texts before its own; a part's texts are let go once they are in.
      std::size_t bytes = 0;
      for (std::size_t p = 0; p < parts_; ++p) bytes += state_[p * width + static_cast<std::size_t>(col)].arena.size();
      c.arena.reserve(bytes);
      for (std::size_t p = 0; p < parts_; ++p) {
        PartColumn& pc = state_[p * width + static_cast<std::size_t>(col)];
        const std::uint64_t base = static_cast<std::uint64_t>(c.arena.size()) << kLenBits;
        c.arena.append(pc.arena);
        pc = PartColumn();
        if (base == 0) continue;
        const std::size_t to = p + 1 < parts_ ? firsts_[p + 1] : n;
        for (std::size_t i = firsts_[p]; i < to && i < n; ++i)
          if (const std::uint64_t ref = c.refs[i]; ref != 0 && !(ref & kInline)) c.refs[i] = ref + base;
      }
    } else {
      // Room counted for texts that came shorter (the text changed meanwhile) is unused.
      for (std::size_t p = 0; p < parts_; ++p) {
        const PartColumn& pc = state_[p * width + static_cast<std::size_t>(col)];
        c.garbage += pc.end - pc.at;
      }
    }
    // As FinishAppend leaves a column of references: its cache only where a number
    // came, and in the form its cells call for.
    if (c.nums.empty() && c.nums.capacity() > 0) c.nums = BigArray<double>();
    table_.Pack(c);
  }
  state_.clear();
}

}  // namespace Stats1
