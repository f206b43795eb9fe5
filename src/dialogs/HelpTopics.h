#pragma once
// The help topics and the statistics glossary: records of the two text resources, their
// order, the search, and the links of a topic's text. The help window shows what these
// give; nothing here touches a window.
//
// Each record ends with "@#$%" and holds five fields separated by "<>": a key, the topic
// (in the glossary the term), a category, the subject and the body.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace Help {

struct Topic {
  std::string key, topic, category, subject, body;
  bool match = false;  // found by the search in effect (shown bold)
};

inline constexpr std::string_view kNoTopics = "No help topics are available.";

// The pages of the maker's web site that the web help commands open.
inline constexpr const char* kQuickStartPage = "/WebHelp/QuickStart.html";
inline constexpr const char* kHowToPage = "/HowToGuide/HowToIndex.html";
inline constexpr const char* kStatGuidePage = "/StatGuide/StatGuideIndex.html";

// The records of a text in file order. A last record without its separator counts when
// it holds anything but white space; empty pieces between separators are skipped.
std::vector<Topic> Records(std::string_view text);
// The records sorted by topic (letter case ignored; equal topics keep file order).
std::vector<Topic> Sorted(std::vector<Topic> topics);

// Whether the topic's texts hold the term as whole words, letter case ignored: "mean"
// matches "the mean." and a final "mean", not "means". A term of several words must
// appear with the same words in that order, separated by white space.
bool Matches(const Topic& topic, std::string_view term);
// A search: the matches first (marked), then the others, each part in topic order.
// An empty term (white space only) finds nothing and leaves the list as it was.
std::vector<Topic> Search(std::vector<Topic> topics, std::string_view term);
// The number of matches in a searched list.
std::size_t MatchCount(const std::vector<Topic>& topics);

// A link of a topic's text: its first character and its length, counted in characters.
struct Link {
  std::size_t start = 0, length = 0;
  std::string target;  // the address to open: http(s) as written, "mailto:" for a mail address
};
// The web addresses ("http" marker) and mail addresses ("@" marker) of a text. An address
// runs between the delimiters blank, tab, CR, LF, "(" and ")"; a full stop followed by a
// blank (or ending the text) ends it too. A candidate needs six characters and a full
// stop; a web address must begin with http:// or https://.
std::vector<Link> Links(std::string_view text);
// Whether an address may be opened: http, https and mailto only.
bool SafeTarget(std::string_view url);

}  // namespace Help
