/*
 * Inserts the gauge line into the 2D and virtual cockpit sections of a panel file and builds a
 * text report. InsertGauge checks whether each section exists through its Gauge01 key. AddTo then
 * either reports the section as absent, finds the gauge already there, or writes the gauge into
 * the first free GaugeNN key. A backup copy of the panel file is made before the first write.
 */
#include "panelupdater/core/gaugeinsertion.h"

#include <sys/stat.h>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>

#include "panelupdater/core/profilekeys.h"
#include "platform/winapi/atomicfile.h"
#include "platform/winapi/profile.h"

namespace panelupdater {

namespace {

struct PanelKind {
  const char* section;
  const char* missing;
  const char* present;
  const char* added;
  const char* failed;  // followed by the system's reason
};

// The 2D messages end in newlines and the virtual cockpit ones do not; AddTo copies that choice
// onto the failure text.
constexpr PanelKind k2dPanel{"Window00", "- Not added in 2D Panel (does not exist for this aircraft)\n",
                             "- Already present in the 2D panel of this aircraft.\n",
                             "- Correctly added to the 2D Panel.\n", "- Could not be added to the 2D Panel: "};
constexpr PanelKind VirtualCockpit{
    "VCockpit01", "- Not added to the 3D Panel because it is not defined for this aircraft.",
    "- Already present in the 3D panel (VC) of this aircraft.", "- Correctly added to the 3D Panel (virtual cockpit)",
    "- Could not be added to the 3D Panel (virtual cockpit): "};

constexpr const char* ModuleName = "KestraneData";

std::string GaugeKey(int number) {
  char key[16];
  std::snprintf(key, sizeof key, "Gauge%02d", number);
  return key;
}

// Copies the original once, so the user can always go back to it.
bool KeepBackup(const std::string& panelFile) {
  std::string backup = BackupPath(panelFile);
  struct stat info {};
  // Any existing entry at the backup path counts, so the first copy is never overwritten.
  if (::lstat(backup.c_str(), &info) == 0) return true;
  std::optional<std::string> original = winapi::ReadWholeFile(panelFile);
  // Fails when the panel file cannot be read or the copy cannot be written.
  return original && winapi::WriteFileAtomically(backup, *original);
}

std::string AddTo(const PanelKind& panel, const std::string& panelFile, const std::string& line, bool exists) {
  if (!exists) return panel.missing;
  // Only keys before the first gap are looked at; the gap is where the gauge goes.
  for (int number = 0;; ++number) {
    std::string key = GaugeKey(number);
    std::optional<std::string> value = ReadKey(panelFile, panel.section, key);
    // rfind at position 0 is a prefix test on the module name.
    if (value && value->rfind(ModuleName, 0) == 0) return panel.present;
    if (value) continue;
    if (!KeepBackup(panelFile) ||
        !winapi::WritePrivateProfileStringA(panel.section, key.c_str(), line.c_str(), panelFile.c_str())) {
      // The reason comes from errno after whichever step failed.
      std::string reason = std::strerror(errno);
      bool endsLine = std::string(panel.missing).back() == '\n';
      return panel.failed + reason + (endsLine ? "\n" : "");
    }
    return panel.added;
  }
}

}  // namespace

std::string GaugeName(GaugeLook look) {
  switch (look) {
    case GaugeLook::Airbus: return "KestraneData!Airbus DCG";
    case GaugeLook::Boeing737: return "KestraneData!B737 DCG";
    case GaugeLook::None: break;
  }
  return "Kestrane!NoGaugeDefined";
}

std::string BackupPath(const std::string& panelFile) { return panelFile + ".kestrane-backup"; }

std::string InsertGauge(const std::string& panelFile, GaugeLook look) {
  // The gauge name followed by fixed placement values.
  std::string line = GaugeName(look) + ", 0, 0, 1, 1";
  // A panel counts as present when it has a second gauge.
  bool has2dPanel = ReadKey(panelFile, k2dPanel.section, "Gauge01").has_value();
  bool hasVirtualCockpit = ReadKey(panelFile, VirtualCockpit.section, "Gauge01").has_value();
  std::string report = "Kestrane Data collector gauge:\n";
  report += AddTo(k2dPanel, panelFile, line, has2dPanel);
  report += AddTo(VirtualCockpit, panelFile, line, hasVirtualCockpit);
  return report;
}

}  // namespace panelupdater
