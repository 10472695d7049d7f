// "Keys and Status": the accelerators and what each title word means.
#pragma once

#include <QIcon>
#include <QString>
#include <functional>

#include "common/unitside.h"

class QDialog;
class QWidget;

namespace display {

// `linkStatus` gives the link's line under the status texts, read again
// while the dialog is open; `chooseSide` takes the unit picked in its Side
// row, which starts on `side`.
QDialog* CreateKeysDialog(QWidget* parent, const QString& aboutLine, const QIcon& icon,
                          std::function<QString()> linkStatus, common::UnitSide side,
                          std::function<void(common::UnitSide)> chooseSide);

}  // namespace display
