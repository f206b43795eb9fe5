/*
 * Turns doubles into text and reads such text back. Whole numbers from -1024 to 65535 come from
 * one process-wide table filled block by block; any other number is written once and kept in a
 * per-object hash store, guarded by the object's mutex. The store belongs to one mark at a time: a
 * call with a different mark empties it, which ends the life of the views it gave out. The reading
 * side accepts a run only in the form a number would be written in, and returns 0 for anything it
 * does not take.
 */
#include "model/NumberTexts.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cmath>
#include <cstring>

#include "model/HashIndex.h"
#include "model/Text.h"

namespace Stats1 {
namespace {

constexpr int kSmallLow = -1024, kSmallHigh = 65535;

// The texts of the whole numbers kSmallLow..kSmallHigh, made a block of 1,024 numbers at a
// time when a number of the block is first read: a column of codes 1 to 5 makes one block
// (8 KB), not the texts of all 66,560 numbers, which cost a procedure's first run more than
// its own work on a column of codes. A block never read takes no memory.
class SmallInts {
 public:
  // v must lie in kSmallLow..kSmallHigh, as nothing is checked here. 5 gives k = 1029, so block 1,
  // entry 5. The view stays good for the whole run, since a block is never rewritten once ready.
  std::string_view Of(int v) {
    const auto k = static_cast<std::size_t>(v - kSmallLow);
    const std::size_t b = k / kPerBlock;
    // The acquire pairs with the release store in Make: a thread that sees true also sees the
    // finished texts, so a ready block is read without the lock.
    if (!ready_[b].load(std::memory_order_acquire)) Make(b);
    const char* text = blocks_[b].text[k % kPerBlock];
    return std::string_view(text, static_cast<unsigned char>(text[kWidth - 1]));
  }

 private:
  static constexpr std::size_t kPerBlock = 1024;
  static constexpr std::size_t kBlocks = (kSmallHigh - kSmallLow + 1 + kPerBlock - 1) / kPerBlock;
  static constexpr std::size_t kWidth = 8;  // "-1024" and "65535" with room to spare; the last byte is the length
  struct Block {
    char text[kPerBlock][kWidth];
  };
  void Make(std::size_t b) {
    std::lock_guard<std::mutex> hold(lock_);
    // Two threads may both find the block unready; the one that gets the lock second leaves here
    // instead of writing over texts already being read.
    if (ready_[b].load(std::memory_order_relaxed)) return;
    for (std::size_t j = 0; j < kPerBlock; ++j) {
      const int v = kSmallLow + static_cast<int>(b * kPerBlock + j);
      if (v > kSmallHigh) break;
      char buf[32];
      const std::size_t n = Text::NumStrTo(v, buf);
      std::memcpy(blocks_[b].text[j], buf, n);
      blocks_[b].text[j][kWidth - 1] = static_cast<char>(n);
    }
    ready_[b].store(true, std::memory_order_release);
  }
  std::mutex lock_;
  std::atomic<bool> ready_[kBlocks] = {};
  Block blocks_[kBlocks] = {};
};

constinit SmallInts small;  // all zeros: no work at start, and no memory until a block is made

SmallInts& Small() { return small; }

}  // namespace

// Returns the length of the number at the start of p and puts its value in out, or returns 0 and
// leaves out alone. "12.5" gives mant 125 and frac 1, so 125 / 10 and length 4. A separator with
// no digit after it is not part of the run: "12." gives 12 and length 2.
std::size_t NumberTexts::OwnRunLonger(const char* p, std::size_t n, char sep, double& out) {
  constexpr std::size_t kMost = 17;
  // Up to seven digits before and after the separator, eight bytes at a time.
  if (n >= kMost + 1) {
    // The 18 bytes asked for above cover the furthest read: after "-1234567." the second word
    // takes bytes 9 to 16.
    const std::size_t i = p[0] == '-' ? 1 : 0;
    const std::uint64_t whole = Word(p + i);
    const std::size_t digits = DigitsAtStart(whole);
    if (digits > 0 && digits < 8) {
      const bool zero = p[i] == '0';
      if (zero && digits > 1) return 0;  // "05"
      std::uint64_t mant = DigitsValue(whole, digits);
      std::size_t at = i + digits, frac = 0;
      const std::uint64_t part = p[at] == sep ? Word(p + at + 1) : 0;
      const std::size_t fracDigits = part ? DigitsAtStart(part) : 0;
      if (fracDigits == 8) return OwnRunByByte(p, n, sep, out);
      if (fracDigits > 0) {
        if (p[at + fracDigits] == '0') return 0;  // "1.50"
        // The zeros after "0.": at most four (a value from 1e-5 on).
        const std::uint64_t notZero = (part ^ 0x3030303030303030ULL) & ((std::uint64_t{1} << (8 * fracDigits)) - 1);
        // The XOR turns each '0' into a zero byte, so the trailing zero bits over 8 count the
        // leading zeros: "0.00012" has 3 and passes, "0.000001" has 5 and does not. The last digit
        // is known not to be '0', so notZero is never 0.
        if (zero && std::countr_zero(notZero) / 8 > 4) return 0;
        static constexpr std::uint64_t kScale[] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000};
        mant = mant * kScale[fracDigits] + DigitsValue(part, fracDigits);
        frac = fracDigits;
        at += 1 + fracDigits;
      } else if (zero && i == 1) {
        return 0;  // "-0" is 0's text "0"
      }
      const double v = frac ? static_cast<double>(mant) / kPow10[frac] : static_cast<double>(mant);
      out = i ? -v : v;
      return at;
    }
    if (digits == 0) return 0;
  }
  return OwnRunByByte(p, n, sep, out);
}

std::size_t NumberTexts::OwnRunByByte(const char* p, std::size_t n, char sep, double& out) {
  constexpr std::size_t kMost = 17;
  const auto digit = [](char c) { return static_cast<unsigned char>(c - '0') < 10; };
  std::size_t i = n > 0 && p[0] == '-' ? 1 : 0;
  const std::size_t intStart = i;
  // The loops stop after at most 18 characters, so mant cannot overflow 64 bits.
  std::uint64_t mant = 0;
  while (i < n && i <= kMost && digit(p[i])) mant = mant * 10 + static_cast<unsigned>(p[i++] - '0');
  const std::size_t intDigits = i - intStart;
  if (intDigits == 0 || intDigits > 15) return 0;
  const bool zero = p[intStart] == '0';
  if (zero && intDigits > 1) return 0;  // "05"
  std::size_t frac = 0;
  if (i + 1 < n && p[i] == sep && digit(p[i + 1])) {
    const std::size_t fracStart = ++i;
    while (i < n && i <= kMost && digit(p[i])) mant = mant * 10 + static_cast<unsigned>(p[i++] - '0');
    frac = i - fracStart;
    if (i > kMost || p[i - 1] == '0') return 0;  // "1.50"
    std::size_t leading = 0;
    // Needs no bound: the check above made sure that the last decimal is not '0'.
    if (zero)
      while (p[fracStart + leading] == '0') ++leading;
    // Zeros before the first significant digit do not count towards the 15, a length a double
    // carries without loss: "0.00012345" has 8 decimals but 5 significant digits.
    if (leading > 4 || (zero ? frac - leading : intDigits + frac) > 15) return 0;
  } else if (zero && intStart == 1) {
    return 0;  // "-0" is 0's text "0"
  }
  if (i > kMost) return 0;
  const double v = frac ? static_cast<double>(mant) / kPow10[frac] : static_cast<double>(mant);
  out = intStart ? -v : v;
  return i;
}

// The view points into buffer and lasts only as long as it does.
std::string_view NumberTexts::Write(double v, char sep, Buffer& buffer, bool bare) {
  return std::string_view(buffer.bytes, WriteAt(v, sep, buffer.bytes, bare));
}

// Open addressing on the number's bits and the separator; texts in blocks that never move.
struct NumberTexts::Store {
  struct Slot {
    std::uint64_t bits;
    const char* text;  // null: free
    std::uint32_t length;
    char sep;
    bool bare;
  };
  std::uint64_t mark = 0;
  std::vector<Slot> slots = std::vector<Slot>(64, Slot{0, nullptr, 0, 0, false});
  std::size_t used = 0;
  std::vector<std::unique_ptr<char[]>> blocks;
  std::size_t blockUsed = 0;
  static constexpr std::size_t kBlock = 64 * 1024;

  // Frees the blocks, so every view into them ends here. A table that grew past 1024 slots goes
  // back to 64, which keeps later clears short.
  void Clear() {
    if (used == 0) return;
    if (slots.size() > 1024) slots.assign(64, Slot{0, nullptr, 0, 0, false});
    else std::fill(slots.begin(), slots.end(), Slot{0, nullptr, 0, 0, false});
    used = 0;
    blocks.clear();
    blockUsed = 0;
  }
  // t must fit in one block. When the current block lacks room its tail is left unused, and the
  // text gets no terminating zero.
  const char* Keep(std::string_view t) {
    if (blocks.empty() || blockUsed + t.size() > kBlock) {
      blocks.push_back(std::make_unique<char[]>(kBlock));
      blockUsed = 0;
    }
    char* at = blocks.back().get() + blockUsed;
    std::memcpy(at, t.data(), t.size());
    blockUsed += t.size();
    return at;
  }
  // The slot count stays a power of two, as the mask needs. Keys are already distinct, so each
  // goes to the first free slot; only the pointers move, and views stay good.
  void Grow() {
    std::vector<Slot> old(slots.size() * 2, Slot{0, nullptr, 0, 0, false});
    old.swap(slots);
    const std::size_t mask = slots.size() - 1;
    for (const Slot& s : old) {
      if (!s.text) continue;
      std::size_t i = Hashing::Mix(s.bits) & mask;
      while (slots[i].text) i = (i + 1) & mask;
      slots[i] = s;
    }
  }
};

NumberTexts::NumberTexts() = default;
// A copy starts with no store, and copy assignment keeps the target's own: the texts are only a
// cache and can be made again.
NumberTexts::NumberTexts(const NumberTexts&) {}
NumberTexts& NumberTexts::operator=(const NumberTexts&) { return *this; }

NumberTexts::NumberTexts(NumberTexts&& o) noexcept {
  std::lock_guard<std::mutex> hold(o.lock_);
  store_ = std::move(o.store_);
}

NumberTexts& NumberTexts::operator=(NumberTexts&& o) noexcept {
  // Without this test a self-move would lock the same mutex twice.
  if (this == &o) return *this;
  std::scoped_lock hold(lock_, o.lock_);
  store_ = std::move(o.store_);
  return *this;
}

NumberTexts::~NumberTexts() = default;

std::string_view NumberTexts::Of(double v, char sep, std::uint64_t mark, bool bare) const {
  if (v >= kSmallLow && v <= kSmallHigh && v == std::trunc(v)) return Small().Of(static_cast<int>(v));
  if (v == 0) v = 0.0;
  // Comparing bits rather than values lets a NaN, which is unequal to itself, be found again.
  const std::uint64_t bits = std::bit_cast<std::uint64_t>(v);
  std::lock_guard<std::mutex> hold(lock_);
  if (!store_) store_ = std::make_unique<Store>();
  Store& s = *store_;
  if (s.mark != mark) {
    s.Clear();
    s.mark = mark;
  }
  const std::size_t mask = s.slots.size() - 1;
  std::size_t i = Hashing::Mix(bits) & mask;
  while (s.slots[i].text) {
    if (s.slots[i].bits == bits && s.slots[i].sep == sep && s.slots[i].bare == bare) return std::string_view(s.slots[i].text, s.slots[i].length);
    i = (i + 1) & mask;
  }
  Buffer buffer;
  const std::string_view t = Write(v, sep, buffer, bare);
  s.slots[i] = {bits, s.Keep(t), static_cast<std::uint32_t>(t.size()), sep, bare};
  // Taken before Grow, which replaces the slots and makes i meaningless. Growing once more than
  // half are used also leaves free slots, without which the probe loop would not end.
  const std::string_view kept(s.slots[i].text, t.size());
  if (++s.used * 2 > s.slots.size()) s.Grow();
  return kept;
}

}  // namespace Stats1
