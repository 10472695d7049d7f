// The dialog offscreen, on fixture simulator folders, as a user drives it.
#include "panelupdater/dialog/panelupdaterdialog.h"

#include <QApplication>
#include <QComboBox>
#include <QEventLoop>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <cstdlib>
#include <deque>

#include <gtest/gtest.h>

#include "common/testing/simroot.h"
#include "panelupdater/core/gaugeinsertion.h"
#include "panelupdater/tests/simfixture.h"
#include "platform/winapi/registry.h"

namespace panelupdater {
namespace {

using common::testing::ReadFileBytes;
using common::testing::SimRoot;
using testing::FltSim;

// One recorded prompt: the text, icon and caption ShowMessage got, or for a folder browse the
// title with NoIcon and caption "browse", so browses and messages share one ordered list.
struct Message {
  QMessageBox::Icon icon;
  QString caption;
  QString text;
};

// The dialog with the folder browser and the message boxes scripted.
class ScriptedDialog : public CExtKestrane_PanelUpdaterDlg {
 public:
  // Answers handed out front first, one per browse; nullopt stands for a cancelled browse, and an
  // empty deque also answers nullopt.
  std::deque<std::optional<QString>> folders;
  // Indexes count browses too: in the folder test a cancelled browse is 0, the refused browse 1
  // and its error 2.
  std::vector<Message> messages;

  // Looks the child up by object name; the helpers below dereference the result, so each id must
  // name a child of that type.
  template <typename T>
  T* Control(const char* id) {
    return findChild<T*>(id);
  }
  QStringList Items(const char* id) {
    QStringList items;
    auto* list = Control<QComboBox>(id);
    for (int i = 0; i < list->count(); ++i) items << list->itemText(i);
    return items;
  }
  void Click(const char* id) { Control<QPushButton>(id)->click(); }
  // findText gives -1 for a text not in the list, and setCurrentIndex(-1) leaves the box with no
  // selection.
  void Select(const char* id, const QString& text) {
    auto* list = Control<QComboBox>(id);
    list->setCurrentIndex(list->findText(text));
  }
  // Runs a local event loop so queued scan results reach the dialog; true only when ScanFinished
  // comes before the timeout.
  bool WaitForScan() {
    QEventLoop loop;
    // Exit code 1 makes a scan that never finishes fail the test after 60 s instead of hanging it.
    QTimer::singleShot(60000, &loop, [&] { loop.exit(1); });
    // Only a ScanFinished emitted while this loop runs counts; one emitted before the call is
    // missed and the wait ends at the timeout.
    connect(this, &CExtKestrane_PanelUpdaterDlg::ScanFinished, &loop, [&] { loop.exit(0); });
    return loop.exec() == 0;
  }

 protected:
  std::optional<QString> AskForFolder(const QString& title) override {
    messages.push_back({QMessageBox::NoIcon, "browse", title});
    std::optional<QString> next = folders.empty() ? std::nullopt : folders.front();
    if (!folders.empty()) folders.pop_front();
    return next;
  }
  // Records instead of showing a modal box, so no user has to close anything.
  void ShowMessage(QMessageBox::Icon icon, const QString& caption, const QString& text) override {
    messages.push_back({icon, caption, text});
  }
};

class PanelUpdaterDialog : public ::testing::Test {
 protected:
  // XDG_CONFIG_HOME is set before any dialog is built, so the settings it reads and writes stay
  // inside sim_.
  void SetUp() override {
    ::setenv("XDG_CONFIG_HOME", sim_.File("config").c_str(), 1);
    // Two fltsim sections in one aircraft give Kestrane/Trainer two variations, Blue and Red; the
    // Glider adds a second manufacturer.
    sim_.Aircraft("Trainer", FltSim(0, "Kestrane", "Trainer", "Blue") + FltSim(1, "Kestrane", "Trainer", "Red"));
    // panel_ keeps the path of the Trainer's panel, copied from testdata, so the test can read it
    // back after Add.
    panel_ = sim_.Panel("Trainer/panel",
                        ReadFileBytes(common::testing::SourcePath("panelupdater/tests/testdata/panel.cfg")));
    sim_.Aircraft("Glider", FltSim(0, "ASK", "21", "Club"));
    sim_.Panel("Glider/panel", "[Window00]\ngauge00=a!b\ngauge01=a!c\n");
  }
  void TearDown() override { ::unsetenv("XDG_CONFIG_HOME"); }
  std::string settings() const { return sim_.File("config/kestrane/PanelUpdater.cfg"); }

  SimRoot sim_;
  std::string panel_;
};

using Id = CExtKestrane_PanelUpdaterDlg;

// Only the registry names the folder here; no settings file exists beforehand.
TEST_F(PanelUpdaterDialog, FindsTheSimulatorInTheRegistryListsAndAdds) {
  ASSERT_TRUE(winapi::WriteRegistryString(Fsx.registryKey, Fsx.registryValue, sim_.Path().string()));
  ScriptedDialog dialog;
  EXPECT_EQ(dialog.windowTitle(), "External Kestrane Panel Updater");
  EXPECT_EQ(dialog.Control<QLineEdit>(Id::FolderEdit)->text().toStdString(), sim_.Path().string());
  // A folder found through the registry writes only LastUsedVer, with "\n" line ends, and no
  // FSXDir.
  EXPECT_EQ(ReadFileBytes(settings()), "[GENERAL]\nLastUsedVer=FSX\n");
  EXPECT_EQ(dialog.Items(Id::LookList), (QStringList{"Airbus", "Boeing 737"}));
  EXPECT_EQ(dialog.Control<QComboBox>(Id::LookList)->currentText(), "Boeing 737");

  // Scanning: lists empty and disabled, the status shown, "Add" finds nothing.
  EXPECT_EQ(dialog.Control<QLineEdit>(Id::StatusLine)->text(), "Reading aircraft library...");
  for (const char* id : {Id::ManufacturerList, Id::ModelList, Id::VariationList}) {
    EXPECT_FALSE(dialog.Control<QComboBox>(id)->isEnabled()) << id;
  }
  // While the lists are still empty, Add refuses with a plain NoIcon message rather than an error.
  dialog.Click(Id::AddButton);
  ASSERT_EQ(dialog.messages.size(), 1u);
  EXPECT_EQ(dialog.messages[0].text, "Please select an aircraft.");
  EXPECT_EQ(dialog.messages[0].icon, QMessageBox::NoIcon);

  ASSERT_TRUE(dialog.WaitForScan());
  EXPECT_EQ(dialog.Control<QLineEdit>(Id::StatusLine)->text(), "");
  for (const char* id : {Id::ManufacturerList, Id::ModelList, Id::VariationList}) {
    EXPECT_TRUE(dialog.Control<QComboBox>(id)->isEnabled()) << id;
  }
  // The manufacturers come sorted and the first is taken, so ASK fills the model and variation
  // lists with 21 and Club.
  EXPECT_EQ(dialog.Items(Id::ManufacturerList), (QStringList{"ASK", "Kestrane"}));
  EXPECT_EQ(dialog.Items(Id::ModelList), (QStringList{"21"}));
  EXPECT_EQ(dialog.Items(Id::VariationList), (QStringList{"Club"}));

  // Choosing a manufacturer refills both dependent lists: Kestrane has one model and two
  // variations.
  dialog.Select(Id::ManufacturerList, "Kestrane");
  EXPECT_EQ(dialog.Items(Id::ModelList), (QStringList{"Trainer"}));
  EXPECT_EQ(dialog.Items(Id::VariationList), (QStringList{"Blue", "Red"}));
  dialog.Select(Id::VariationList, "Red");
  // With "Boeing 737" chosen, Add writes the B737 gauge line ending in "\r\n" into the panel and
  // leaves a backup beside it.
  dialog.Click(Id::AddButton);
  ASSERT_EQ(dialog.messages.size(), 2u);
  EXPECT_EQ(dialog.messages[1].caption, "Report");
  EXPECT_EQ(dialog.messages[1].icon, QMessageBox::Information);
  EXPECT_EQ(dialog.messages[1].text,
            "Kestrane Data collector gauge:\n- Correctly added to the 2D Panel.\n"
            "- Correctly added to the 3D Panel (virtual cockpit)");
  EXPECT_NE(ReadFileBytes(panel_).find("Gauge08=KestraneData!B737 DCG, 0, 0, 1, 1\r\n"), std::string::npos);
  EXPECT_TRUE(std::filesystem::exists(BackupPath(panel_)));
}

TEST_F(PanelUpdaterDialog, ChangeRefusesAFolderWithoutTheSimulator) {
  // The settings file names the folder, and the registry names a path that never exists, so the
  // folder shown can only have come from the settings.
  sim_.Write("config/kestrane/PanelUpdater.cfg", "[GENERAL]\r\nFSXDir=" + sim_.Path().string() + "\r\n");
  ASSERT_TRUE(winapi::WriteRegistryString(Fsx.registryKey, Fsx.registryValue, "/registry/not/read"));
  SimRoot other;
  other.Aircraft("Only", FltSim(0, "Other", "O", "One"));
  other.Panel("Only/panel", "[Window00]\n");
  // A folder holding only a readme, with no fsx.exe.
  sim_.Write("empty/readme.txt", "");

  ScriptedDialog dialog;
  ASSERT_TRUE(dialog.WaitForScan());
  EXPECT_EQ(dialog.Control<QLineEdit>(Id::FolderEdit)->text().toStdString(), sim_.Path().string());
  std::string before = ReadFileBytes(settings());

  // Three browse answers, one per Change: cancelled, a folder without the executable, and the
  // other root with a trailing slash.
  dialog.folders = {std::nullopt, QString::fromStdString(sim_.File("empty")),
                    QString::fromStdString(other.Path().string() + "/")};
  // A cancel leaves only its browse record; the refused browse adds its own record and then the
  // error.
  dialog.Click(Id::ChangeButton);  // cancelled
  dialog.Click(Id::ChangeButton);  // refused
  ASSERT_EQ(dialog.messages.size(), 3u);
  EXPECT_EQ(dialog.messages[0].text, "Select FSX installation folder");
  EXPECT_EQ(dialog.messages[2].caption, "Folder Error");
  EXPECT_EQ(dialog.messages[2].icon, QMessageBox::Critical);
  EXPECT_EQ(dialog.messages[2].text,
            "The 'fsx.exe' file could not be found in this folder.\nIt may be the wrong folder.");
  // A refused folder changes nothing: the folder shown, the settings bytes and the lists all stay
  // as before.
  EXPECT_EQ(dialog.Control<QLineEdit>(Id::FolderEdit)->text().toStdString(), sim_.Path().string());
  EXPECT_EQ(ReadFileBytes(settings()), before);
  EXPECT_EQ(dialog.Items(Id::ManufacturerList), (QStringList{"ASK", "Kestrane"}));

  dialog.Click(Id::ChangeButton);  // accepted: saved, found again, scanned
  EXPECT_EQ(dialog.Control<QLineEdit>(Id::FolderEdit)->text().toStdString(), other.Path().string());
  // Accepting rewrites the settings keeping their "\r\n" ends, replaces FSXDir with the path
  // stripped of its slash and appends LastUsedVer.
  EXPECT_EQ(ReadFileBytes(settings()), "[GENERAL]\r\nFSXDir=" + other.Path().string() + "\r\nLastUsedVer=FSX\r\n");
  ASSERT_TRUE(dialog.WaitForScan());
  EXPECT_EQ(dialog.Items(Id::ManufacturerList), (QStringList{"Other"}));
}

// A scan started while one runs: only the newest result reaches the lists.
TEST_F(PanelUpdaterDialog, AScanStartedDuringAScanWins) {
  // The settings name sim_, so the dialog starts scanning sim_ as soon as it is built.
  sim_.Write("config/kestrane/PanelUpdater.cfg", "[GENERAL]\nFSXDir=" + sim_.Path().string() + "\n");
  SimRoot other;
  other.Aircraft("Only", FltSim(0, "Other", "O", "One"));
  other.Panel("Only/panel", "[Window00]\n");
  ScriptedDialog dialog;
  dialog.folders = {QString::fromStdString(other.Path().string())};
  // Change is clicked while the first scan still runs; the single wait must end with the second
  // scan's lists.
  dialog.Click(Id::ChangeButton);  // before the first scan's result was taken in
  ASSERT_TRUE(dialog.WaitForScan());
  EXPECT_EQ(dialog.Items(Id::ManufacturerList), (QStringList{"Other"}));
  // Delivers anything still queued; the lists staying "Other" shows the first scan's result did
  // not overwrite the second.
  QApplication::processEvents();  // a stale result, if one was queued, is dropped
  EXPECT_EQ(dialog.Items(Id::ManufacturerList), (QStringList{"Other"}));
}

}  // namespace
}  // namespace panelupdater

// The 0 keeps an existing QT_QPA_PLATFORM; QApplication is built before gtest so it takes Qt's own
// options out of argv first.
int main(int argc, char** argv) {
  ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication application(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
