/*
 * Cuts the help and glossary texts into topics, sorts and searches them, and finds the addresses
 * in a topic's body. Records splits a text and Fields fills one topic from each piece. Search
 * expects a sorted list, because it moves the matches to the front without reordering either part.
 * The functions keep no state and hand topics back by value, so a caller stores what it gets.
 */
#include "dialogs/HelpTopics.h"

#include <algorithm>

#include "model/Text.h"

namespace Help {

namespace {

constexpr std::string_view kRecordEnd = "@#$%";
constexpr std::string_view kFieldSep = "<>";

// Folds ASCII only, byte for byte, so a lowered copy has the length and offsets of its source;
// Links finds markers in the copy and cuts from the original.
char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

std::string LowerText(std::string_view s) {
  std::string out(s);
  std::transform(out.begin(), out.end(), out.begin(), Lower);
  return out;
}

Topic Fields(std::string_view record) {
  std::string* fields[5];
  Topic t;
  fields[0] = &t.key;
  fields[1] = &t.topic;
  fields[2] = &t.category;
  fields[3] = &t.subject;
  fields[4] = &t.body;
  // Missing separators leave the later fields empty. A sixth piece is dropped, so a body ends at a
  // "<>" of its own.
  for (int f = 0; f < 5; ++f) {
    const std::size_t at = record.find(kFieldSep);
    *fields[f] = std::string(record.substr(0, at));
    if (at == std::string_view::npos) break;
    record.remove_prefix(at + kFieldSep.size());
  }
  // A line end written after the separator to start the next record on its own line
  // belongs to no field.
  t.key = Text::Trim(t.key);
  return t;
}

// Words of a text: runs of letters, digits and apostrophes (bytes of other scripts
// count as letters), case folded.
std::vector<std::string> Words(std::string_view s) {
  std::vector<std::string> words;
  std::string w;
  for (char c : s) {
    const unsigned char u = static_cast<unsigned char>(c);
    const bool part = (u >= 0x80) || (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                      c == '\'' || c == '_';
    if (part) {
      w.push_back(c);
    } else if (!w.empty()) {
      words.push_back(Text::Fold(w));
      w.clear();
    }
  }
  if (!w.empty()) words.push_back(Text::Fold(w));
  return words;
}

bool HasRun(const std::vector<std::string>& words, const std::vector<std::string>& run) {
  // std::search finds an empty run at the start of a list, so a term without words is turned away
  // first.
  if (run.empty() || run.size() > words.size()) return false;
  return std::search(words.begin(), words.end(), run.begin(), run.end()) != words.end();
}

bool Delimiter(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '(' || c == ')'; }
// A full stop that ends a sentence, not one inside an address.
bool SentenceEnd(std::string_view s, std::size_t i) {
  return s[i] == '.' && (i + 1 == s.size() || Delimiter(s[i + 1]));
}

// Counts the UTF-8 bytes that are not continuation bytes, so a two-byte "é" adds one.
std::size_t Chars(std::string_view s, std::size_t bytes) {
  std::size_t n = 0;
  for (std::size_t i = 0; i < bytes && i < s.size(); ++i)
    if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) ++n;
  return n;
}

}  // namespace

std::vector<Topic> Records(std::string_view text) {
  std::vector<Topic> topics;
  while (!text.empty()) {
    const std::size_t at = text.find(kRecordEnd);
    const std::string_view record = text.substr(0, at);
    if (!Text::TrimView(record).empty()) topics.push_back(Fields(record));
    if (at == std::string_view::npos) break;
    text.remove_prefix(at + kRecordEnd.size());
  }
  return topics;
}

std::vector<Topic> Sorted(std::vector<Topic> topics) {
  std::stable_sort(topics.begin(), topics.end(),
                   [](const Topic& a, const Topic& b) { return Text::Fold(a.topic) < Text::Fold(b.topic); });
  return topics;
}

bool Matches(const Topic& t, std::string_view term) {
  const std::vector<std::string> run = Words(term);
  // Each field is cut by itself, so a term cannot match across the end of one field and the start
  // of the next.
  for (const std::string* field : {&t.topic, &t.category, &t.subject, &t.body})
    if (HasRun(Words(*field), run)) return true;
  return false;
}

std::vector<Topic> Search(std::vector<Topic> topics, std::string_view term) {
  if (Words(term).empty()) return topics;
  for (Topic& t : topics) t.match = Matches(t, term);
  std::stable_partition(topics.begin(), topics.end(), [](const Topic& t) { return t.match; });
  return topics;
}

std::size_t MatchCount(const std::vector<Topic>& topics) {
  return static_cast<std::size_t>(std::count_if(topics.begin(), topics.end(), [](const Topic& t) { return t.match; }));
}

std::vector<Link> Links(std::string_view text) {
  std::vector<std::pair<std::size_t, std::size_t>> taken;  // byte ranges already links
  std::vector<Link> links;
  const std::string lower = LowerText(text);
  for (std::string_view marker : {std::string_view("http"), std::string_view("@")}) {
    std::size_t from = 0;
    while (from < text.size()) {
      const std::size_t at = lower.find(marker, from);
      if (at == std::string::npos) break;
      std::size_t start = at;
      while (start > 0 && !Delimiter(text[start - 1])) --start;
      std::size_t end = at;  // one past the last byte
      while (end < text.size() && !Delimiter(text[end]) && !SentenceEnd(text, end)) ++end;
      from = end + 1;
      const std::string_view cut = text.substr(start, end - start);
      const std::string cutLower = LowerText(cut);
      const bool web = cutLower.rfind("http://", 0) == 0 || cutLower.rfind("https://", 0) == 0;
      if (Chars(cut, cut.size()) < 6 || cut.find('.') == std::string_view::npos) continue;
      if (marker == "http" && !web) continue;
      // A mail address needs something on both sides of its first "@".
      if (marker == "@" && (web || cut.find('@') == 0 || cut.find('@') + 1 == cut.size())) continue;
      // Ranges are half open, so two that only touch do not overlap.
      if (std::any_of(taken.begin(), taken.end(), [&](const auto& r) { return start < r.second && r.first < end; }))
        continue;
      taken.emplace_back(start, end);
      links.push_back({Chars(text, start), Chars(cut, cut.size()), marker == "@" ? "mailto:" + std::string(cut) : std::string(cut)});
    }
  }
  // The passes ran marker by marker; callers get the links in text order.
  std::sort(links.begin(), links.end(), [](const Link& a, const Link& b) { return a.start < b.start; });
  return links;
}

bool SafeTarget(std::string_view url) {
  const std::string l = LowerText(url);
  return l.rfind("https://", 0) == 0 || l.rfind("http://", 0) == 0 || l.rfind("mailto:", 0) == 0;
}

}  // namespace Help
