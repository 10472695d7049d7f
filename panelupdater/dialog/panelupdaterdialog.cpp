/*
 * Drives the updater's one dialog with Qt widgets. The constructor places fixed-size controls and
 * wires their signals; OnInitDialog then finds the simulator folder and starts a background scan
 * of its aircraft library. Each scan result returns through the event loop tagged with a scan
 * number, so only the latest is used. The result fills the manufacturer list, whose changes refill
 * models and then variations. Aircraft texts are kept as raw bytes in each item's data and decoded
 * only for display, so lookups use exactly the bytes that were read.
 */
#include "panelupdater/dialog/panelupdaterdialog.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStringDecoder>
#include <cerrno>
#include <cstring>

#include "panelupdater/core/aircraftchoices.h"
#include "panelupdater/core/gaugeinsertion.h"

using panelupdater::AircraftList;

namespace {

// The files are Windows ANSI text, some are UTF-8: show either, keep the bytes.
QString ShownText(const std::string& bytes) {
  // Tries UTF-8 first. Any invalid sequence makes the whole text show as Latin-1, which maps each
  // byte to one character.
  QStringDecoder utf8(QStringDecoder::Utf8);
  QString text = utf8(QByteArray::fromStdString(bytes));
  return utf8.hasError() ? QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size())) : text;
}

std::string SelectedBytes(const QComboBox* list) {
  // An empty or unselected list has index -1, and gives an empty text instead of reading item
  // data.
  if (list->currentIndex() < 0) return {};
  return list->currentData().toByteArray().toStdString();
}

void Fill(QComboBox* list, const std::vector<std::string>& items) {
  // Signals are blocked so that clearing and refilling do not start the refill chain; callers
  // refill the dependent lists themselves.
  QSignalBlocker quiet(list);
  list->clear();
  // The shown text may be decoded, but the item data keeps the original bytes that SelectedBytes
  // returns.
  for (const std::string& item : items) list->addItem(ShownText(item), QByteArray::fromStdString(item));
  // Selects the first item, or nothing when the list is empty.
  list->setCurrentIndex(items.empty() ? -1 : 0);
}

// Draws the window icon at run time: a dark rounded square with one bold letter centred on it.
QIcon DialogIcon() {
  QPixmap picture(32, 32);
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setBrush(QColor(0x20, 0x30, 0x48));
  painter.setPen(Qt::NoPen);
  painter.drawRoundedRect(1, 1, 30, 30, 6, 6);
  painter.setPen(QColor(0x6E, 0xFF, 0x6E));
  QFont font = painter.font();
  font.setBold(true);
  font.setPixelSize(20);
  painter.setFont(font);
  painter.drawText(QRect(0, 0, 32, 32), Qt::AlignCenter, "K");
  return QIcon(picture);
}

}  // namespace

CExtKestrane_PanelUpdaterDlg::CExtKestrane_PanelUpdaterDlg(QWidget* parent)
    : QDialog(parent), aircraft_(std::make_shared<AircraftList>()) {
  BuildControls();
  // Must come after BuildControls, because it writes into the field and lists that BuildControls
  // creates.
  OnInitDialog();
}

// Stops the worker in the destructor body, before any member is torn down, so no scan result is
// handed over during destruction.
CExtKestrane_PanelUpdaterDlg::~CExtKestrane_PanelUpdaterDlg() { scan_.Stop(); }

void CExtKestrane_PanelUpdaterDlg::BuildControls() {
  setWindowTitle("External Kestrane Panel Updater");
  setFont(QFont("MS Shell Dlg", 8));

  // Dialog units: a quarter of the font's average character width across,
  // an eighth of its height down, as the layout was drawn in them.
  QFontMetrics metrics(font());
  // The width of the 52 letters gives the average character width, and a quarter of that is one
  // unit. A 260-pixel alphabet gives 1.25 pixels per unit, so x=54 lands on pixel 68 (67.5
  // rounded).
  const double unitX = metrics.horizontalAdvance("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz") / 52.0 / 4.0;
  // A 16-pixel line height gives 2 pixels per vertical unit.
  const double unitY = metrics.height() / 8.0;
  auto place = [&](QWidget* widget, int x, int y, int w, int h) {
    widget->setGeometry(qRound(x * unitX), qRound(y * unitY), qRound(w * unitX), qRound(h * unitY));
  };
  auto label = [&](const char* text, int x, int y, int w, int h) {
    auto* widget = new QLabel(text, this);
    place(widget, x, y, w, h);
    return widget;
  };
  // A closed drop-down list is one line high whatever its dropped size.
  auto dropDown = [&](const char* name, int x, int y, int w) {
    auto* list = new QComboBox(this);
    list->setObjectName(name);
    place(list, x, y, w, 14);
    return list;
  };

  place(new QGroupBox("Flight Sim Configuration", this), 7, 7, 275, 44);
  label("Location", 18, 25, 28, 8);
  folderEdit_ = new QLineEdit(this);
  folderEdit_->setObjectName(FolderEdit);
  folderEdit_->setReadOnly(true);  // only "Change..." sets the folder
  place(folderEdit_, 54, 23, 164, 14);
  auto* change = new QPushButton("Change...", this);
  change->setObjectName(ChangeButton);
  // With auto-default off, Enter does not press this button just because it has focus.
  change->setAutoDefault(false);
  place(change, 222, 23, 50, 14);

  place(new QGroupBox("Aircraft Library", this), 7, 52, 275, 75);
  label("Manufacturer", 18, 69, 44, 8);
  manufacturers_ = dropDown(ManufacturerList, 92, 66, 180);
  label("Model", 18, 84, 20, 8);
  models_ = dropDown(ModelList, 92, 81, 180);
  label("Variation", 18, 98, 29, 8);
  variations_ = dropDown(VariationList, 92, 96, 180);
  status_ = new QLineEdit(this);
  status_->setObjectName(StatusLine);
  status_->setReadOnly(true);
  status_->setAlignment(Qt::AlignCenter);
  status_->setFrame(false);
  QPalette statusColours = status_->palette();  // a read-only edit shows the dialog's colour
  statusColours.setColor(QPalette::Base, statusColours.color(QPalette::Window));
  status_->setPalette(statusColours);
  place(status_, 18, 112, 252, 12);

  place(new QGroupBox("Kestrane Addition to Panel", this), 7, 129, 275, 107);
  QLabel* about = label(
      "This software adds the Kestrane Data Collector Gauge (DCG) in charge of collecting data for the "
      "external Kestrane. Please select the look-and-fell that corresponds to the External Kestrane you are "
      "using and press the button to proceed.",
      14, 146, 260, 34);
  about->setWordWrap(true);
  about->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  label("Look-and-Feel :", 18, 188, 51, 8);
  look_ = dropDown(LookList, 79, 185, 66);
  look_->addItems({"Airbus", "Boeing 737"});  // already in sorted order
  auto* add = new QPushButton("Add Kestrane DCG to Panel", this);
  add->setObjectName(AddButton);
  add->setAutoDefault(false);
  place(add, 72, 212, 145, 14);
  auto* close = new QPushButton("Close", this);
  close->setAutoDefault(false);
  place(close, 225, 242, 57, 16);

  // The size is fixed in the same units, so the absolutely placed controls always fit.
  setFixedSize(qRound(289 * unitX), qRound(265 * unitY));
  setWindowIcon(DialogIcon());

  connect(change, &QPushButton::clicked, this, &CExtKestrane_PanelUpdaterDlg::OnChangeFolder);
  // Models are refilled first because the variation list depends on the newly selected model; Fill
  // blocks the models list's own signal.
  connect(manufacturers_, &QComboBox::currentIndexChanged, this, [this] {
    RefillModels();
    RefillVariations();
  });
  connect(models_, &QComboBox::currentIndexChanged, this, &CExtKestrane_PanelUpdaterDlg::RefillVariations);
  connect(add, &QPushButton::clicked, this, &CExtKestrane_PanelUpdaterDlg::OnAddGauge);
  connect(close, &QPushButton::clicked, this, &QDialog::reject);
}

void CExtKestrane_PanelUpdaterDlg::OnInitDialog() {
  settingsFile_ = panelupdater::SettingsFilePath();
  // The version is written at every start and its result is ignored; the folder is read afterwards
  // either way.
  panelupdater::WriteLastUsedVersion(settingsFile_, simulator_);
  std::string folder = panelupdater::FindSimulatorFolder(settingsFile_, simulator_);
  folderEdit_->setText(QString::fromStdString(folder));
  // An empty folder starts no scan, so the lists stay as they are.
  StartScan(folder);
  // Selects the second look as the default.
  look_->setCurrentIndex(1);
}

void CExtKestrane_PanelUpdaterDlg::OnChangeFolder() {
  std::optional<QString> chosen = AskForFolder(QString::fromStdString(panelupdater::BrowseTitle(simulator_)));
  if (!chosen) return;
  std::string folder = chosen->toStdString();
  // The folder is checked before it is shown or saved; a folder without the executable leaves
  // everything unchanged.
  if (!panelupdater::HoldsSimulator(folder, simulator_)) {
    ShowMessage(QMessageBox::Critical, "Folder Error",
                QString::fromStdString(panelupdater::FolderErrorText(simulator_)));
    return;
  }
  folderEdit_->setText(*chosen);
  if (panelupdater::SaveSimulatorFolder(settingsFile_, simulator_, folder)) {
    // The saved entry is read back, so the field and the scan both use the trimmed text that was
    // stored.
    folder = panelupdater::FindSimulatorFolder(settingsFile_, simulator_);
    folderEdit_->setText(QString::fromStdString(folder));
  } else {
    // Still use the folder now; the user learns it will not be remembered.
    ShowMessage(QMessageBox::Warning, "Settings Error",
                QString("The folder could not be saved in %1:\n%2")
                    .arg(QString::fromStdString(settingsFile_), QString::fromLocal8Bit(std::strerror(errno))));
  }
  // The scan runs whether or not the folder was saved.
  StartScan(folder);
}

void CExtKestrane_PanelUpdaterDlg::StartScan(const std::string& folder) {
  if (folder.empty()) return;
  // The lists are emptied and disabled during the scan, with signals blocked so the clears trigger
  // no refill against the old data.
  for (QComboBox* list : {manufacturers_, models_, variations_}) {
    QSignalBlocker quiet(list);
    list->clear();
    list->setEnabled(false);
  }
  // With a fresh empty list, an add pressed during the scan finds no aircraft.
  aircraft_ = std::make_shared<AircraftList>();
  status_->setText("Reading aircraft library...");
  // The result comes back through the event loop; one from a replaced scan
  // is dropped there.
  currentScan_ = scan_.Start(folder, [this](uint64_t scan, std::shared_ptr<const AircraftList> list) {
    // This runs on the worker thread. The queued call moves OnScanDone to the dialog's thread, and
    // with this as the context object, Qt drops the call if the dialog is gone.
    QMetaObject::invokeMethod(
        this, [this, scan, list = std::move(list)]() mutable { OnScanDone(scan, std::move(list)); },
        Qt::QueuedConnection);
  });
}

void CExtKestrane_PanelUpdaterDlg::OnScanDone(uint64_t scan, std::shared_ptr<const AircraftList> list) {
  // Ignores any result that is not from the latest Start; for example, scan 1 ending after scan 2
  // began.
  if (scan != currentScan_) return;
  aircraft_ = std::move(list);
  // Fill blocks the manufacturer list's signal, so the models and variations are refilled
  // explicitly below.
  Fill(manufacturers_, panelupdater::Manufacturers(*aircraft_));
  status_->clear();
  manufacturers_->setEnabled(true);
  RefillModels();
  RefillVariations();
  // Emitted only once all three lists hold the new data.
  emit ScanFinished();
}

void CExtKestrane_PanelUpdaterDlg::RefillModels() {
  // Enabled again here because StartScan disabled it.
  models_->setEnabled(true);
  Fill(models_, panelupdater::Models(*aircraft_, SelectedBytes(manufacturers_)));
}

void CExtKestrane_PanelUpdaterDlg::RefillVariations() {
  variations_->setEnabled(true);
  Fill(variations_, panelupdater::Variations(*aircraft_, SelectedBytes(manufacturers_), SelectedBytes(models_)));
}

void CExtKestrane_PanelUpdaterDlg::OnAddGauge() {
  // During a scan the list is empty, so nothing can be chosen yet.
  const panelupdater::AircraftEntry* aircraft = panelupdater::FindAircraft(
      *aircraft_, SelectedBytes(manufacturers_), SelectedBytes(models_), SelectedBytes(variations_));
  if (aircraft == nullptr) {
    ShowMessage(QMessageBox::NoIcon, QString(), "Please select an aircraft.");
    return;
  }
  // Index 0 and index 1 give the two looks; -1, meaning no selection, gives None.
  panelupdater::GaugeLook look = look_->currentIndex() == 0   ? panelupdater::GaugeLook::Airbus
                                 : look_->currentIndex() == 1 ? panelupdater::GaugeLook::Boeing737
                                                              : panelupdater::GaugeLook::None;
  // InsertGauge returns the report as bytes, which are decoded only for showing.
  std::string report = panelupdater::InsertGauge(aircraft->panelFile, look);
  ShowMessage(QMessageBox::Information, "Report", ShownText(report));
}

std::optional<QString> CExtKestrane_PanelUpdaterDlg::AskForFolder(const QString& title) {
  // Read-only: a folder browser for picking, without a new-folder button.
  QString folder = QFileDialog::getExistingDirectory(this, title, folderEdit_->text(),
                                                     QFileDialog::ShowDirsOnly | QFileDialog::ReadOnly);
  // Cancel returns an empty path, which is treated as no choice.
  if (folder.isEmpty()) return std::nullopt;
  return folder;
}

void CExtKestrane_PanelUpdaterDlg::ShowMessage(QMessageBox::Icon icon, const QString& caption, const QString& text) {
  // No caption: the program's name, as a plain message box shows it.
  QMessageBox box(icon, caption.isEmpty() ? QCoreApplication::applicationName() : caption, text, QMessageBox::Ok, this);
  box.exec();
}
