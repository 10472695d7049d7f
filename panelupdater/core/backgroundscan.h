// The library scan on a worker thread. Each scan fills a list of its own and
// hands it over whole when done, so the list the dialog reads is never being
// written; a new scan stops and waits for the one before it, whose result is
// then never delivered.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "panelupdater/core/aircraftentry.h"

namespace panelupdater {

class BackgroundScan {
 public:
  // Called on the worker thread with the number Start returned.
  using Finished = std::function<void(uint64_t scan, std::shared_ptr<const AircraftList> list)>;

  BackgroundScan() = default;
  ~BackgroundScan() { Stop(); }
  BackgroundScan(const BackgroundScan&) = delete;
  BackgroundScan& operator=(const BackgroundScan&) = delete;

  uint64_t Start(const std::string& simulatorFolder, Finished finished);
  // Ends a running scan early and waits for its thread.
  void Stop();

 private:
  std::jthread worker_;
  uint64_t lastScan_ = 0;
};

}  // namespace panelupdater
