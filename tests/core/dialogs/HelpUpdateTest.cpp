// The help texts' records and search, the links of a topic, the program's own help and
// glossary files, the version texts and the reading of the update page.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "dialogs/HelpTopics.h"
#include "dialogs/UpdateCheck.h"
#include "model/Tools1.h"
#include "procedures/Dispatch.h"
#include "stats/Nonparametric.h"
#include "texts/InterfaceTexts.h"

namespace {

// Gives the topics in list order, so that one comparison checks both which records came out and
// how they are sorted.
std::vector<std::string> Topics(const std::vector<Help::Topic>& list) {
  std::vector<std::string> out;
  for (const Help::Topic& t : list) out.push_back(t.topic);
  return out;
}

TEST(HelpRecords, FieldsOrderAndTheLastRecord) {
  using V = std::vector<std::string>;
  // Records end at "@#$%" and fields at "<>"; the second to fifth fields are topic, category,
  // subject and body. Alpha has the later category, so the expected order shows that sorting goes
  // by topic. The line break in its body is text, not a separator.
  const std::string two = "k<>Beta<>c1<>Subject B<>Body B@#$%k<>Alpha<>c2<>Subject A<>Body A\nline 2@#$%";
  const auto sorted = Help::Sorted(Help::Records(two));
  ASSERT_EQ(Topics(sorted), (V{"Alpha", "Beta"}));
  EXPECT_EQ(sorted[0].subject, "Subject A");
  EXPECT_EQ(sorted[0].body, "Body A\nline 2");
  EXPECT_EQ(sorted[0].category, "c2");
  // Line ends after the separators, as the files are written.
  EXPECT_EQ(Topics(Help::Sorted(Help::Records("k<>Beta<>c<>s<>b@#$%\nk<>Alpha<>c<>s<>b@#$%\n"))), (V{"Alpha", "Beta"}));
  // A last record without its separator is listed; text with none at all is one record.
  EXPECT_EQ(Topics(Help::Records("k<>Beta<>c<>s<>b@#$%k<>Alpha<>c<>s<>b")), (V{"Beta", "Alpha"}));
  EXPECT_EQ(Topics(Help::Records("k<>Only<>c<>s<>b")), (V{"Only"}));
  EXPECT_TRUE(Help::Records("").empty());
  // Separators with nothing or only a line end between them make no records, so blank topics never
  // reach the list.
  EXPECT_TRUE(Help::Records("@#$%@#$%\n").empty());
  // A short record leaves its missing fields empty; a long one keeps five.
  const auto shortOne = Help::Records("k<>Two fields@#$%");
  // Stops the test if there is no record, since the next lines use the first one.
  ASSERT_EQ(shortOne.size(), 1u);
  EXPECT_EQ(shortOne[0].subject, "");
  EXPECT_EQ(shortOne[0].body, "");
  EXPECT_EQ(Help::Records("k<>t<>c<>s<>body<>extra@#$%")[0].body, "body");
}

TEST(HelpSearch, WholeWordsCaseIgnoredMatchesFirst) {
  struct Case {
    const char *topic, *category, *body;
    bool matches;
  };
  // Topic, category and body are all searched. A comma, a full stop, a line break or the end of
  // the text closes a word, so "the mean, then" matches, but "means" and "demeanour" do not.
  const Case cases[] = {
      {"Alpha", "c", "the mean is large", true},   {"Arithmetic mean", "c", "x", true},
      {"Beta", "c", "all means differ", false},    {"Gamma", "c", "the mean, then", true},
      {"Delta", "c", "take the mean.", true},      {"Epsilon", "c", "ends with the mean", true},
      {"Zeta", "c", "the MEAN value", true},       {"Eta", "mean", "category only", true},
      {"Theta", "c", "meaning and demeanour", false}, {"Iota", "c", "mean\nnext line", true},
  };
  std::vector<Help::Topic> list;
  for (const Case& c : cases) list.push_back({"0", c.topic, c.category, "subject", c.body, false});
  // The term is given with blanks around it and a capital, so both must be ignored for the matches
  // to come out.
  for (std::size_t i = 0; i < list.size(); ++i) EXPECT_EQ(Help::Matches(list[i], " Mean "), cases[i].matches) << cases[i].topic;

  // Search moves the matches to the front and keeps the sorted order within each group. Eight of
  // the ten match; Beta and Theta, which do not, follow at the end.
  const auto found = Help::Search(Help::Sorted(list), "mean");
  EXPECT_EQ(Help::MatchCount(found), 8u);
  EXPECT_EQ(Topics(found),
            (std::vector<std::string>{"Alpha", "Arithmetic mean", "Delta", "Epsilon", "Eta", "Gamma", "Iota", "Zeta",
                                      "Beta", "Theta"}));
  // Two words must follow each other.
  EXPECT_TRUE(Help::Matches(list[0], "mean is"));
  // The body reads "the mean is large": both words are there, but the order typed is not.
  EXPECT_FALSE(Help::Matches(list[0], "is mean"));
  // Nothing typed finds nothing and keeps the order.
  const auto none = Help::Search(Help::Sorted(list), "   ");
  // A term of blanks counts as nothing typed. If it were taken as an empty text to look for, it
  // could match every topic.
  EXPECT_EQ(Help::MatchCount(none), 0u);
  EXPECT_EQ(Topics(none), Topics(Help::Sorted(list)));
}

TEST(HelpLinks, AddressesAreCutAtTheirDelimiters) {
  struct Case {
    const char* text;
    std::vector<std::pair<std::size_t, std::string>> links;  // first character, target
  };
  // The position counts characters of the shown text from 0. In the case with accents the four
  // characters ahead of the link take six bytes, so a count of bytes would give 6.
  const std::vector<Case> cases = {
      // In parentheses: neither parenthesis belongs to it.
      {"See (https://www.quilmet.com/a).", {{5, "https://www.quilmet.com/a"}}},
      // At the end of a sentence: the full stop is not part of it.
      {"Go to http://quilmet.com/page. Then more.", {{6, "http://quilmet.com/page"}}},
      {"Go to http://quilmet.com/page.\nNext", {{6, "http://quilmet.com/page"}}},
      // A mail address opens the mail program.
      {"Write to help@quilmet.com\rThanks", {{9, "mailto:help@quilmet.com"}}},
      // Two addresses on one line are two links.
      {"https://a.quilmet.com https://b.quilmet.com", {{0, "https://a.quilmet.com"}, {22, "https://b.quilmet.com"}}},
      // Characters, not bytes, count.
      {"\xC3\xA9t\xC3\xA9 https://x.quilmet.com", {{4, "https://x.quilmet.com"}}},
      // Not links: too short, no full stop, no scheme, another scheme.
      {"http alone, a@b, www.quilmet.com, javascript:alert(1).x, ftp://quilmet.com", {}},
  };
  for (const Case& c : cases) {
    const auto links = Help::Links(c.text);
    // The sizes must agree before the loop, which indexes both lists.
    ASSERT_EQ(links.size(), c.links.size()) << c.text;
    for (std::size_t i = 0; i < links.size(); ++i) {
      EXPECT_EQ(links[i].start, c.links[i].first) << c.text;
      // The target can differ from the text shown: a mail address gets the "mailto:" prefix, while
      // start still points into the text.
      EXPECT_EQ(links[i].target, c.links[i].second) << c.text;
    }
  }
  // 25 characters: 8 for the scheme with its slashes, 15 for the host and 2 for the path. Neither
  // parenthesis is counted.
  EXPECT_EQ(Help::Links("(https://www.quilmet.com/a)")[0].length, 25u);
  // Three schemes are accepted, in capitals too. A target without a scheme is refused along with
  // the other schemes.
  for (const char* ok : {"https://x.y", "HTTP://x.y", "mailto:a@b.c"}) EXPECT_TRUE(Help::SafeTarget(ok)) << ok;
  for (const char* bad : {"javascript:x", "file:///etc/passwd", "ftp://x.y", "x.y"}) EXPECT_FALSE(Help::SafeTarget(bad)) << bad;
}

// The resources are found relative to the fixtures, two folders up, so the tests read the
// program's own texts. A missing file gives an empty string and shows up as missing topics.
std::string Resource(const std::string& name) {
  std::ifstream in(std::string(QUILMET_FIXTURES) + "/../../resources/" + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The name must match exactly, apart from an added " (calculator)". The first match decides: if
// its subject or body is empty, the topic counts as missing.
bool HasTopic(const std::vector<Help::Topic>& topics, const std::string& name) {
  for (const Help::Topic& t : topics)
    if (t.topic == name || t.topic == name + " (calculator)") return !t.subject.empty() && !t.body.empty();
  return false;
}

TEST(HelpTexts, EveryProcedureCalculatorChartAndWindowHasItsTopic) {
  const auto help = Help::Records(Resource("Help101-10.txt"));
  // Stops here if the file was not read or not split, instead of reporting each name below as
  // missing.
  ASSERT_GT(help.size(), 60u);
  std::vector<std::string> names;
  // These names come from the program's own tables, so a procedure or calculator added there fails
  // this test until it has a topic.
  for (const Stats1::ProcedureRow& r : Stats1::ProcedureRows()) names.push_back(r.text(""));
  for (const auto& r : TranslationMainWindow::CalculatorListTable()) names.push_back(r.text(""));
  // Charts and windows are listed by hand, so a new one is checked only once its name is added
  // here.
  for (const char* chart : {"Column Chart", "Stacked Column Chart", "Horizontal Bar Chart", "Pie Chart", "Donut Chart",
                            "Histogram Chart", "Trend Line Chart", "Trend Forecast Chart", "Scattergram Chart",
                            "Scattergram Chart with Regression Line"})
    names.push_back(chart);
  for (const char* window :
       {"Explore Page", "Data Page", "Output Log Page", "SumStats Page", "Tables Page", "Recode Variables",
        "Data Dictionary", "Data Dictionary Import", "Data File Information", "Convert Data to Locale Decimal Format",
        "Data Manager", "Output Font Style", "Output Options", "Print Options", "Help Window", "About Quilmet",
        "Updates", "Chart Builder", "Chart Window", "Filter Cases", "Split, Merge and Append",
        "Import Delimited Text Data"})
    names.push_back(window);
  for (const std::string& n : names) EXPECT_TRUE(HasTopic(help, n)) << n;

  // The glossary explains the terms the reports print.
  const auto glossary = Help::Records(Resource("Statnotes.txt"));
  // Also kept by hand: a term that a report starts to print has to be added to be checked.
  for (const char* term :
       {"Mean", "Median", "Standard Deviation", "Variance", "Standard Error", "Confidence Interval", "p Value",
        "Degrees of Freedom", "t Statistic", "F-Statistic", "Eta", "Chi-Square", "Expected Count", "Cramer's V",
        "Phi", "Pearson R", "R Squared", "Adjusted R Squared", "Coefficient", "Beta Weight", "Residual",
        "Log Likelihood", "Cox-Snell R Squared", "Odds Ratio", "Relative Risk", "Number Needed to Treat",
        "Sensitivity", "Specificity", "Predictive Value", "Likelihood Ratio", "Kappa", "ROC Curve", "Rho", "U",
        "H-Statistic", "Z Statistic", "Wilcoxon W", "Levene's Test", "Bonferroni", "Skewness", "Kurtosis",
        "Coefficient of Dispersion", "Price-Related Differential", "Incidence Rate", "Z Score"})
    EXPECT_TRUE(HasTopic(glossary, term)) << term;
}

// The rank tests' methods say what their statistics do: the signed-rank z has no tie
// correction (differences 1, 2, -2, 3, 3, -3 keep the untied SD sqrt(6 x 7 x 13 / 24) = 4.7697),
// while the Mann-Whitney variance carries the tie term.
TEST(HelpTexts, RankTestMethodsSayWhetherTheirZIsCorrectedForTies) {
  const auto help = Help::Records(Resource("Help101-10.txt"));
  // Gives the text of the first topic with exactly this name, or an empty string if there is none.
  const auto body = [&](const std::string& topic) {
    for (const Help::Topic& t : help)
      if (t.topic == topic) return t.body;
    return std::string();
  };
  // Compared with zeros, the pairs' differences are the first list itself. Their sizes are 1, 2,
  // 2, 3, 3, 3, so there are ties that a correction would act on.
  const std::vector<double> diffs = {1, 2, -2, 3, 3, -3}, zeros(6, 0);
  // The usual tie term would take (6 + 24) / 48 = 0.625 off the variance of 22.75 and give 4.7037,
  // far outside the tolerance.
  EXPECT_NEAR(stats::WilcoxonSignedRank(diffs, zeros, false).sdW, std::sqrt(6.0 * 7 * 13 / 24), 1e-12);
  // Needed ahead of the next check: a topic that was not found gives an empty text, in which the
  // phrase would be absent too.
  EXPECT_NE(body("Wilcoxon Rank").find("Method: "), std::string::npos);
  EXPECT_EQ(body("Wilcoxon Rank").find("corrected for ties"), std::string::npos);
  EXPECT_NE(body("Mann-Whitney U").find("corrected for ties"), std::string::npos);
}

TEST(UpdateCheck, VersionTexts) {
  struct Case {
    Update::Version v;
    bool is64;
    const char* about;
    const char* running;
  };
  const Case cases[] = {
      {{10, 4, 4, 0}, true, "Version 10.4.4  (64-Bit)", "10.4.4"},
      {{10, 4, 0, 0}, true, "Version 10.4", "10.4"},
      {{10, 4, 0, 3}, true, "Version 10.4  (3)  (64-Bit)", "10.4"},
      {{10, 4, 4, 3}, true, "Version 10.4.4  (64-Bit)  (3)  (64-Bit)", "10.4.4"},
      {{10, 4, 4, 0}, false, "Version 10.4.4  (32-Bit)", "10.4.4"},
      {{11, 0, 0, 0}, true, "Version 11.0", "11.0"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Update::AboutVersionText(c.v, c.is64), c.about);
    EXPECT_EQ(Update::VersionString(c.v), c.running);
  }
}

TEST(UpdateCheck, TheTitleAgainstTheRunningVersion) {
  Tools1::ResetProperties();
  const Update::Version running{10, 4, 4, 0};
  // The opening and closing tags are written in different cases, so the title has to be found
  // whatever the case.
  const auto page = [](const std::string& title) { return "<html><head><TITLE>" + title + "</Title></head></html>"; };
  struct Case {
    std::string body;
    int status;
    Update::Outcome outcome;
  };
  using O = Update::Outcome;
  const std::vector<Case> cases = {
      {page("10.4.5"), 200, O::Newer},      {page("10.5"), 200, O::Newer},       {page("11"), 200, O::Newer},
      {page("10.10"), 200, O::Newer},       {page("10.404"), 200, O::Newer},     {page(" 10.4.4\n"), 200, O::Current},
      {page("10.3.9"), 200, O::Current},    {page("9.12.1"), 200, O::Current},   {page("10.4.4.1"), 200, O::Current},
      {page("10.4.x"), 200, O::Failed},     {page("abc"), 200, O::Failed},       {page(""), 200, O::Failed},
      {"<html>no title</html>", 200, O::Failed}, {page("404 Not Found"), 404, O::Failed},
      {page("10.4.5"), 404, O::Failed},     {"</title>10.4.5<title>", 200, O::Failed},
  };
  for (const Case& c : cases) {
    // Both are set to known values before each check, so that a failed one can be seen to leave
    // them and a current one to clear UpdateYes.
    Tools1::UpdateYes = true;
    Tools1::UpdateVer = "earlier";
    const Update::Result r = Update::CheckForUpdate({true, c.status, c.body, ""}, running);
    EXPECT_EQ(r.outcome, c.outcome) << c.body;
    // The running version is recorded whatever the outcome, failed checks included.
    EXPECT_EQ(Tools1::AppVer, "10.4.4");
    if (c.outcome == O::Failed) {
      // A failed check says so and leaves the last findings.
      EXPECT_EQ(r.message.find("up-to-date"), std::string::npos);
      // An earlier finding of an update must outlast a failed check, or the notice would be lost
      // whenever the page cannot be read.
      EXPECT_TRUE(Tools1::UpdateYes);
      EXPECT_EQ(Tools1::UpdateVer, "earlier");
    } else {
      EXPECT_EQ(Tools1::UpdateYes, c.outcome == O::Newer) << c.body;
      EXPECT_EQ(r.message, c.outcome == O::Newer ? "An update is available." : "Quilmet is up-to-date.");
    }
  }
  // With no reply at all the status and body mean nothing, and the reason given with the reply is
  // passed on in the message.
  const Update::Result none = Update::CheckForUpdate({false, 0, "", "no reply within the time allowed."}, running);
  EXPECT_EQ(none.outcome, O::Failed);
  EXPECT_NE(none.message.find("time allowed"), std::string::npos);
  // A running version of two parts compares its missing part as 0.
  EXPECT_TRUE(Update::Newer({10, 5}, {10, 5, 1}));
  // An equal version is not newer: 10.5 is compared as 10.5.0.
  EXPECT_FALSE(Update::Newer({10, 5}, {10, 5, 0}));
}

}  // namespace
