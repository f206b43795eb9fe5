/*
 * Decides from a fetched web page whether a newer version is published, and words the status line
 * for it. CheckForUpdate takes the reply through PageTitle, VersionParts and Newer, and a reply
 * that yields no version ends the check as failed. The findings are kept in Tools1 properties; the
 * address and time-out live in one settings object that TheSettings fills on first use.
 */
#include "dialogs/UpdateCheck.h"

#include <algorithm>

#include "model/Text.h"
#include "model/Tools1.h"
#include "ui/WebLinks.h"

#ifndef QUILMET_VERSION_MAJOR
// Only the major number is tested, so a build that defines it has to define the other two as well.
#define QUILMET_VERSION_MAJOR 0
#define QUILMET_VERSION_MINOR 0
#define QUILMET_VERSION_PATCH 0
#endif

namespace Update {

namespace {

Settings settings;

std::string Lower(std::string_view s) {
  std::string out(s);
  // Changes A to Z only and keeps the length, so a position found in the lowered text is the same
  // position in the original; PageTitle relies on this.
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

std::vector<std::string> Parts(const std::vector<int>& v) {
  std::vector<std::string> out;
  for (int p : v) out.push_back(std::to_string(p));
  return out;
}

}  // namespace

Version Running() { return {QUILMET_VERSION_MAJOR, QUILMET_VERSION_MINOR, QUILMET_VERSION_PATCH, 0}; }

std::string VersionString(const Version& v) {
  std::string s = std::to_string(v.major) + "." + std::to_string(v.minor);
  if (v.bugfix != 0) s += "." + std::to_string(v.bugfix);
  return s;
}

std::string AboutVersionText(const Version& v, bool is64Bit) {
  const std::string suffix = is64Bit ? "  (64-Bit)" : "  (32-Bit)";
  std::string s = "Version " + std::to_string(v.major) + "." + std::to_string(v.minor);
  if (v.bugfix != 0) s += "." + std::to_string(v.bugfix) + suffix;
  if (v.nonRelease != 0) s += "  (" + std::to_string(v.nonRelease) + ")" + suffix;
  return s;
}

Settings& TheSettings() {
  // An empty pageUrl marks settings that are not filled in yet.
  if (settings.pageUrl.empty()) ResetProperties();
  return settings;
}

void ResetProperties() {
  settings = {};
  settings.pageUrl = WebLinks::Address("/update/version.html");
  settings.host = WebLinks::Domain;
  settings.downloadPath = "/download/";
  settings.timeoutMs = 5000;
}

std::optional<std::string> PageTitle(std::string_view page) {
  const std::string lower = Lower(page);
  const std::size_t open = lower.find("<title>");
  if (open == std::string::npos) return std::nullopt;
  const std::size_t start = open + 7;
  const std::size_t close = lower.find("</title>", start);
  if (close == std::string::npos) return std::nullopt;
  return std::string(page.substr(start, close - start));
}

std::optional<std::vector<int>> VersionParts(std::string_view title) {
  const std::string_view t = Text::TrimView(title);
  if (t.empty()) return std::nullopt;
  std::vector<int> parts;
  for (const std::string& p : Text::Split(t, ".")) {
    // The limit of six digits keeps std::stoi within the range of int; one bad part, as in "10.x",
    // refuses the whole title.
    if (p.empty() || p.size() > 6 || !std::all_of(p.begin(), p.end(), [](char c) { return c >= '0' && c <= '9'; }))
      return std::nullopt;
    parts.push_back(std::stoi(p));
  }
  return parts;
}

bool Newer(const std::vector<int>& running, const std::vector<int>& published) {
  for (std::size_t i = 0; i < 3; ++i) {
    const int a = i < running.size() ? running[i] : 0;
    const int u = i < published.size() ? published[i] : 0;
    // The first part that differs decides, compared as a number: 10.4.10 is newer than 10.4.9, and
    // so is 10.5. Equal versions fall through to false.
    if (u != a) return u > a;
  }
  return false;
}

Result CheckForUpdate(const Reply& reply, const Version& running) {
  // AppVer is written even when the check then fails; the other Tools1 values change only after a
  // version was read.
  Tools1::AppVer = VersionString(running);
  Result r;
  r.message = "The update check failed: ";
  if (!reply.received) {
    r.message += reply.error.empty() ? "no reply from the update page." : reply.error;
    return r;
  }
  if (reply.status != 200) {
    r.message += "the update page answered with status " + std::to_string(reply.status) + ".";
    return r;
  }
  const std::optional<std::string> title = PageTitle(reply.body);
  const std::optional<std::vector<int>> parts = title ? VersionParts(*title) : std::nullopt;
  if (!parts) {
    r.message += "the update page names no version.";
    return r;
  }
  Tools1::UpdateVer = std::string(Text::TrimView(*title));
  Tools1::AppArray = Text::Split(Tools1::AppVer, ".");
  Tools1::UpdateArray = Parts(*parts);
  const std::vector<int> runningParts = {running.major, running.minor, running.bugfix};
  Tools1::UpdateYes = Newer(runningParts, *parts);
  r.version = Tools1::UpdateVer;
  r.outcome = Tools1::UpdateYes ? Outcome::Newer : Outcome::Current;
  r.message = Tools1::UpdateYes ? "An update is available." : "Quilmet is up-to-date.";
  return r;
}

}  // namespace Update
