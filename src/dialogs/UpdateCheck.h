#pragma once
// The update check: which version runs, what the maker's update page announces, and
// whether that is newer. The page's address and the time-out are settings; the fetch
// itself is the window's (asynchronous, HTTPS). The downloaded text is only searched for
// its title and never run.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Update {

struct Version {
  int major = 0, minor = 0, bugfix = 0, nonRelease = 0;
};
// The version of this build.
Version Running();
// "10.4.4"; a bug-fix number of 0 is left off ("10.5").
std::string VersionString(const Version& v);
// The About window's version line: "Version 10.4.4  (64-Bit)".
std::string AboutVersionText(const Version& v, bool is64Bit);

// Settings of the check.
struct Settings {
  std::string pageUrl;       // the update page (HTTPS)
  std::string host;          // looked up before the check
  std::string downloadPath;  // on the maker's web site
  int timeoutMs = 5000;
};
Settings& TheSettings();
void ResetProperties();

inline constexpr std::size_t kMaxReplyBytes = 64 * 1024;

// The text between the first "<title>" and the following "</title>" (tags in any case).
std::optional<std::string> PageTitle(std::string_view page);
// The numbers of a dotted version title ("10.4.5", blanks around allowed); nothing when the
// title is not such a version ("abc", "404 Not Found", empty).
std::optional<std::vector<int>> VersionParts(std::string_view title);
// Published newer than running, part by part over three parts; missing parts count 0.
bool Newer(const std::vector<int>& running, const std::vector<int>& published);

// What a fetch of the update page brought.
struct Reply {
  bool received = false;  // false: no connection, time-out, refused address, failed request
  int status = 0;         // HTTP status
  std::string body;       // at most kMaxReplyBytes
  std::string error;      // why nothing was received
};
enum class Outcome { Newer, Current, Failed };
struct Result {
  Outcome outcome = Outcome::Failed;
  std::string version;  // the published version (Newer, Current)
  std::string message;  // the status line
};
// Reads the reply against the running version: Tools1::AppVer, UpdateVer, UpdateYes,
// AppArray and UpdateArray as the window reads them. A failed check leaves the last
// findings alone and says why; it never says the program is up to date.
Result CheckForUpdate(const Reply& reply, const Version& running);

}  // namespace Update
