#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "base/TextPool.h"

namespace {

// Adds, replacements (shorter in place, longer anew, to and from empty) and drops, with
// the pool compacted whenever it asks: every live handle still names its own text.
TEST(TextPool, HandlesKeepTheirTextsThroughReplacesDropsAndCompactions) {
  Text::Pool pool;
  std::vector<Text::Pool::Handle> handles;
  std::vector<std::string> want;
  std::mt19937 rng(11);
  auto text = [&] {
    const std::size_t n = rng() % 4 == 0 ? 0 : rng() % 40;
    return std::string(n, static_cast<char>('a' + rng() % 26)) + std::to_string(rng() % 1000);
  };
  int compactions = 0;
  for (int step = 0; step < 200000; ++step) {
    const unsigned op = handles.size() < 100 ? 0 : rng() % 4;
    if (op == 0) {
      want.push_back(text());
      handles.push_back(pool.Add(want.back()));
    } else if (op <= 2) {
      const std::size_t k = rng() % handles.size();
      want[k] = op == 1 ? want[k].substr(0, want[k].size() / 2) : text();
      pool.Replace(handles[k], want[k]);
    } else {
      const std::size_t k = rng() % handles.size();
      pool.Drop(handles[k]);
      handles[k] = handles.back();
      want[k] = want.back();
      handles.pop_back();
      want.pop_back();
    }
    if (pool.WantsCompacting()) {
      const std::size_t before = pool.Bytes();
      pool.Compact([&](auto&& visit) {
        for (auto& h : handles) visit(h);
      });
      EXPECT_LT(pool.Bytes(), before / 2 + 1);
      ++compactions;
    }
    if (step % 9973 == 0 || step == 199999) {
      for (std::size_t k = 0; k < handles.size(); ++k) ASSERT_EQ(pool.At(handles[k]), want[k]) << step << ": " << k;
    }
  }
  EXPECT_GT(compactions, 0);
}

// A text past the 16 MB a handle's length can say is kept aside, read back whole, and
// replaced like any other; a text may be replaced by a part of itself.
TEST(TextPool, LongTextsAndSelfReplacement) {
  Text::Pool pool;
  const Text::Pool::Handle a = pool.Add("before");
  Text::Pool::Handle big = pool.Add(std::string((std::size_t{1} << 24) + 5, 'z'));
  const Text::Pool::Handle b = pool.Add("after");
  EXPECT_EQ(pool.At(big).size(), (std::size_t{1} << 24) + 5);
  EXPECT_EQ(pool.At(a), "before");
  EXPECT_EQ(pool.At(b), "after");
  pool.Replace(big, "small");
  EXPECT_EQ(pool.At(big), "small");
  Text::Pool::Handle c = pool.Add("abcdef");
  pool.Replace(c, pool.At(c).substr(2));
  EXPECT_EQ(pool.At(c), "cdef");
  pool.Replace(c, "");
  EXPECT_EQ(pool.At(c), "");
  EXPECT_EQ(pool.At(Text::Pool::kEmpty), "");
}

}  // namespace
