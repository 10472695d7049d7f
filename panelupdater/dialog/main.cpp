#include <QApplication>

#include "panelupdater/dialog/panelupdaterdialog.h"

// The application: one modal dialog, then the end.
class CExtKestrane_PanelUpdaterApp {
 public:
  CExtKestrane_PanelUpdaterApp(int& argc, char** argv) : application_(argc, argv) {
    QApplication::setApplicationName("ExtKestrane_PanelUpdater");
  }
  int Run() {
    CExtKestrane_PanelUpdaterDlg dialog;
    dialog.exec();
    return 0;
  }

 private:
  QApplication application_;
};

int main(int argc, char** argv) {
  CExtKestrane_PanelUpdaterApp app(argc, argv);
  return app.Run();
}
