// NumberTexts::OwnRun, the reading of a number's own text where it stands in a record:
// every run it takes is its number's own plain text, read to the same number as the
// numeric test reads it, and it takes exactly the runs whose form alone makes them so.
// OwnSigned, the quicker test of a whole field, takes none of those that OwnRun leaves.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <string_view>

#include "model/NumberTexts.h"
#include "model/Text.h"

namespace {

bool Digit(char c) { return c >= '0' && c <= '9'; }

// The longest run at the start of t of the form -?digits(sep digits)?, empty when none.
std::string_view RunAtStart(std::string_view t, char sep) {
  std::size_t i = !t.empty() && t[0] == '-' ? 1 : 0;
  const std::size_t from = i;
  while (i < t.size() && Digit(t[i])) ++i;
  if (i == from) return {};
  if (i + 1 < t.size() && t[i] == sep && Digit(t[i + 1])) {
    ++i;
    while (i < t.size() && Digit(t[i])) ++i;
  }
  return t.substr(0, i);
}

// Whether the run's form alone makes it its number's own plain text: a whole number of
// up to 15 digits without a leading zero (and not "-0"), or one with a fraction of up to
// 15 significant digits in all, no trailing zero and a value from 1e-5 on, 17 bytes at most.
bool OwnByForm(std::string_view run, char sep) {
  if (run.empty() || run.size() > 17) return false;
  const std::size_t i = run[0] == '-' ? 1 : 0;
  const std::size_t point = run.find(sep);
  const std::string_view whole = run.substr(i, point == std::string_view::npos ? std::string_view::npos : point - i);
  if (whole.size() > 1 && whole[0] == '0') return false;
  if (point == std::string_view::npos) return whole.size() <= 15 && !(i == 1 && whole == "0");
  const std::string_view frac = run.substr(point + 1);
  if (frac.back() == '0') return false;
  std::size_t leading = 0;
  if (whole == "0")
    while (frac[leading] == '0') ++leading;
  return leading <= 4 && (whole == "0" ? frac.size() - leading : whole.size() + frac.size()) <= 15;
}

TEST(NumberTexts, OwnRunTakesTheRunsWhoseFormMakesThemTheirNumbersOwnText) {
  // Runs of every length from none to 20 digits on either side of the separator, before
  // every kind of field end, in texts short and long (the fast reading wants nine bytes
  // after the run's start, the word-wise one eighteen).
  std::mt19937 random(78);
  // (The bytes next to the digits' own, and past ASCII with a digit's low bits, too.)
  const char* const ends[] = {",", "\n", "\r\n", ";", "x", ".", ",", " ", "-", "e5", "",
                              "/", ":", "\xB0", "\xB9", "\xFA", "\xFF"};
  int taken = 0, takenWhole = 0;
  for (const char sep : {'.', ','}) {
    for (int k = 0; k < 200000; ++k) {
      std::string t;
      if (random() % 3 == 0) t += '-';
      const auto digits = [&](std::size_t most) {
        const std::size_t count = random() % (most + 1);
        for (std::size_t j = 0; j < count; ++j)
          t += static_cast<char>('0' + (random() % 4 == 0 ? 0 : random() % 10));
      };
      digits(random() % 4 == 0 ? 20 : 8);
      if (random() % 2) {
        t += sep;
        digits(random() % 4 == 0 ? 20 : 8);
      }
      t += ends[random() % std::size(ends)];
      const std::size_t pad = random() % 3 == 0 ? 0 : random() % 24;
      for (std::size_t j = 0; j < pad; ++j) t += "7,-.0\xB5\xFA/"[random() % 8];
      const std::string_view run = RunAtStart(t, sep);
      // The field the run is, or one cut anywhere, with the room OwnSigned reads past it.
      const std::size_t field = random() % 2 ? run.size() : random() % (t.size() + 1);
      std::string room = t;
      for (int j = 0; j < 17; ++j) room += "7,-.0\xB5\xFA/"[random() % 8];
      double whole = -1, v = -1;
      if (Stats1::NumberTexts::OwnSigned(room.data(), field, room.size(), sep, whole)) {
        ++takenWhole;
        ASSERT_EQ(Stats1::NumberTexts::OwnRun(room.data(), field, sep, v), field) << '"' << t.substr(0, field) << '"';
        ASSERT_EQ(std::memcmp(&v, &whole, sizeof v), 0) << '"' << t.substr(0, field) << "\" read as " << whole;
      }
      const std::size_t len = Stats1::NumberTexts::OwnRun(t.data(), t.size(), sep, v);
      ASSERT_EQ(len > 0, OwnByForm(run, sep)) << '"' << t << '"';
      if (len == 0) continue;
      ++taken;
      ASSERT_EQ(len, run.size()) << '"' << t << '"';
      double want;
      ASSERT_TRUE(Text::ParseNumber(run, want, sep)) << '"' << t << '"';
      ASSERT_EQ(std::memcmp(&v, &want, sizeof v), 0) << '"' << t << "\" read as " << v;
      Stats1::NumberTexts::Buffer buffer;
      ASSERT_EQ(Stats1::NumberTexts::Write(v, sep, buffer), run) << '"' << t << '"';
    }
  }
  EXPECT_GT(taken, 40000);  // the cases reach the runs taken as well as those left
  EXPECT_GT(takenWhole, 20000);
}

}  // namespace
