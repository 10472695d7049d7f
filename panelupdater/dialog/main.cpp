/*
 * Answers help and version requests from the raw arguments before any Qt object exists. It then
 * creates the QApplication, refuses unknown arguments and runs the single modal dialog until it
 * closes.
 */
#include <QApplication>

#include "display/shell/commandline.h"
#include "panelupdater/dialog/panelupdaterdialog.h"

namespace {

const display::ProgramText Text{
    "ExtKestrane_PanelUpdater",
    "Adds the Kestrane gauge to an aircraft's panel before a flight, in one dialog: choose the aircraft "
    "and the look of the display, and its panel.cfg gets the gauge (the first change keeps the original as "
    "panel.cfg.kestrane-backup). The simulator folder is FSXDir= in $XDG_CONFIG_HOME/kestrane/"
    "PanelUpdater.cfg, else the one kestrane-sim last recorded, or the one chosen in the dialog."};

}  // namespace

// The application: one modal dialog, then the end.
class CExtKestrane_PanelUpdaterApp {
 public:
  CExtKestrane_PanelUpdaterApp(int& argc, char** argv) : application_(argc, argv) {
    QApplication::setApplicationName("ExtKestrane_PanelUpdater");
  }
  int Run() {
    if (auto refused = display::RefuseUnknownArguments(QApplication::arguments(), Text)) return *refused;
    CExtKestrane_PanelUpdaterDlg dialog;
    // The dialog's result is ignored, so the program returns 0 however the dialog was closed.
    dialog.exec();
    return 0;
  }

 private:
  QApplication application_;
};

int main(int argc, char** argv) {
  if (auto answered = display::AnswerHelpOrVersion(display::ArgumentList(argc, argv), Text)) return *answered;
  CExtKestrane_PanelUpdaterApp app(argc, argv);
  return app.Run();
}
