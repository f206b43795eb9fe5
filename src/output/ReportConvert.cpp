#include "output/ReportConvert.h"

#include <algorithm>
#include <vector>

#include "model/Text.h"
#include "output/OutputLog.h"
#include "pages/OutputLogControls.h"
#include "pages/WindowFrame.h"
#include "texts/OptionTexts.h"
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

bool IsBlanks(std::string_view s) { return s.find_first_not_of(' ') == std::string_view::npos; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Where needle first occurs in hay from position from on, npos when nowhere. A needle
// that starts with blanks is found by what follows them, which is rarer in reports.
std::size_t FindFrom(const std::string& hay, const std::string& needle, std::size_t from) {
  const std::size_t lead = needle.find_first_not_of(' ');
  if (lead == 0 || lead == std::string::npos) return hay.find(needle, from);
  const std::string_view anchor = std::string_view(needle).substr(lead);
  for (std::size_t q = hay.find(anchor, from + lead); q != std::string::npos; q = hay.find(anchor, q + 1)) {
    const std::size_t p = q - lead;
    if (hay.compare(p, lead, needle, 0, lead) == 0) return p;
  }
  return std::string::npos;
}

// The text under conversion, with a copy in lower case (ASCII letters) kept in step, in
// which the passes search.
class Doc {
 public:
  explicit Doc(std::string_view text) : text_(text), lower_(AsciiLower(text)) {}
  std::string Take() { return std::move(text_); }
  bool Contains(std::string_view what) const { return lower_.find(AsciiLower(what)) != std::string::npos; }

  // Every occurrence of find, letter case ignored, replaced by repl as written; left to
  // right without overlaps, and what a replacement inserts is not searched again.
  void Replace(std::string_view find, std::string_view repl) {
    if (find.empty()) return;
    if (IsBlanks(find)) return ReplaceBlankRuns(find.size(), repl);
    const std::string needle = AsciiLower(find), replLower = AsciiLower(repl);
    std::size_t p = FindFrom(lower_, needle, 0);
    if (p == std::string::npos) return;
    Builder out(*this);
    std::size_t b = 0;
    while (p != std::string::npos) {
      out.Copy(b, p - b);
      out.Add(repl, replLower);
      b = p + needle.size();
      p = FindFrom(lower_, needle, b);
    }
    out.Copy(b, text_.size() - b);
    out.Done();
  }

  // A "-" before a digit, or before a point and a digit, is a sign (of a number or of an
  // exponent), not a hyphen or a rule line: it stands as placeholder meanwhile.
  void ProtectSigns(std::string_view placeholder) {
    const std::string& s = text_;
    Builder out(*this);
    std::size_t b = 0;
    for (std::size_t i = s.find('-'); i != std::string::npos; i = s.find('-', i + 1)) {
      const bool sign = i + 1 < s.size() && (IsDigit(s[i + 1]) || (s[i + 1] == '.' && i + 2 < s.size() &&
                                                                    IsDigit(s[i + 2])));
      if (!sign) continue;
      out.Copy(b, i - b);
      out.Add(placeholder, placeholder);
      b = i + 1;
    }
    if (b == 0) return;
    out.Copy(b, s.size() - b);
    out.Done();
  }

 private:
  // Builds the next text and its lower-case copy in the spare buffers, which keep their
  // memory from pass to pass.
  struct Builder {
    Doc& d;
    explicit Builder(Doc& doc) : d(doc) {
      d.spareText_.clear();
      d.spareLower_.clear();
      d.spareText_.reserve(d.text_.size());
      d.spareLower_.reserve(d.text_.size());
    }
    void Copy(std::size_t at, std::size_t n) {
      d.spareText_.append(d.text_, at, n);
      d.spareLower_.append(d.lower_, at, n);
    }
    void Add(std::string_view t, std::string_view l) {
      d.spareText_.append(t);
      d.spareLower_.append(l);
    }
    void Done() {
      d.text_.swap(d.spareText_);
      d.lower_.swap(d.spareLower_);
    }
  };

  // A needle of blanks only: within each run of blanks, as many needles as fit are
  // replaced from its left end and the rest of the run stays.
  void ReplaceBlankRuns(std::size_t m, std::string_view repl) {
    if (text_.find(std::string(m, ' ')) == std::string::npos) return;
    const std::string replLower = AsciiLower(repl);
    Builder out(*this);
    std::size_t i = 0;
    while (i < text_.size()) {
      const std::size_t b = text_.find(' ', i);
      if (b == std::string::npos) {
        out.Copy(i, text_.size() - i);
        break;
      }
      out.Copy(i, b - i);
      std::size_t e = text_.find_first_not_of(' ', b);
      if (e == std::string::npos) e = text_.size();
      const std::size_t k = e - b;
      for (std::size_t n = 0; n < k / m; ++n) out.Add(repl, replLower);
      const std::string rest(k % m, ' ');
      out.Add(rest, rest);
      i = e;
    }
    out.Done();
  }

  std::string text_, lower_, spareText_, spareLower_;
};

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
  Doc doc(text);
  const bool exploreMeans = doc.Contains("Explore Means");
  auto run = [&doc](const std::vector<Pass>& passes) {
    for (const auto& p : passes) doc.Replace(p.find, p.repl);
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
  doc.ProtectSigns(kSign);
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
  if (!exploreMeans) doc.Replace(T + labels.count, labels.count);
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
  return doc.Take();
}

}  // namespace ReportConvert

namespace MainWindow {

void FormatOutput1() {
  const std::string converted = ReportConvert::ToTabDelimited(Output.Text(), ReportConvert::CurrentLabels());
  Output.SetText(converted);
  Output.SetSelection(0, static_cast<int>(Text::Len(converted)));
}

}  // namespace MainWindow
