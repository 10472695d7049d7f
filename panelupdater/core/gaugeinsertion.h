// Adds the data collector gauge to an aircraft's 2D panel (Window00) and
// virtual cockpit (VCockpit01), each where it exists and lacks the gauge.
#pragma once

#include <string>

namespace panelupdater {

enum class GaugeLook { None, Airbus, Boeing737 };

// "KestraneData!Airbus DCG", "KestraneData!B737 DCG", "Kestrane!NoGaugeDefined".
std::string GaugeName(GaugeLook look);

// Edits panelFile one key at a time, after keeping a copy of the original
// as panel.cfg.kestrane-backup (unless one exists), and returns the report.
std::string InsertGauge(const std::string& panelFile, GaugeLook look);

// The backup kept before the first change.
std::string BackupPath(const std::string& panelFile);

}  // namespace panelupdater
