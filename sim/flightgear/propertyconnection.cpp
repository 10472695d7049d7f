/*
 * A nonblocking TCP client for FlightGear's line-based property interface. Poll drives the state
 * from Waiting through Connecting to Connected, and any failure goes back to Waiting through Drop
 * with a retry time. Get, Set, Delete and Run only queue command lines while connected; Flush
 * sends them during Poll, and Read hands each answer line to the oldest pending Get, strictly in
 * order. generation_ rises on each successful connect, so callers can tell a new session from the
 * old one.
 */
#include "sim/flightgear/propertyconnection.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace flightgear {

namespace {

// CR, LF and NUL would end or cut a command line; without allowSpaces, space and tab are refused
// too, since they separate a command's words.
bool SafeWord(std::string_view text, bool allowSpaces) {
  for (const char c : text) {
    if (c == '\r' || c == '\n' || c == '\0') return false;
    if (!allowSpaces && (c == ' ' || c == '\t')) return false;
  }
  return true;
}

}  // namespace

// A non-finite value is written as 0; FormatNumber(1.23456, 2) gives "1.23".
std::string FormatNumber(double value, int decimals) {
  if (!std::isfinite(value)) value = 0;
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

PropertyConnection::PropertyConnection(Settings settings) : settings_(std::move(settings)) {}

PropertyConnection::~PropertyConnection() = default;

std::string PropertyConnection::address() const {
  // A host with a colon is taken for an IPv6 literal and bracketed: "::1" on port 5401 reads
  // "[::1]:5401".
  const bool v6 = settings_.host.find(':') != std::string::npos;
  return (v6 ? "[" + settings_.host + "]" : settings_.host) + ":" + std::to_string(settings_.port);
}

void PropertyConnection::Poll() {
  // A connect started here that does not fail at once is checked by FinishConnect in the same
  // call.
  if (state_ == State::Waiting) {
    if (Clock::now() < retryAt_) return;
    StartConnect();
  }
  if (state_ == State::Connecting) FinishConnect();
  if (state_ != State::Connected) return;
  // Flush can Drop, so the state is checked again before reading.
  Flush();
  if (state_ == State::Connected) Read();
  if (state_ != State::Connected || pending_.empty()) return;
  // Silent since the later of its last answer and the oldest request: a
  // request queued behind others is not late while their answers come.
  const auto since = std::max(lastAnswer_, pending_.front().askedAt);
  // Before the first answer of a session the limit is at least firstAnswerTimeout.
  const auto limit = answeredSinceConnect_ ? silenceLimit() : std::max(silenceLimit(), settings_.firstAnswerTimeout);
  if (Clock::now() - since > limit) {
    char frames[48];
    std::snprintf(frames, sizeof frames, "%.1f s", frameSeconds_);
    Drop("FlightGear did not answer for " + std::to_string(limit.count()) + " ms" +
         (frameSeconds_ > 0 ? std::string(" (its frames take ") + frames + ")" : std::string()));
  }
}

void PropertyConnection::SetFrameSeconds(double seconds) {
  // A non-finite or non-positive rate is ignored, so the last good frame time stays.
  if (std::isfinite(seconds) && seconds > 0) frameSeconds_ = seconds;
}

std::chrono::milliseconds PropertyConnection::silenceLimit() const {
  // The limit is the larger of answerTimeout and framesOfSilence frames: 0.5 s frames and 20
  // frames give 10000 ms.
  const auto frames = std::chrono::milliseconds(int64_t(frameSeconds_ * 1000.0 * double(settings_.framesOfSilence)));
  return std::max(settings_.answerTimeout, frames);
}

void PropertyConnection::StartConnect() {
  // Numeric addresses only, so connecting never waits on a name lookup in
  // the middle of a frame.
  const std::string host = settings_.host == "localhost" ? "127.0.0.1" : settings_.host;
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  hints.ai_flags = AI_NUMERICHOST | AI_NUMERICSERV;
  addrinfo* found = nullptr;
  const std::string port = std::to_string(settings_.port);
  if (getaddrinfo(host.c_str(), port.c_str(), &hints, &found) != 0 || found == nullptr) {
    Drop("'" + settings_.host + "' is not a numeric address");
    return;
  }
  // Nonblocking, so connect returns at once, usually with EINPROGRESS.
  fd_.Reset(socket(found->ai_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
  if (!fd_) {
    freeaddrinfo(found);
    Drop(std::string("socket: ") + std::strerror(errno));
    return;
  }
  const int result = connect(fd_.Get(), found->ai_addr, found->ai_addrlen);
  // errno is saved before freeaddrinfo can change it.
  const int error = errno;
  freeaddrinfo(found);
  if (result != 0 && error != EINPROGRESS) {
    Drop(std::string("cannot connect: ") + std::strerror(error));
    return;
  }
  state_ = State::Connecting;
}

void PropertyConnection::FinishConnect() {
  pollfd p{fd_.Get(), POLLOUT, 0};
  // Zero timeout: until the socket is writable it stays Connecting and is checked again next Poll.
  if (poll(&p, 1, 0) <= 0) return;
  int error = 0;
  socklen_t length = sizeof error;
  // SO_ERROR holds the outcome of the nonblocking connect.
  if (getsockopt(fd_.Get(), SOL_SOCKET, SO_ERROR, &error, &length) != 0 || error != 0) {
    Drop(std::string("cannot connect: ") + std::strerror(error));
    return;
  }
  int one = 1;
  // Small command lines are sent without delay; a failure here is ignored.
  setsockopt(fd_.Get(), IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
  state_ = State::Connected;
  ++generation_;
  everConnected_ = true;
  lossReported_ = false;
  answeredSinceConnect_ = false;
  lastProblem_.clear();
  output_.clear();
  input_.clear();
  // Queued ahead of every request; it adds no pending entry, so no answer line is taken for it.
  Send("data");
  if (settings_.report) settings_.report("connected to FlightGear at " + address());
}

// Discards queued output, unread input and pending answers, whose callbacks never run. A lost
// connection is reported each time, a failed attempt only once until the next connect, so repeated
// refused retries print one line.
void PropertyConnection::Drop(const std::string& why) {
  fd_.Reset();
  const bool wasConnected = state_ == State::Connected;
  state_ = State::Waiting;
  retryAt_ = Clock::now() + settings_.retryDelay;
  pending_.clear();
  output_.clear();
  input_.clear();
  lastProblem_ = why;
  if (settings_.report && (wasConnected || !lossReported_)) {
    settings_.report((wasConnected ? "lost FlightGear at " : "no FlightGear at ") + address() + ": " + why +
                     "; trying again every " + std::to_string(settings_.retryDelay.count()) + " ms");
  }
  lossReported_ = true;
}

// Only appends with CRLF; nothing leaves before Flush.
bool PropertyConnection::Send(std::string_view line) {
  output_.append(line);
  output_.append("\r\n");
  return true;
}

bool PropertyConnection::Get(std::string_view path, Answer answer) {
  // Refused requests queue nothing; each accepted Get adds one pending entry, which the next
  // answer line in order is given to.
  if (state_ != State::Connected || path.empty() || !SafeWord(path, false)) return false;
  Send("get " + std::string(path));
  pending_.push_back({std::move(answer), Clock::now()});
  return true;
}

bool PropertyConnection::Set(std::string_view path, std::string_view value) {
  if (state_ != State::Connected || path.empty() || !SafeWord(path, false) || !SafeWord(value, true)) return false;
  // Set adds no pending entry, so no answer line is taken for it.
  Send("set " + std::string(path) + " " + std::string(value));
  return true;
}

bool PropertyConnection::Delete(std::string_view parent, std::string_view child) {
  if (state_ != State::Connected || parent.empty() || child.empty() || !SafeWord(parent, false) ||
      !SafeWord(child, false)) {
    return false;
  }
  Send("del " + std::string(parent) + " " + std::string(child));
  return true;
}

bool PropertyConnection::Run(std::string_view command, std::string_view arguments) {
  if (state_ != State::Connected || command.empty() || !SafeWord(command, false) || !SafeWord(arguments, true)) {
    return false;
  }
  // With empty arguments the command goes alone.
  Send("run " + std::string(command) + (arguments.empty() ? "" : " " + std::string(arguments)));
  return true;
}

void PropertyConnection::Flush() {
  while (!output_.empty()) {
    // MSG_NOSIGNAL turns a closed peer into an error here rather than SIGPIPE; a partial send
    // erases what went and tries the rest, EAGAIN leaves it for the next Poll.
    const ssize_t n = send(fd_.Get(), output_.data(), output_.size(), MSG_NOSIGNAL);
    if (n > 0) {
      output_.erase(0, size_t(n));
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return;
    Drop(std::string("send: ") + std::strerror(errno));
    return;
  }
}

void PropertyConnection::Read() {
  char buffer[8192];
  // Drains the socket until EAGAIN, splitting complete lines after each chunk; a trailing partial
  // line stays in input_.
  for (;;) {
    const ssize_t n = recv(fd_.Get(), buffer, sizeof buffer, 0);
    if (n > 0) {
      input_.append(buffer, size_t(n));
    } else if (n == 0 || errno == ECONNRESET) {
      // A peer that closes with our request still unread resets instead of
      // ending the stream; to the pilot both mean FlightGear went away.
      Drop("FlightGear closed the connection");
      return;
    } else if (errno == EINTR) {
      continue;
    } else if (errno == EAGAIN || errno == EWOULDBLOCK) {
      break;
    } else {
      Drop(std::string("receive: ") + std::strerror(errno));
      return;
    }
    size_t start = 0;
    for (size_t end; (end = input_.find('\n', start)) != std::string::npos; start = end + 1) {
      std::string_view line(input_.data() + start, end - start);
      if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
      // A line with no pending Get means both sides are out of step, so every later answer would
      // go to the wrong request.
      if (pending_.empty()) {
        Drop("FlightGear sent a line nobody asked for");
        return;
      }
      Answer answer = std::move(pending_.front().answer);
      pending_.pop_front();
      lastAnswer_ = Clock::now();
      answeredSinceConnect_ = true;
      // The callback may queue more requests; it must not see a half-read buffer.
      const std::string value(line);
      if (answer) answer(value);
      // With the connection down, input_ has been cleared, so the loop must not go on.
      if (state_ != State::Connected) return;
    }
    input_.erase(0, start);
    // What remains is one unfinished line; past maxLineBytes it is dropped, which bounds input_.
    if (input_.size() > settings_.maxLineBytes) {
      Drop("FlightGear sent a line longer than " + std::to_string(settings_.maxLineBytes) + " bytes");
      return;
    }
  }
}

}  // namespace flightgear
