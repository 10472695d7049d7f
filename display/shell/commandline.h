// The command line of a program with a window. --help and --version are
// answered before the application object exists, so they work on a terminal
// with no window system; what is left once Qt has taken its own options
// (-platform, -style, ...) is refused with the usage and exit status 2.
#pragma once

#include <QStringList>
#include <optional>

namespace display {

struct ProgramText {
  const char* name;               // the program's file name
  const char* description;        // what it does
  const char* details = nullptr;  // where it connects, what it reads
};

// The details of both display programs.
inline constexpr const char* DisplayDetails =
    "It connects to kestrane-sim's offset server: KESTRANE_SERVER=HOST:PORT, else Server= and Port= in the [Link] "
    "section of $XDG_CONFIG_HOME/kestrane/link.cfg (with KeyFile= for a locked server), else 127.0.0.1:8002; it "
    "waits for the simulator and reconnects when it comes back. The window's size, place and options are kept in "
    "$XDG_CONFIG_HOME/kestrane/ExtKestrane.cfg. With KESTRANE_DEBUG_OUTPUT set it traces its link on standard "
    "error.";

// The usage, the description and the options, as --help prints them.
QString HelpText(const ProgramText& text);

// Before the application object: the exit status when the program ends here
// (--help, --version); nothing when it goes on.
std::optional<int> AnswerHelpOrVersion(const QStringList& arguments, const ProgramText& text);

// After the application object took Qt's options: the usage on standard
// error and 2 for any argument left; nothing when there is none.
std::optional<int> RefuseUnknownArguments(const QStringList& arguments, const ProgramText& text);

// argv as a list, for the check before the application object exists.
QStringList ArgumentList(int argc, char** argv);

}  // namespace display
