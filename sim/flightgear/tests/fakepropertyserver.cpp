/*
 * Serves FlightGear's property interface in data mode on a loopback port, for tests. A background
 * thread accepts one client at a time, splits its bytes into lines and hands each to Handle, which
 * answers get, applies set and del to a flat map of paths, and stores savexml output in memory.
 * Test threads read and change the same state through the public methods, with mutex_ guarding the
 * tree, the route, the saved files and the client descriptor. The route lives in route_ and
 * PublishRoute mirrors it into wp[i] properties; setting the route manager's input to @LOAD
 * rebuilds it from a saved file.
 */
#include "sim/flightgear/tests/fakepropertyserver.h"

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <iterator>
#include <stdexcept>

namespace flightgear::testing {

FakePropertyServer::FakePropertyServer() {
  // SOCK_CLOEXEC keeps the descriptor out of any child process.
  listenFd_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  int one = 1;
  setsockopt(listenFd_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  // The port stays 0 so the kernel chooses a free one, read back with getsockname below.
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (bind(listenFd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(listenFd_, 4) != 0) {
    // Failing here throws, so a test fails when it sets up rather than later on a dead port.
    throw std::runtime_error("fake property server cannot listen");
  }
  socklen_t length = sizeof address;
  getsockname(listenFd_, reinterpret_cast<sockaddr*>(&address), &length);
  port_ = ntohs(address.sin_port);
  // Seeded so the bridge can read FlightGear's home; SaveXml only writes files under Home/Export.
  tree_["/sim/fg-home"] = Home;
  // Started last, once the port and the tree are ready for the serving thread.
  thread_ = std::thread([this] { Serve(); });
}

FakePropertyServer::~FakePropertyServer() {
  // Serve sees stop_ at its next loop turn; its poll waits at most 20 ms, so the join ends after
  // the line in hand, its delay included.
  stop_ = true;
  thread_.join();
  close(listenFd_);
  std::lock_guard lock(mutex_);
  if (clientFd_ >= 0) close(clientFd_);
}

void FakePropertyServer::SetProperty(const std::string& path, const std::string& value) {
  std::lock_guard lock(mutex_);
  tree_[path] = value;
}

std::string FakePropertyServer::Property(const std::string& path) const {
  std::lock_guard lock(mutex_);
  const auto found = tree_.find(path);
  return found == tree_.end() ? "" : found->second;
}

bool FakePropertyServer::HasProperty(const std::string& path) const {
  std::lock_guard lock(mutex_);
  return tree_.count(path) != 0;
}

std::vector<std::string> FakePropertyServer::Received() const {
  std::lock_guard lock(mutex_);
  return received_;
}

void FakePropertyServer::Disconnect(bool reset) {
  std::lock_guard lock(mutex_);
  if (clientFd_ >= 0 && reset) {
    // SO_LINGER with a zero time makes close send a reset, so the client sees the connection reset
    // rather than an orderly end.
    const linger abort{1, 0};
    setsockopt(clientFd_, SOL_SOCKET, SO_LINGER, &abort, sizeof abort);
  }
  if (clientFd_ >= 0) close(clientFd_);
  clientFd_ = -1;
}

void FakePropertyServer::SendRaw(const std::string& bytes) {
  std::lock_guard lock(mutex_);
  // MSG_NOSIGNAL makes a write to a vanished peer fail with an error instead of raising SIGPIPE.
  if (clientFd_ >= 0) send(clientFd_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
}

void FakePropertyServer::OnSet(
    std::function<void(const std::string&, const std::string&, std::map<std::string, std::string>&)> hook) {
  std::lock_guard lock(mutex_);
  onSet_ = std::move(hook);
}

void FakePropertyServer::Serve() {
  std::string input;
  while (!stop_) {
    int client;
    {
      std::lock_guard lock(mutex_);
      client = clientFd_;
    }
    // With no client it waits on the listening socket, otherwise on the client alone; further
    // connections wait in the backlog of 4.
    pollfd p{client >= 0 ? client : listenFd_, POLLIN, 0};
    // The 20 ms bound lets the loop notice stop_; timeouts and errors both just loop again.
    if (poll(&p, 1, 20) <= 0) continue;
    if (client < 0) {
      const int fd = accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
      if (fd < 0) continue;
      std::lock_guard lock(mutex_);
      clientFd_ = fd;
      ++connections_;
      // Any partial line left by an earlier client is discarded.
      input.clear();
      continue;
    }
    char buffer[4096];
    const ssize_t n = recv(client, buffer, sizeof buffer, 0);
    if (n <= 0) {
      std::lock_guard lock(mutex_);
      // Closes only if the descriptor is still the one just read, since Disconnect may already
      // have closed it and cleared clientFd_.
      if (clientFd_ == client) {
        close(clientFd_);
        clientFd_ = -1;
      }
      continue;
    }
    input.append(buffer, size_t(n));
    // Complete lines are handled in order and a trailing fragment stays for more bytes: "get
    // a\r\nset b" handles "get a" and keeps "set b".
    for (size_t end; (end = input.find('\n')) != std::string::npos;) {
      std::string line = input.substr(0, end);
      input.erase(0, end + 1);
      // Lines ending in CR LF are accepted as well as plain LF.
      if (!line.empty() && line.back() == '\r') line.pop_back();
      Handle(client, line);
    }
  }
}

// The line is recorded and applied under the lock; only get answers, and the send happens after
// the lock is released, so a configured delay never holds up test threads.
void FakePropertyServer::Handle(int fd, const std::string& line) {
  std::string answer;
  bool answers = false;
  {
    std::lock_guard lock(mutex_);
    received_.push_back(line);
    if (line.rfind("get ", 0) == 0) {
      const auto found = tree_.find(line.substr(4));
      // A path not in the tree is answered with an empty line; every answer ends in CR LF.
      answer = (found == tree_.end() ? "" : found->second) + "\r\n";
      // silent_ suppresses the answer while the line is still recorded and applied, so the client
      // sees requests go unanswered.
      answers = !silent_;
    } else if (line.rfind("set ", 0) == 0) {
      // The path runs up to the first space after "set " and the rest, spaces included, is the
      // value; "set /a" with no space sets /a to "".
      const size_t space = line.find(' ', 4);
      const std::string path = line.substr(4, space == std::string::npos ? std::string::npos : space - 4);
      const std::string value = space == std::string::npos ? "" : line.substr(space + 1);
      tree_[path] = value;
      if (path == "/autopilot/route-manager/input") RouteInput(value);
      // Clearing the departure airport removes the route's first waypoint, but only when the
      // loaded plan had a departure.
      if (path == "/autopilot/route-manager/departure/airport" && value.empty() && hasDeparture_) {
        hasDeparture_ = false;
        if (!route_.empty()) route_.erase(route_.begin());
        PublishRoute(-1);
      }
      if (path == "/autopilot/route-manager/destination/airport" && value.empty() && hasDestination_) {
        hasDestination_ = false;
        if (!route_.empty()) route_.pop_back();
        PublishRoute(-1);
      }
      if (onSet_) onSet_(path, value, tree_);
    } else if (line.rfind("del ", 0) == 0) {
      const size_t space = line.find(' ', 4);
      if (space != std::string::npos) {
        // "del /kestrane flight-plan" erases /kestrane/flight-plan and all paths under
        // "/kestrane/flight-plan/", but not "/kestrane/flight-planner".
        const std::string node = line.substr(4, space - 4) + "/" + line.substr(space + 1);
        for (auto it = tree_.begin(); it != tree_.end();) {
          const bool below = it->first == node || it->first.rfind(node + "/", 0) == 0;
          it = below ? tree_.erase(it) : std::next(it);
        }
      }
    } else if (line.rfind("run savexml ", 0) == 0) {
      SaveXml(line.substr(12));
    }
  }
  if (!answers) return;
  // delayMs_ is read atomically, so a test can change it while lines are being served.
  if (delayMs_ > 0) std::this_thread::sleep_for(std::chrono::milliseconds(delayMs_.load()));
  send(fd, answer.data(), answer.size(), MSG_NOSIGNAL);
}

void FakePropertyServer::SetRoute(const std::vector<RouteWaypoint>& route, int currentWp) {
  std::lock_guard lock(mutex_);
  route_ = route;
  PublishRoute(currentWp);
}

std::string FakePropertyServer::RouteIdents() const {
  std::lock_guard lock(mutex_);
  std::string idents;
  for (const auto& waypoint : route_) idents += (idents.empty() ? "" : " ") + waypoint.id;
  return idents;
}

size_t FakePropertyServer::LoadCount() const {
  std::lock_guard lock(mutex_);
  return loads_;
}

void FakePropertyServer::RouteInput(const std::string& command) {
  if (command == "@CLEAR") {
    // As FlightGear does, the departure and destination airports stay.
    std::vector<RouteWaypoint> kept;
    // The front stays only when a departure was loaded, the back only when there are at least two
    // waypoints and a destination was loaded.
    if (hasDeparture_ && !route_.empty()) kept.push_back(route_.front());
    if (hasDestination_ && route_.size() > 1) kept.push_back(route_.back());
    route_ = kept;
    PublishRoute(-1);
  } else if (command == "@LOAD") {
    // Only what savexml wrote: a FlightGear elsewhere has no other file of ours.
    const auto file = files_.find(tree_["/autopilot/route-manager/file-path"]);
    if (file != files_.end()) LoadPlan(file->second);
  }
}

void FakePropertyServer::SaveXml(const std::string& arguments) {
  std::map<std::string, std::string> named;
  size_t at = 0;
  // Splits on single spaces into name=value words; words without '=' are skipped and a repeated
  // name keeps its last value.
  while (at < arguments.size()) {
    size_t end = arguments.find(' ', at);
    if (end == std::string::npos) end = arguments.size();
    const std::string word = arguments.substr(at, end - at);
    const size_t equals = word.find('=');
    if (equals != std::string::npos) named[word.substr(0, equals)] = word.substr(equals + 1);
    at = end + 1;
  }
  // As FlightGear: writing only into its home's Export folder.
  const std::string exportFolder = std::string(Home) + "/Export/";
  const std::string& file = named["filename"];
  const std::string node = named["sourcenode"] + "/";
  // Rejects a file outside the export folder, one whose path holds "..", and an empty sourcenode,
  // which leaves only "/".
  if (file.rfind(exportFolder, 0) != 0 || file.find("..") != std::string::npos || node.size() < 2) return;
  std::map<std::string, std::string>& saved = files_[file];
  // Saving the same file again replaces its contents.
  saved.clear();
  for (const auto& [path, value] : tree_) {
    // Stored relative to the source node: "/kestrane/flight-plan/route/wp[0]/ident" is saved as
    // "route/wp[0]/ident".
    if (path.rfind(node, 0) == 0) saved[path.substr(node.size())] = value;
  }
}

void FakePropertyServer::LoadPlan(const std::map<std::string, std::string>& file) {
  const auto field = [&](const std::string& path) {
    const auto found = file.find(path);
    return found == file.end() ? std::string() : found->second;
  };
  // As FlightGear 2020.3: a plan without a route node is not loaded.
  const bool hasRoute = std::any_of(file.begin(), file.end(), [](const auto& entry) {
    // Either the bare "route" entry that a plan of two airports alone carries, or anything below
    // it.
    return entry.first == "route" || entry.first.rfind("route/", 0) == 0;
  });
  if (!hasRoute) return;
  route_.clear();
  const auto end = [&](const std::string& which) {
    // The route manager's airport and runway properties are set even for an unknown airport, which
    // then adds no waypoint.
    const std::string airport = field(which + "/airport"), runway = field(which + "/runway");
    tree_["/autopilot/route-manager/" + which + "/airport"] = airport;
    tree_["/autopilot/route-manager/" + which + "/runway"] = runway;
    const auto known = airports_.find(airport);
    if (known == airports_.end()) return false;
    RouteWaypoint waypoint = known->second;
    // A runway joins the ident: KSEA with 16L becomes "KSEA-16L".
    if (!runway.empty()) waypoint.id += "-" + runway;
    route_.push_back(waypoint);
    return true;
  };
  hasDeparture_ = end("departure");
  // Waypoints are read from wp[0] up to the first index with no ident, so a gap ends the route;
  // lat and lon go through std::stod.
  for (size_t i = 0; file.count("route/wp[" + std::to_string(i) + "]/ident") != 0; ++i) {
    const std::string wp = "route/wp[" + std::to_string(i) + "]/";
    route_.push_back({field(wp + "ident"), std::stod(field(wp + "lat")), std::stod(field(wp + "lon"))});
  }
  hasDestination_ = end("destination");
  ++loads_;
  // Each load leaves the route inactive with no current waypoint until the client sets them.
  tree_["/autopilot/route-manager/active"] = "false";
  PublishRoute(-1);
}

void FakePropertyServer::SetAirport(const std::string& ident, double latitudeDeg, double longitudeDeg) {
  std::lock_guard lock(mutex_);
  airports_[ident] = {ident, latitudeDeg, longitudeDeg};
}

void FakePropertyServer::ForgetAirport(const std::string& ident) {
  std::lock_guard lock(mutex_);
  airports_.erase(ident);
}

size_t FakePropertyServer::SavedFileCount() const {
  std::lock_guard lock(mutex_);
  return files_.size();
}

void FakePropertyServer::PublishRoute(int currentWp) {
  // Every old wp[...] entry is erased first, so a shorter route leaves nothing stale behind.
  for (auto it = tree_.begin(); it != tree_.end();) {
    it = it->first.rfind("/autopilot/route-manager/route/wp[", 0) == 0 ? tree_.erase(it) : std::next(it);
  }
  for (size_t i = 0; i < route_.size(); ++i) {
    const std::string prefix = "/autopilot/route-manager/route/wp[" + std::to_string(i) + "]/";
    tree_[prefix + "id"] = route_[i].id;
    // std::to_string writes six decimals, so 47.449 is published as "47.449000".
    tree_[prefix + "latitude-deg"] = std::to_string(route_[i].latitudeDeg);
    tree_[prefix + "longitude-deg"] = std::to_string(route_[i].longitudeDeg);
  }
  tree_["/autopilot/route-manager/route/num"] = std::to_string(route_.size());
  tree_["/autopilot/route-manager/current-wp"] = std::to_string(currentWp);
}

}  // namespace flightgear::testing
