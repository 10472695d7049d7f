/*
 * Runs the library scan on a jthread that watches its stop token. A finished scan hands its own
 * list to the callback, tagged with its number.
 */
#include "panelupdater/core/backgroundscan.h"

#include "panelupdater/core/aircraftscan.h"

namespace panelupdater {

uint64_t BackgroundScan::Start(const std::string& simulatorFolder, Finished finished) {
  // Stops and joins any running worker so only one scan ever runs.
  Stop();
  uint64_t scan = ++lastScan_;
  worker_ = std::jthread([scan, simulatorFolder, finished = std::move(finished)](std::stop_token stop) {
    auto list = std::make_shared<AircraftList>();
    ScanAircraftLibrary(simulatorFolder, *list, [&stop] { return stop.stop_requested(); });
    // A stopped scan's partial list is dropped, never delivered.
    if (!stop.stop_requested()) finished(scan, std::move(list));
  });
  return scan;
}

void BackgroundScan::Stop() {
  if (!worker_.joinable()) return;
  worker_.request_stop();
  worker_.join();
}

}  // namespace panelupdater
