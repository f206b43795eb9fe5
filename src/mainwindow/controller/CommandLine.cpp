/*
 * Turns the program's arguments into a Start value that says whether to run, print or refuse.
 * Nothing is printed or opened here; the caller acts on the action, text and exit code.
 */
#include "mainwindow/controller/CommandLine.h"

#include "dialogs/UpdateCheck.h"

namespace CommandLine {

std::string HelpText() {
  return "Usage: quilmet [OPTION]... [FILE]...\n"
         "Start Quilmet, a desktop statistics package, and open each FILE as a Quilmet data\n"
         "file (.dcs), as the desktop opens one, whatever its name. A text file of data (tab,\n"
         "comma or other delimited) is read through File > Import in the program. A Quilmet\n"
         "already running on this display opens the files instead, and this start ends.\n"
         "\n"
         "  --help       show this help and exit\n"
         "  --version    show the version and exit\n"
         "  --           end the options: every later argument is a FILE, even one that\n"
         "               starts with \"-\"\n";
}

std::string VersionText() { return "Quilmet " + Update::VersionString(Update::Running()) + "\n"; }

// Scans left to right, and the first help, version or unknown option ends the scan, dropping
// documents gathered so far.
Start Read(const std::vector<std::string>& arguments) {
  Start start;
  bool options = true;
  for (const std::string& a : arguments) {
    // Only the first "--" is swallowed. For example, "a.dcs -- --help --" gives the documents
    // "a.dcs", "--help" and "--".
    if (options && a == "--") {
      options = false;
    } else if (options && a == "--help") {
      return {Start::Action::Help, {}, HelpText(), 0};
    } else if (options && a == "--version") {
      return {Start::Action::Version, {}, VersionText(), 0};
    } else if (options && a.size() > 1 && a[0] == '-') {
      // A lone "-" is no option; it is taken as a file's name like any other word.
      return {Start::Action::Refuse, {},
              "quilmet: unrecognized option '" + a + "'\nTry 'quilmet --help' for more information.\n", 2};
    } else {
      start.documents.push_back(a);
    }
  }
  // With no arguments this is still Run, with an empty document list.
  return start;
}

}  // namespace CommandLine
