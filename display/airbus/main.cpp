// KestraneAirbus: the Airbus MCDU in a window of its own.
#include <QApplication>

#include "display/airbus/extfmc.h"
#include "display/shell/panelmessage.h"
#include "display/shell/quitsignals.h"
#include "display/shell/trace.h"

int main(int argc, char** argv) {
  // Off unless the user asked for the debug output.
  display::SetTraceOn(qEnvironmentVariableIsSet("KESTRANE_DEBUG_OUTPUT"));
  QApplication app(argc, argv);
  QApplication::setApplicationName("KestraneAirbus");
  display::CloseWindowsOnQuitSignals();
  airbus::ExtFMC face;
  if (!face.Create(airbus::ExtFMC::WindowClassName, airbus::ExtFMC::TitleBase, display::command::AlwaysOnTop)) return 0;
  return QApplication::exec();
}
