// "Keys and Status": the accelerators and what each title word means.
#pragma once

#include <QIcon>
#include <QString>
#include <functional>

class QDialog;
class QWidget;

namespace display {

// `linkStatus` gives the link's line under the status texts, read again
// while the dialog is open.
QDialog* CreateKeysDialog(QWidget* parent, const QString& aboutLine, const QIcon& icon,
                          std::function<QString()> linkStatus);

}  // namespace display
