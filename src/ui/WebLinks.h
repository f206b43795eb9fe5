#pragma once
// The maker's web site: its host and domain are settings of the program, and every
// page or document the program points the user to is one path on that host, opened
// in the user's browser through the URL service (ui::TheUrlOpener).
#include <string>

namespace WebLinks {

// The web host of every address ("www.quilmet.com").
extern std::string Host;
// The domain alone, for a connection test ("quilmet.com").
extern std::string Domain;

// The full HTTPS address of a path on the host ("/data/data.html").
std::string Address(const std::string& path);
// Hands the address of the path to the browser. An address the system cannot open is
// named in a message; returns whether it was handed over.
bool Open(const std::string& path);

void ResetProperties();

}  // namespace WebLinks
