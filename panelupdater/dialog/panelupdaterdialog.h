// The panel updater's one dialog: simulator folder, the three aircraft lists,
// the look of the gauge and the button that adds it. The work is done by
// panelupdater/core; this class only drives the controls.
#pragma once

#include <QDialog>
#include <QMessageBox>
#include <memory>
#include <optional>
#include <string>

#include "panelupdater/core/aircraftentry.h"
#include "panelupdater/core/backgroundscan.h"
#include "panelupdater/core/simulatorfolder.h"

class QComboBox;
class QLineEdit;
class QPushButton;

class CExtKestrane_PanelUpdaterDlg : public QDialog {
  Q_OBJECT

 public:
  explicit CExtKestrane_PanelUpdaterDlg(QWidget* parent = nullptr);
  ~CExtKestrane_PanelUpdaterDlg() override;

  // Control identifiers, as object names, so a user's tools and the tests
  // can find each control.
  static constexpr const char* FolderEdit = "1000";
  static constexpr const char* ChangeButton = "1001";
  static constexpr const char* ManufacturerList = "1002";
  static constexpr const char* ModelList = "1003";
  static constexpr const char* VariationList = "1004";
  static constexpr const char* StatusLine = "1005";
  static constexpr const char* LookList = "1008";
  static constexpr const char* AddButton = "1010";

 signals:
  // Emitted after a scan's result is in the lists.
  void ScanFinished();

 protected:
  // The folder browser; nothing when the user cancels.
  virtual std::optional<QString> AskForFolder(const QString& title);
  virtual void ShowMessage(QMessageBox::Icon icon, const QString& caption, const QString& text);

 private:
  void BuildControls();
  void OnInitDialog();
  void OnChangeFolder();
  void OnAddGauge();
  void StartScan(const std::string& folder);
  void OnScanDone(uint64_t scan, std::shared_ptr<const panelupdater::AircraftList> list);
  void RefillModels();
  void RefillVariations();

  const panelupdater::SimulatorProfile& simulator_ = panelupdater::Fsx;
  std::string settingsFile_;
  // Replaced whole when a scan ends; empty while one runs.
  std::shared_ptr<const panelupdater::AircraftList> aircraft_;
  panelupdater::BackgroundScan scan_;
  uint64_t currentScan_ = 0;

  QLineEdit* folderEdit_ = nullptr;
  QComboBox* manufacturers_ = nullptr;
  QComboBox* models_ = nullptr;
  QComboBox* variations_ = nullptr;
  QLineEdit* status_ = nullptr;
  QComboBox* look_ = nullptr;
};
