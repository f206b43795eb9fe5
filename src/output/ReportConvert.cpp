#include "output/ReportConvert.h"

#include <cctype>
#include <vector>

#include "mainwindow/MainWindowCore.h"
#include "model/Text.h"
#include "output/OutputLog.h"
#include "texts/InterfaceTexts.h"
#include "texts/TranslationStatTerms.h"

namespace ReportConvert {

namespace {

// Stands for the minus sign of a number while the hyphen passes run.
constexpr std::string_view kSign = "%$~";

std::string AsciiLower(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

// Every occurrence of find, letter case ignored, replaced by repl as written; left to
// right without overlaps, and what a replacement inserts is not searched again.
void ReplaceAllCI(std::string& s, std::string_view find, std::string_view repl) {
  if (find.empty()) return;
  const std::string hay = AsciiLower(s), needle = AsciiLower(find);
  std::size_t p = hay.find(needle);
  if (p == std::string::npos) return;
  std::string out;
  out.reserve(s.size());
  std::size_t b = 0;
  while (p != std::string::npos) {
    out.append(s, b, p - b);
    out.append(repl);
    b = p + needle.size();
    p = hay.find(needle, b);
  }
  out.append(s, b, std::string::npos);
  s = std::move(out);
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A "-" before a digit, or before a point and a digit, is a sign (of a number or of an
// exponent), not a hyphen or a rule line.
void ProtectSigns(std::string& s) {
  std::string out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size(); ++i) {
    const bool sign = s[i] == '-' && i + 1 < s.size() &&
                      (IsDigit(s[i + 1]) || (s[i + 1] == '.' && i + 2 < s.size() && IsDigit(s[i + 2])));
    if (sign) out.append(kSign);
    else out += s[i];
  }
  s = std::move(out);
}

struct Pass {
  std::string find, repl;
};

}  // namespace

Labels CurrentLabels() {
  return {TranslationMainWindow::MainLabelOptionsBy(""), TranslationStatTerms::StatVariable(""),
          TranslationStatTerms::StatObs(""), TranslationStatTerms::StatCount(""),
          TranslationStatTerms::StatPLessThan("")};
}

std::string ToTabDelimited(std::string_view text, const Labels& labels) {
  const std::string T = "\t", EOL(OutputLog::EOL);
  auto B = [](int n) { return std::string(static_cast<std::size_t>(n), ' '); };
  const bool exploreMeans = AsciiLower(text).find("explore means") != std::string::npos;
  std::string s(text);
  auto run = [&s](const std::vector<Pass>& passes) {
    for (const auto& p : passes) ReplaceAllCI(s, p.find, p.repl);
  };

  // Protect padded words, the gap before a bar and "LR-"; shorten runs of blanks.
  run({{"<Page Break>", ""},
       {B(13) + "|", "%1$#|"},
       {B(32) + "Total ", "%2$#"},
       {"LR-", "%3$#"},
       {B(11) + "Total", "%4$#"},
       {B(11) + "Missing", "%5$#"},
       {B(11) + "Value Count", "%6$#"},
       {B(7) + "Total |", "%7$#"},
       {B(10), B(5)},
       {B(5), B(2)},
       {B(4), B(2)},
       {B(3), B(2)},
       {B(3), B(2)}});
  // Rule lines and hyphens go; signs and a few phrases stay.
  ProtectSigns(s);
  run({{" -", "%$#"},
       {"--", ""},
       {"- ", ""},
       {"-" + EOL, ""},
       {"+/-", "%$*"},
       {"t-", "%$+"},
       {"D-", "%$@"},
       {"LR-", "%$^"},
       {"-", ""},
       {"%$#", " -"},
       {std::string(kSign), "-"},
       {"%$*", "+/-"},
       {"%$+", "t-"},
       {"%$@", "D-"},
       {"%$^", "LR-"}});
  // Bars and gaps become tabs.
  run({{"|", T}, {T + B(2), T}, {B(2) + T, T}, {B(2), T}, {T + " ", T}, {" " + T, T}});
  // Tabs around heading words, and the protected phrases back.
  run({{T + labels.by + T, " " + labels.by + " "},
       {labels.variable, T + labels.variable},
       {"Sum of Sqs", T + "Sum of Sqs"},
       {"Mean Ratio" + T, "Mean Ratio"},
       {"Weighted Mean Ratio", "Weighted Mean Ratio" + T},
       {"Minimum Ratio" + T, "Minimum Ratio"},
       {"Maximum Ratio" + T, "Maximum Ratio"},
       {T + labels.obs, labels.obs}});
  if (!exploreMeans) ReplaceAllCI(s, T + labels.count, labels.count);
  run({{"%7$#", "Total"},
       {T + "Row %", "Row %"},
       {T + "Col %", "Col %"},
       {T + "Total %", "Total %"},
       {"ValueCount", "Value" + T + labels.count},
       {"%4$#", "Total"},
       {"%5$#", "Missing"},
       {"%6$#", "Value Count"},
       {T + labels.pLess, " p<"},
       {T + "Variable:", "Variable:"},
       {"%1$#" + T, T},
       {"Observed Y", T + "Observed Y"},
       {"Predicted Y", T + "Predicted Y"},
       {T + "+++", ""},
       {"%2$#", T + T + T + "Total"},
       {"[D-]", T + "[D-]"},
       {"%3$#", "LR-"}});
  return s;
}

}  // namespace ReportConvert

namespace MainWindow {

void FormatOutput1() {
  const std::string converted = ReportConvert::ToTabDelimited(Output.Text(), ReportConvert::CurrentLabels());
  Output.SetText(converted);
  Output.SetSelection(0, static_cast<int>(Text::Len(converted)));
}

}  // namespace MainWindow
