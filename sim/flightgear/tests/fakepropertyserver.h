// A small stand-in for FlightGear's telnet property interface on loopback:
// a property tree of texts, `data`, `get PATH` (one line with the value, an
// empty line for a missing node), `set PATH VALUE`, `del PARENT CHILD` and
// `run savexml filename=F sourcenode=N` (no answer), with the route
// manager's `input` commands the bridge uses. Like a FlightGear on another
// computer it reads no file of ours: savexml keeps the saved node in the
// fake's own store, under its home's Export folder only, and the route
// manager loads from that store. Faults can be
// switched on: answers held back, the connection closed, garbage sent.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace flightgear::testing {

class FakePropertyServer {
 public:
  FakePropertyServer();
  ~FakePropertyServer();

  uint16_t port() const { return port_; }

  void SetProperty(const std::string& path, const std::string& value);
  std::string Property(const std::string& path) const;
  bool HasProperty(const std::string& path) const;
  // Every request line received, in order.
  std::vector<std::string> Received() const;
  size_t ConnectionCount() const { return connections_; }

  // Answers wait this long before they are sent.
  void SetAnswerDelayMs(int ms) { delayMs_ = ms; }
  // Stops answering gets altogether (the connection stays open).
  void SetSilent(bool silent) { silent_ = silent; }
  // Closes the current connection (the server keeps listening); with
  // `reset`, abortively, as a crashing FlightGear would.
  void Disconnect(bool reset = false);
  // Sends these bytes on the current connection as they are.
  void SendRaw(const std::string& bytes);
  // Called under the lock for every `set` the fake applies, so a test can
  // play the part of FlightGear reacting to it.
  void OnSet(
      std::function<void(const std::string& path, const std::string& value, std::map<std::string, std::string>& tree)>
          hook);

  // The route manager: `input` takes @LOAD (the saved file named by
  // file-path, in FlightGear's flight plan format) and @CLEAR; the route
  // shows as route/num, route/wp[i]/{id,latitude-deg,longitude-deg},
  // current-wp and departure/destination {airport,runway}. A loaded plan's
  // airports come first and last, named "KSEA-16L" when it has a runway,
  // at the position the fake knows for them.
  static constexpr const char* Home = "/home/pilot/.fgfs";
  struct RouteWaypoint {
    std::string id;
    double latitudeDeg = 0, longitudeDeg = 0;
  };
  // A pilot's edit in FlightGear.
  void SetRoute(const std::vector<RouteWaypoint>& route, int currentWp);
  std::string RouteIdents() const;  // "KSEA SEA KPDX"
  size_t LoadCount() const;
  void SetAirport(const std::string& ident, double latitudeDeg, double longitudeDeg);
  // An airport it cannot place: a plan's end there is left out of its route.
  void ForgetAirport(const std::string& ident);
  // The files savexml wrote: file name, then the saved node's paths below it.
  size_t SavedFileCount() const;

 private:
  void RouteInput(const std::string& command);
  void SaveXml(const std::string& arguments);
  void LoadPlan(const std::map<std::string, std::string>& file);
  void PublishRoute(int currentWp);

  void Serve();
  void Handle(int fd, const std::string& line);

  int listenFd_ = -1;
  uint16_t port_ = 0;
  std::thread thread_;
  std::atomic<bool> stop_{false};
  std::atomic<int> delayMs_{0};
  std::atomic<bool> silent_{false};
  std::atomic<size_t> connections_{0};
  mutable std::mutex mutex_;
  int clientFd_ = -1;
  std::map<std::string, std::string> tree_;
  std::vector<std::string> received_;
  std::vector<RouteWaypoint> route_;
  size_t loads_ = 0;
  bool hasDeparture_ = false, hasDestination_ = false;
  std::map<std::string, RouteWaypoint> airports_;
  std::map<std::string, std::map<std::string, std::string>> files_;
  std::function<void(const std::string&, const std::string&, std::map<std::string, std::string>&)> onSet_;
};

}  // namespace flightgear::testing
