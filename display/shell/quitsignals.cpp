/*
 * A socket notifier on the quit signal descriptor, owned by the application object, runs the
 * action from the event loop on the main thread.
 */
#include "display/shell/quitsignals.h"

#include <QApplication>
#include <QCoreApplication>
#include <QSocketNotifier>

#include "common/quitsignal.h"

namespace display {

void OnQuitSignals(void (*action)()) {
  static bool watched = false;
  // Only the first call that finds a descriptor installs a watch, and later calls do nothing. A
  // negative descriptor leaves the way open for another try.
  if (watched) return;
  const int descriptor = common::QuitSignalDescriptor();
  if (descriptor < 0) return;
  watched = true;
  auto* notifier = new QSocketNotifier(descriptor, QSocketNotifier::Read, QCoreApplication::instance());
  QObject::connect(notifier, &QSocketNotifier::activated, [action] {
    common::TakeQuitSignal();
    action();
  });
}

void CloseWindowsOnQuitSignals() {
  OnQuitSignals([] { QApplication::closeAllWindows(); });
}

}  // namespace display
