// "Keys and Status": the accelerators and what each title word means.
#pragma once

#include <QIcon>
#include <QString>

class QDialog;
class QWidget;

namespace display {

QDialog* CreateKeysDialog(QWidget* parent, const QString& aboutLine, const QIcon& icon);

}  // namespace display
