#include "model/NumberTexts.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

#include "model/Text.h"

namespace Stats1 {
namespace {

constexpr int kSmallLow = -1024, kSmallHigh = 65535;

// The texts of the whole numbers kSmallLow..kSmallHigh, one after another.
struct SmallInts {
  std::vector<char> chars;
  std::vector<std::uint32_t> start;  // per number, and one past the last
  SmallInts() {
    start.reserve(kSmallHigh - kSmallLow + 2);
    char buf[32];
    for (int v = kSmallLow; v <= kSmallHigh; ++v) {
      start.push_back(static_cast<std::uint32_t>(chars.size()));
      const std::size_t n = Text::NumStrTo(v, buf);
      chars.insert(chars.end(), buf, buf + n);
    }
    start.push_back(static_cast<std::uint32_t>(chars.size()));
  }
  std::string_view Of(int v) const {
    const std::size_t k = static_cast<std::size_t>(v - kSmallLow);
    return std::string_view(chars.data() + start[k], start[k + 1] - start[k]);
  }
};

const SmallInts& Small() {
  static const SmallInts kSmall;
  return kSmall;
}

std::uint64_t Mix(std::uint64_t x) {
  x ^= x >> 30;
  x *= 0xbf58476d1ce4e5b9ULL;
  x ^= x >> 27;
  x *= 0x94d049bb133111ebULL;
  return x ^ (x >> 31);
}

}  // namespace

std::string_view NumberTexts::Write(double v, char sep, Buffer& buffer, bool bare) {
  std::size_t n = Text::NumStrTo(v, buffer.bytes);
  char* at = buffer.bytes;
  if (bare) {
    // "0.5" is ".5" and "-0.5" is "-.5".
    const std::size_t sign = at[0] == '-' ? 1 : 0;
    if (n > sign + 1 && at[sign] == '0' && at[sign + 1] == '.') {
      if (sign) at[1] = '-';
      ++at;
      --n;
    }
  }
  if (sep != '.')
    if (char* dot = static_cast<char*>(std::memchr(at, '.', n))) *dot = sep;
  return std::string_view(at, n);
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

  void Clear() {
    if (used == 0) return;
    if (slots.size() > 1024) slots.assign(64, Slot{0, nullptr, 0, 0, false});
    else std::fill(slots.begin(), slots.end(), Slot{0, nullptr, 0, 0, false});
    used = 0;
    blocks.clear();
    blockUsed = 0;
  }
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
  void Grow() {
    std::vector<Slot> old(slots.size() * 2, Slot{0, nullptr, 0, 0, false});
    old.swap(slots);
    const std::size_t mask = slots.size() - 1;
    for (const Slot& s : old) {
      if (!s.text) continue;
      std::size_t i = Mix(s.bits) & mask;
      while (slots[i].text) i = (i + 1) & mask;
      slots[i] = s;
    }
  }
};

NumberTexts::NumberTexts() = default;
NumberTexts::NumberTexts(const NumberTexts&) {}
NumberTexts& NumberTexts::operator=(const NumberTexts&) { return *this; }

NumberTexts::NumberTexts(NumberTexts&& o) noexcept {
  std::lock_guard<std::mutex> hold(o.lock_);
  store_ = std::move(o.store_);
}

NumberTexts& NumberTexts::operator=(NumberTexts&& o) noexcept {
  if (this == &o) return *this;
  std::scoped_lock hold(lock_, o.lock_);
  store_ = std::move(o.store_);
  return *this;
}

NumberTexts::~NumberTexts() = default;

std::string_view NumberTexts::Of(double v, char sep, std::uint64_t mark, bool bare) const {
  if (v >= kSmallLow && v <= kSmallHigh && v == std::trunc(v)) return Small().Of(static_cast<int>(v));
  if (v == 0) v = 0.0;
  const std::uint64_t bits = std::bit_cast<std::uint64_t>(v);
  std::lock_guard<std::mutex> hold(lock_);
  if (!store_) store_ = std::make_unique<Store>();
  Store& s = *store_;
  if (s.mark != mark) {
    s.Clear();
    s.mark = mark;
  }
  const std::size_t mask = s.slots.size() - 1;
  std::size_t i = Mix(bits) & mask;
  while (s.slots[i].text) {
    if (s.slots[i].bits == bits && s.slots[i].sep == sep && s.slots[i].bare == bare) return std::string_view(s.slots[i].text, s.slots[i].length);
    i = (i + 1) & mask;
  }
  Buffer buffer;
  const std::string_view t = Write(v, sep, buffer, bare);
  s.slots[i] = {bits, s.Keep(t), static_cast<std::uint32_t>(t.size()), sep, bare};
  const std::string_view kept(s.slots[i].text, t.size());
  if (++s.used * 2 > s.slots.size()) s.Grow();
  return kept;
}

}  // namespace Stats1
