#include <gtest/gtest.h>

#include "model/Text.h"
#include "output/LogPrint.h"

using OutputLog::PageLines;

namespace {

std::string Lines(int n, const char* stem = "line ") {
  std::string t;
  for (int i = 1; i <= n; ++i) {
    if (i > 1) t += "\n";
    t += stem + std::to_string(i);
  }
  return t;
}

}  // namespace

TEST(LogPrint, HeaderAndCharacterWidth) {
  EXPECT_EQ(OutputLog::CharWidth(612, false), 68);
  EXPECT_EQ(OutputLog::CharWidth(792, true), 99);
  const std::string date = "Wednesday, 16 December 2026";  // 27 characters
  const auto header = OutputLog::LogPageHeader(date, 68, 3);
  EXPECT_EQ(header, "Quilmet Output - " + date + std::string(68 - 27, ' ') + "Page 3");
  EXPECT_EQ(Text::InStr(header, "Page 3"), 68 + 17 + 1);
  // A date as long as C (or longer) gets no filler.
  EXPECT_EQ(OutputLog::LogPageHeader("16.12.26", 5, 1), "Quilmet Output - 16.12.26Page 1");
  EXPECT_EQ(OutputLog::LogPageHeader("Mittwoch", 8, 2), "Quilmet Output - MittwochPage 2");
}

TEST(LogPrint, LogPagesRunOnAcrossEntries) {
  const std::string date = "16 December 2026";
  // 58 lines fit one portrait page; 59 take two (58 + 1); the next entry starts on page 3.
  const auto pages = OutputLog::LogPrintPages({Lines(58), Lines(59), "short"}, date, 60, false);
  ASSERT_EQ(pages.size(), 4u);
  EXPECT_EQ(pages[0].size(), 3u + 58u);
  EXPECT_EQ(pages[0][0], OutputLog::LogPageHeader(date, 60, 1));
  EXPECT_EQ(pages[0][1], "");
  EXPECT_EQ(pages[0][2], "");
  EXPECT_EQ(pages[0][3], "line 1");
  EXPECT_EQ(pages[0].back(), "line 58");
  EXPECT_EQ(pages[1].size(), 3u + 58u);
  EXPECT_EQ(pages[2], (PageLines{OutputLog::LogPageHeader(date, 60, 3), "", "", "line 59"}));
  EXPECT_EQ(pages[3], (PageLines{OutputLog::LogPageHeader(date, 60, 4), "", "", "short"}));

  // Landscape: 42 lines a page; an entry ending in a line end keeps its empty last line.
  const auto land = OutputLog::LogPrintPages({Lines(43) + "\n"}, date, 99, true);
  ASSERT_EQ(land.size(), 2u);
  EXPECT_EQ(land[0].size(), 3u + 42u);
  EXPECT_EQ(land[1], (PageLines{OutputLog::LogPageHeader(date, 99, 2), "", "", "line 43", ""}));
  EXPECT_TRUE(OutputLog::LogPrintPages({}, date, 60, false).empty());
}

TEST(LogPrint, WrapTextExamples) {
  // Seven words, width 10: at a blank near the end of each piece, the blank itself dropped.
  EXPECT_EQ(Tools1::WrapText1("one two three four five six seven", 10), "one two\nthree four\nfive six\nseven\n");
  EXPECT_EQ(Tools1::WrapText("one two three four five six seven", 10), "one two\nthree four\nfive six\nseven\n");
  // A line of exactly w characters, and a short text, come back with one line end.
  EXPECT_EQ(Tools1::WrapText1("abcdefghij", 10), "abcdefghij\n");
  EXPECT_EQ(Tools1::WrapText1("short", 10), "short\n");
  // Each line is wrapped on its own: no word moves to the next input line.
  EXPECT_EQ(Tools1::WrapText1("aaaa bbbb cccc\nnext", 10), "aaaa bbbb\ncccc\nnext\n");
  // A word longer than the width is broken.
  EXPECT_EQ(Tools1::WrapText1("abcdefghijklmnopqrstuvwxy z", 10), "abcdefghij\nklmnopqrst\nuvwxy z\n");
  // Only the last 20 characters of a piece are searched for a blank.
  const std::string far = "a " + std::string(40, 'b');
  EXPECT_EQ(Tools1::WrapText1(far, 30), "a " + std::string(28, 'b') + "\n" + std::string(12, 'b') + "\n");
  // Characters, not bytes.
  EXPECT_EQ(Tools1::WrapText1("äöü äöü äöü", 7), "äöü äöü\näöü\n");
  // Heading, empty line, body: the rule of w + 8 "_" and one empty line after the heading.
  EXPECT_EQ(Tools1::WrapText("Heading\n\nBody text", 10),
            "Heading\n" + std::string(18, '_') + "\n\n\nBody text\n");
  // A long heading is wrapped and the rule still stands on its own line.
  EXPECT_EQ(Tools1::WrapText("long heading words\nx", 10),
            "long\nheading\nwords\n" + std::string(18, '_') + "\n\nx\n");
  EXPECT_EQ(Tools1::WrapText1("Heading\n\nBody", 10), "Heading\n\nBody\n");
}

TEST(LogPrint, HelpPages) {
  // One page holds 51 lines in portrait, 42 in landscape; no page numbers ever.
  // Around the body stand: the subject, the rule WrapText puts under it and two
  // empty lines; after it two empty lines, the rule, an empty line, the footer and
  // the footer's line end: 41 body lines make 51 lines.
  auto count = [](const std::vector<PageLines>& pages) {
    std::size_t n = 0;
    for (const auto& p : pages) n += p.size();
    return n;
  };
  const auto one = OutputLog::HelpPrintPages("Subject", Lines(41), 2026, 60, false);
  ASSERT_EQ(one.size(), 1u);
  EXPECT_EQ(count(one), 51u);
  EXPECT_EQ(one[0][0], "Subject");
  EXPECT_EQ(one[0][1], std::string(83, '_'));
  EXPECT_NE(one[0][49].find("2026"), std::string::npos);
  EXPECT_EQ(one[0][50], "");  // the wrapped footer's line end

  const auto two = OutputLog::HelpPrintPages("Subject", Lines(42), 2026, 60, false);
  ASSERT_EQ(two.size(), 2u);
  EXPECT_EQ(two[0].size(), 51u);
  EXPECT_EQ(two[1].size(), 1u);
  for (const auto& p : two)
    for (const auto& l : p) EXPECT_EQ(l.find("Page "), std::string::npos);
  EXPECT_EQ(OutputLog::HelpPrintPages("S", Lines(41), 2026, 60, true).size(), 2u);
}

TEST(LogPrint, InfoPagesNumberFromThePageTwo) {
  // Fixed lines: title (1) + 2 empty, heading, rule, empty, attributes, 2 empty,
  // "File Notes", rule, empty, then the wrapped notes and a final line end.
  const int fixedBeforeNotes = 3 + 3 + 1 + 2 + 3;  // 12 lines before the first notes line
  const std::string notes = Lines(62 - fixedBeforeNotes - 2);
  const auto pages = OutputLog::InfoPrintPages("File Attributes", "File Name:       a.dcs", notes, 60, false);
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_EQ(pages[0].size(), 61u);
  EXPECT_EQ(pages[0][0], "Data File Information - Quilmet Software");
  EXPECT_EQ(pages[0][3], "File Attributes");
  EXPECT_EQ(pages[0][4], std::string(20, '_'));
  EXPECT_EQ(pages[0][9], "File Notes");
  EXPECT_EQ(pages[0][12], "line 1");
  EXPECT_EQ(pages[1], (PageLines{std::string(80, ' ') + "Page 2", ""}));
  for (const auto& l : pages[0]) EXPECT_EQ(l.find("Page "), std::string::npos);
  // Notes are wrapped at C + 20.
  const auto wrapped = OutputLog::InfoPrintPages("File Attributes", "", std::string(30, 'n') + " end", 5, false);
  EXPECT_EQ(wrapped[0][12], std::string(25, 'n'));
  EXPECT_EQ(wrapped[0][13], "nnnnn end");
  EXPECT_EQ(OutputLog::InfoPrintPages("A", "", Lines(40), 60, true).size(), 2u);
}
