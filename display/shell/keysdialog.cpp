/*
 * Builds the keys-and-status dialog as one vertical layout: fixed texts under bold headings, a
 * link line read again every 250 ms, a radio row choosing the unit side, and an OK button. The
 * dialog is returned unshown for the caller to show. Its timer and widgets are children of the
 * dialog, so they go away with it.
 */
#include "display/shell/keysdialog.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

namespace display {

namespace {

// The dialog's static texts; a tab starts an indented line or separates a key
// from what it does.
constexpr const char* KeysFirst =
    "Alt-F\tShow/hide window frame\n"
    "\t(window cannot be moved/sized if frame is invisible)\n"
    "Alt-M\tShow/hide menu bar\n"
    "Alt-I\tReset window to initial size";
constexpr const char* KeysSecond =
    "Alt-W\tReset aspect ratio by changing window Width\n"
    "Alt-H\tReset aspect ratio by changing window Height\n"
    "Alt-S\tShow/hide clickable zones\n"
    "Alt-A\tAlways on top.";
// Every key the unit's face takes from the PC keyboard, both faces in one.
constexpr const char* UnitKeys =
    "A-Z, 0-9, / . -, Space\tTyped into the scratchpad (keypad 0-9 + - . / too)\n"
    "F1-F6, F7-F12\tLine select keys 1L-6L, 1R-6R\n"
    "Backspace\tCLR\n"
    "Delete\tDEL (Boeing)\n"
    "Page Up/Down\tPREV PAGE, NEXT PAGE (Boeing)\n"
    "Up/Down\tThe arrow keys (Airbus)\n"
    "Ctrl-V\tTypes the clipboard's text (the middle button: the selection)";
// Each status text becomes its own label, in this order.
constexpr const char* StatusTexts[] = {
    "No FSUIPC Connection\n"
    "\tExternal Kestrane cannot connect to FSUIPC.\n"
    "\tThis may be because the simulator is not running yet.",
    "Gauge not loaded\n"
    "\tExternal Kestrane is connected with FSUIPC but it cannot find\n"
    "\ta Data Collector Gauge (DCG). Please load an aircraft where\n"
    "\ta DCG is installed.",
    "Wrong Gauge Loaded\n"
    "\tExternal Kestrane found a DCG, but it is the wrong one\n"
    "\t(Boeing DCG with Airbus External Kestrane, or vice-versa)",
    "Operational\n"
    "\tEverything is OK, up and running...",
};

QLabel* StaticText(const char* text, QWidget* parent) {
  auto* label = new QLabel(QString::fromLatin1(text), parent);
  // Plain text format, so no text is read as rich text.
  label->setTextFormat(Qt::PlainText);
  return label;
}

QLabel* Heading(const char* text, QWidget* parent) {
  QLabel* label = StaticText(text, parent);
  QFont font = label->font();
  font.setBold(true);
  label->setFont(font);
  return label;
}

}  // namespace

QDialog* CreateKeysDialog(QWidget* parent, const QString& aboutLine, const QIcon& icon,
                          std::function<QString()> linkStatus, common::UnitSide side,
                          std::function<void(common::UnitSide)> chooseSide) {
  auto* dialog = new QDialog(parent);
  dialog->setWindowTitle(QStringLiteral("About External Kestrane"));
  dialog->setWindowIcon(icon);
  auto* layout = new QVBoxLayout(dialog);

  auto* top = new QGridLayout;
  auto* iconLabel = new QLabel(dialog);
  iconLabel->setPixmap(icon.pixmap(32, 32));
  top->addWidget(iconLabel, 0, 0);
  top->addWidget(new QLabel(aboutLine, dialog), 0, 1);
  // Column 1 takes the spare width, so the icon stays at its own size.
  top->setColumnStretch(1, 1);
  layout->addLayout(top);

  layout->addWidget(Heading("Useful Keys", dialog));
  layout->addWidget(StaticText(KeysFirst, dialog));
  layout->addWidget(StaticText(KeysSecond, dialog));
  layout->addWidget(Heading("Unit Keys", dialog));
  layout->addWidget(StaticText(UnitKeys, dialog));
  layout->addWidget(Heading("Status", dialog));
  for (const char* text : StatusTexts) layout->addWidget(StaticText(text, dialog));
  // A marker on the face says when the link is slow (round trip over
  // 200 ms) or stale (no good exchange for over a second).
  QLabel* link = StaticText("", dialog);
  // The object name lets code holding only the dialog find this label.
  link->setObjectName(QStringLiteral("linkStatus"));
  // The lambda keeps the label pointer and its own copy of linkStatus, so it does not depend on
  // this function's locals.
  auto refresh = [link, linkStatus] { link->setText(QStringLiteral("Link\n\t") + linkStatus()); };
  // The label is filled once now, so it is not empty before the first timeout.
  refresh();
  auto* timer = new QTimer(dialog);
  // With the dialog as context, the connection ends when the dialog is destroyed.
  QObject::connect(timer, &QTimer::timeout, dialog, refresh);
  timer->start(250);
  layout->addWidget(link);

  layout->addWidget(Heading("Side", dialog));
  layout->addWidget(
      StaticText("\tL is the first unit (the captain's), R the second of a two-unit cockpit;\n"
                 "\tthe route is shared, each side has its own page and scratchpad.",
                 dialog));
  auto* sides = new QHBoxLayout;
  for (common::UnitSide each : {common::UnitSide::L, common::UnitSide::R}) {
    auto* button = new QRadioButton(QString(QChar(common::SideLetter(each))), dialog);
    button->setObjectName(QStringLiteral("side") + QChar(common::SideLetter(each)));
    // The starting side is checked before the toggled connection exists, so opening the dialog
    // does not call chooseSide.
    button->setChecked(each == side);
    QObject::connect(button, &QRadioButton::toggled, dialog, [chooseSide, each](bool on) {
      // Switching sides fires toggled on both buttons. Only the newly checked one calls
      // chooseSide, so each pick is reported once.
      if (on) chooseSide(each);
    });
    sides->addWidget(button);
  }
  sides->addStretch(1);
  layout->addLayout(sides);

  auto* buttons = new QDialogButtonBox(dialog);
  QPushButton* ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
  ok->setDefault(true);
  // done(1) closes the dialog with result 1, the same value accept gives.
  QObject::connect(ok, &QPushButton::clicked, dialog, [dialog] { dialog->done(1); });
  layout->addWidget(buttons);
  return dialog;
}

}  // namespace display
