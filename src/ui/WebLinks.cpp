/*
 * Builds https addresses on a shared, changeable host name and opens them, telling the user when
 * that fails.
 */
#include "ui/WebLinks.h"

#include "ui/Services.h"

namespace WebLinks {

std::string Host = "www.quilmet.com";
std::string Domain = "quilmet.com";

std::string Address(const std::string& path) {
  // Both "help" and "/help" give "/help" after the host; an empty path gives "/".
  return "https://" + Host + (path.empty() || path.front() != '/' ? "/" : "") + path;
}

bool Open(const std::string& path) {
  const std::string address = Address(path);
  if (ui::TheUrlOpener().Open(address)) return true;
  ui::TheNotices().Message("", "The address " + address + " could not be opened.");
  return false;
}

void ResetProperties() {
  Host = "www.quilmet.com";
  Domain = "quilmet.com";
}

}  // namespace WebLinks
