#pragma once
// The program's command line, read before any window opens: "--help" and "--version" answer
// on the terminal and end the start, "--" ends the options (so a file named "-x.dcs" still
// opens), and any other option is refused in words. Every other argument is a document.
#include <string>
#include <vector>

namespace CommandLine {

struct Start {
  enum class Action { Run, Help, Version, Refuse };
  Action action = Action::Run;
  std::vector<std::string> documents;  // in the order given, for Run
  std::string text;                    // what to print: the help, the version or the refusal
  int exitCode = 0;                    // for every action but Run
};

// The arguments after the program's name.
Start Read(const std::vector<std::string>& arguments);

std::string HelpText();
std::string VersionText();

}  // namespace CommandLine
