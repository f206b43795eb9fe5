/*
 * Turns a plain-text variable listing into variable labels, value labels and missing-value rules
 * on the loaded data set. Control runs in three stages: KeepListing checks the bytes and keeps the
 * part from the key phrase on, Prep breaks that text into grid rows, and Apply checks the rows and
 * writes them through Stats1. Each stage hands back a result with an ok flag and a message, so bad
 * input is reported as text. The stages share nothing but those results; only Apply touches global
 * state, and it does so after its last check.
 */
#include "dialogs/DictionaryImport.h"

#include <algorithm>
#include <filesystem>
#include <unordered_map>

#include "base/AtomicFile.h"
#include "datafile/TextImport.h"
#include "model/Stats1.h"
#include "model/Text.h"
#include "model/Tools1.h"

namespace DictionaryImport {

namespace {

bool StartsWithCI(std::string_view s, std::string_view prefix) { return Text::FindCI(s, prefix) == 0; }

// Lines ended by CR, LF or CR LF; a last line without its end counts too.
std::vector<std::string_view> Lines(std::string_view text) {
  // The views point into the caller's text, which must outlive them.
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r' && text[i] != '\n') continue;
    lines.push_back(text.substr(start, i - start));
    // CR LF counts as one end; otherwise "a\r\nb" would give an extra empty line and shift the
    // line numbers in messages.
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  if (start < text.size()) lines.push_back(text.substr(start));
  return lines;
}

bool Blank(std::string_view line) { return Text::TrimView(line).empty(); }

std::string LineName(std::size_t index) { return "Line " + std::to_string(index + 1); }

// "99 M": the mark of a missing value after the value goes; "3 m tall" is no such mark.
std::string WithoutMissingMark(std::string_view value) {
  const std::string_view t = Text::TrimView(value);
  // "99 M" gives "99", while "Not sure M" stays whole because the part before the mark holds a
  // space.
  if (t.size() >= 3 && (t.back() == 'M' || t.back() == 'm') && t[t.size() - 2] == ' ') {
    const std::string_view before = Text::TrimView(t.substr(0, t.size() - 2));
    if (!before.empty() && before.find(' ') == std::string_view::npos) return std::string(before);
  }
  return std::string(t);
}

// Code 1 (the native file's cell mark) and line breaks would break the stored header row.
std::string Clean(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c == '\x01' || c == '\r' || c == '\n') c = ' ';
  return out;
}

struct ValueRow {
  std::string value, label, row;
};
// One variable as gathered in Apply: a name row opens it and the rows below fill it until the next
// name. A second missing-values row replaces the first. missingRow keeps that row's "Row n" text
// for messages.
struct Block {
  std::string name, label, row;
  bool hasMissing = false;
  std::string missing, missingRow;
  std::vector<ValueRow> values;
};

Applied Fail(std::string message) {
  Applied a;
  a.message = std::move(message);
  return a;
}

}  // namespace

Listing KeepListing(std::string_view bytes) {
  Listing l;
  if (bytes.size() > kMaxBytes) {
    l.message = "The file is larger than 8 MB. A variable listing is far smaller; please choose the listing's text file.";
    return l;
  }
  if (bytes.size() >= 3 && bytes.compare(0, 3, "\xEF\xBB\xBF") == 0) bytes.remove_prefix(3);
  // The whole file is checked, including text above the phrase, so line numbers in these messages
  // count from the top of the file. Splitting before the UTF-8 check is sound because CR and LF
  // never occur inside a multi-byte character.
  const std::vector<std::string_view> lines = Lines(bytes);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].find('\0') != std::string_view::npos) {
      l.message = LineName(i) + " holds binary data: the file is not a text listing.";
      return l;
    }
    if (!TextImport::ValidUtf8(lines[i])) {
      l.message = LineName(i) + " is not UTF-8 text. Please save the listing as UTF-8 text.";
      return l;
    }
  }
  const std::size_t at = Text::FindCI(bytes, kPhrase);
  if (at == std::string_view::npos) {
    l.message = "The file holds no variable listing: the phrase \"" + std::string(kPhrase) + "\" was not found.";
    return l;
  }
  // Text before the phrase is dropped and each kept line ends in a single CR, whatever ending the
  // file used.
  for (std::string_view line : Lines(bytes.substr(at))) {
    l.text.append(line);
    l.text.push_back('\r');
  }
  l.ok = true;
  return l;
}

Listing ReadListing(const std::string& path) {
  Listing l;
  std::error_code ec;
  const auto size = std::filesystem::file_size(path, ec);
  // An oversized file is never read: a dummy one byte over the limit makes KeepListing give its
  // size message. If the size can't be had, ReadFile goes ahead and reports any error.
  if (!ec && size > kMaxBytes) return KeepListing(std::string(kMaxBytes + 1, ' '));
  std::string bytes;
  std::string error;
  if (!FileIO::ReadFile(path, bytes, &error)) {
    l.message = "There was an error when opening the file. " + error;
    return l;
  }
  return KeepListing(bytes);
}

// Splits at a tab or at two or more blanks; a single space stays inside a field. "Q1  Age of
// respondent" gives "Q1" and "Age of respondent".
std::vector<std::string> Fields(std::string_view line) {
  std::vector<std::string> fields;
  std::string field;
  std::size_t i = 0;
  // Indentation yields an empty first field, so "  1  Male" gives "", "1", "Male". Prep relies on
  // this to tell a variable's name line from the detail lines below it.
  if (!line.empty() && (line[0] == ' ' || line[0] == '\t')) fields.emplace_back();
  while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
  while (i < line.size()) {
    const char c = line[i];
    const bool gap = c == '\t' || (c == ' ' && i + 1 < line.size() && (line[i + 1] == ' ' || line[i + 1] == '\t'));
    if (gap) {
      while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
      fields.push_back(std::move(field));
      field.clear();
      continue;
    }
    field.push_back(c);
    ++i;
  }
  if (!Text::TrimView(field).empty()) fields.push_back(Text::Trim(field));
  return fields;
}

Prepared Prep(std::string_view text) {
  Prepared p;
  const std::vector<std::string_view> lines = Lines(text);
  std::size_t i = 0;
  while (i < lines.size() && Blank(lines[i])) ++i;
  if (i == lines.size() || Text::FindCI(lines[i], kPhrase) == std::string_view::npos) {
    p.message = "The listing must begin with the line \"" + std::string(kPhrase) + "\".";
    return p;
  }
  // The phrase's line and the column headings below it.
  for (int headings = 0; i < lines.size() && headings < 2; ++i)
    if (!Blank(lines[i])) ++headings;
  // Both flags carry over from line to line. A name line clears inValues, so the next variable's
  // format lines are not taken for values.
  bool inVariable = false, inValues = false;
  for (; i < lines.size(); ++i) {
    if (Blank(lines[i])) continue;
    std::vector<std::string> f = Fields(lines[i]);
    const auto cell = [&f](std::size_t k) -> const std::string& {
      // Static, so that the reference returned for an absent field stays valid.
      static const std::string empty;
      return k < f.size() ? f[k] : empty;
    };
    Row row(kColumns);
    if (!cell(0).empty()) {
      inVariable = true;
      inValues = false;
    } else if (!inVariable) {
      p.message = LineName(i) + " (\"" + Text::Trim(lines[i]) + "\") stands before the first variable of the listing.";
      p.rows.clear();
      return p;
    } else if (StartsWithCI(cell(1), "Missing Values:")) {
      // kept as it stands
    } else if (Text::EqualCI(cell(1), "Value") && Text::EqualCI(cell(2), "Label")) {
      inValues = true;
      continue;
    } else if (inValues) {
      // Field 1 exists here: the line is not blank and its first field is empty.
      f[1] = WithoutMissingMark(f[1]);
    } else {
      continue;  // level, width and formats are not imported
    }
    for (std::size_t k = 0; k < f.size(); ++k) {
      // Fields move one column right because column 0 holds the row number; those past the last
      // column are joined there with two spaces. A name line fills columns 1 and 2, a value line
      // columns 2 and 3.
      std::string& target = row[std::min<std::size_t>(k + 1, kColumns - 1)];
      if (k + 1 >= kColumns && !target.empty()) target += "  ";
      target += f[k];
    }
    row[0] = std::to_string(p.rows.size());
    p.rows.push_back(std::move(row));
  }
  p.ok = true;
  return p;
}

// Works in two phases, all checks and then all writes, so any failure leaves the data set as it
// was.
Applied Apply(const std::vector<Row>& rows) {
  if (!(Stats1::Vars > 0))
    return Fail("There are no variables to apply the dictionary to. Import or open the data first.");
  std::vector<Block> blocks;
  for (std::size_t r = 0; r < rows.size(); ++r) {
    const Row& row = rows[r];
    const auto c = [&row](std::size_t k) { return k < row.size() ? std::string_view(row[k]) : std::string_view(); };
    const std::string name = "Row " + (c(0).empty() ? std::to_string(r) : std::string(Text::TrimView(c(0))));
    if (!Text::TrimView(c(1)).empty()) {
      blocks.push_back({Text::Trim(c(1)), Clean(c(2)), name, false, {}, {}, {}});
      continue;
    }
    std::string label;
    // A label split at a wide gap is put back together with two spaces.
    for (std::size_t k = 3; k < kColumns; ++k)
      if (!Text::TrimView(c(k)).empty()) label += (label.empty() ? "" : "  ") + std::string(c(k));
    if (Text::TrimView(c(2)).empty() && label.empty()) continue;
    if (blocks.empty()) return Fail(name + " stands before the first variable; nothing was applied.");
    Block& b = blocks.back();
    if (StartsWithCI(Text::TrimView(c(2)), "Missing Values:")) {
      b.hasMissing = true;
      b.missing = std::string(Text::TrimView(c(2)).substr(15));
      b.missingRow = name;
      continue;
    }
    const std::string value = Clean(Text::Trim(c(2)));
    label = Clean(label);
    if (value.empty()) return Fail(name + " has a label but no value; nothing was applied.");
    // "=" parts value from label in the stored entry and "|" parts the fields of the missing rule.
    if (value.find_first_of("=|") != std::string::npos || label.find_first_of("=|") != std::string::npos)
      return Fail(name + ": a value or label may not hold \"=\" or \"|\"; nothing was applied.");
    b.values.push_back({value, label, name});
  }
  if (blocks.empty()) return Fail("The grid holds no variable to apply.");

  // Each listed name must name a variable of the data set.
  std::unordered_map<std::string, std::int64_t> columns;
  const auto vars = Text::TruncIndex(Stats1::Vars);
  // Runs downwards so that the lowest-numbered variable wins when several names fold to the same
  // key.
  for (std::int64_t v = vars; v >= 1; --v) columns[Text::Fold(Stats1::NameOf(static_cast<double>(v)))] = v;
  std::vector<std::int64_t> target;
  std::string unmatched;
  for (const Block& b : blocks) {
    const auto it = columns.find(Text::Fold(b.name));
    if (it == columns.end()) unmatched += (unmatched.empty() ? "" : ", ") + b.name;
    // The 0 only keeps target in step with blocks; any unmatched name returns before it is used.
    target.push_back(it == columns.end() ? 0 : it->second);
  }
  if (!unmatched.empty())
    return Fail("The data set has no variable named " + unmatched + ". Nothing was applied.");

  // Missing values in the data set's rule form: four values, then the two bounds.
  std::vector<std::string> rules;
  for (const Block& b : blocks) {
    std::vector<std::string> values;
    for (const std::string& v : Text::Split(b.missing, ","))
      if (!Text::TrimView(v).empty()) values.push_back(Clean(Text::Trim(v)));
    if (values.size() > 4)
      return Fail(b.missingRow + ": more than four missing values; a variable keeps four at most. Nothing was applied.");
    for (const std::string& v : values)
      if (v.find_first_of("=|") != std::string::npos || Text::FindCI(v, "thru") != std::string::npos)
        return Fail(b.missingRow + ": the missing value \"" + v +
                    "\" cannot be read; only single values are taken. Nothing was applied.");
    // Missing values "8, 9" become "8|9||||": four value fields, then two empty bounds. With no
    // missing values the rule is empty text, which replaces a rule the variable already has.
    std::string rule;
    if (!values.empty()) {
      values.resize(4);
      for (const std::string& v : values) rule += v + "|";
      rule += "|";
    }
    rules.push_back(rule);
  }

  // Everything checked: write. Only a real change counts as unsaved work.
  const bool wasChanged = Tools1::DataChanged;
  bool changed = false;
  const auto write = [&changed](double col, std::string_view now, std::string_view old, auto set) {
    if (now == old) return;
    set(col, now);
    changed = true;
  };
  for (std::size_t k = 0; k < blocks.size(); ++k) {
    const Block& b = blocks[k];
    const double col = static_cast<double>(target[k]);
    write(col, b.label, Stats1::LabelOf(col), Stats1::SetLabel);
    write(col, rules[k], Stats1::MissingRuleText(col), Stats1::SetMissingRuleText);
    // Every slot is visited, so with two values slots 3 to 12 are set to empty text and older
    // labels do not linger.
    for (int slot = 1; slot <= 12; ++slot) {
      const std::size_t i = static_cast<std::size_t>(slot - 1);
      const std::string entry = i < b.values.size() ? b.values[i].value + "=" + b.values[i].label : std::string();
      if (entry != Stats1::ValueLabelText(col, slot)) {
        Stats1::SetValueLabelText(col, slot, entry);
        changed = true;
      }
    }
  }
  Tools1::DataChanged = wasChanged || changed;
  Applied a;
  a.ok = true;
  // Counts the variables listed, including those whose entries were already the same.
  a.variables = static_cast<int>(blocks.size());
  return a;
}

}  // namespace DictionaryImport
