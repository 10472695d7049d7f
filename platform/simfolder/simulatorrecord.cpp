/*
 * Writes the simulator folder as a string into the record's key and value. A failed write becomes
 * a reason that names the file under the app-data folder.
 */
#include "platform/simfolder/simulatorrecord.h"

#include "platform/winapi/knownfolders.h"
#include "platform/winapi/registry.h"

namespace simfolder {

bool RecordSimulatorFolder(const std::filesystem::path& root, std::string& error) {
  if (winapi::WriteRegistryString(SimulatorRegistryKey, SimulatorRegistryValue, root.string())) return true;
  error = "cannot record the simulator folder in " + winapi::AppDataFolder() + "/registry.ini";
  return false;
}

}  // namespace simfolder
