// KestraneBoeing: the Boeing CDU in a window of its own.
#include <QApplication>

#include "display/boeing/extfmc.h"
#include "display/shell/commandline.h"
#include "display/shell/panelmessage.h"
#include "display/shell/quitsignals.h"
#include "display/shell/trace.h"

namespace {

// The program's name, its one-line description and its details, shared by the help and by the
// refusal of unknown arguments.
const display::ProgramText Text{
    "KestraneBoeing",
    "The Boeing CDU of the Kestrane flight management computer in a window of its own: click its keys or type "
    "on the PC keyboard.",
    display::DisplayDetails};

}  // namespace

int main(int argc, char** argv) {
  // Help and version are answered from the raw arguments before any QApplication exists, and their
  // exit code is returned.
  if (auto answered = display::AnswerHelpOrVersion(display::ArgumentList(argc, argv), Text)) return *answered;
  // Off unless the user asked for the debug output.
  display::SetTraceOn(qEnvironmentVariableIsSet("KESTRANE_DEBUG_OUTPUT"));
  // Tracing is switched on before the application is built, so all later steps can trace.
  QApplication app(argc, argv);
  QApplication::setApplicationName("KestraneBoeing");
  // Arguments are checked only once Qt has the command line; any argument not recognised ends the
  // program with the returned code.
  if (auto refused = display::RefuseUnknownArguments(QApplication::arguments(), Text)) return *refused;
  display::CloseWindowsOnQuitSignals();
  boeing::ExtFMC face;
  // If the window cannot be created, the program exits with 0 and never enters the event loop.
  if (!face.Create(boeing::ExtFMC::WindowClassName, boeing::ExtFMC::TitleBase, display::command::AlwaysOnTop)) return 0;
  return QApplication::exec();
}
