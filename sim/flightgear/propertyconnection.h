// One connection to FlightGear's telnet property interface, driven from the
// frame loop without ever blocking it: Poll() connects, sends and reads what
// it can and returns at once.
//
// The interface runs in "data" mode: `get PATH` answers one line holding the
// value; `set PATH VALUE`, `del PARENT CHILD` and `run COMMAND NAME=VALUE…`
// answer nothing. Answers come back in the order
// the requests went out, so each Get's callback is matched first in, first
// out. Requests are written as they are queued, so a Get queued after a Set
// reads the value the Set left.
//
// A connection that cannot be made, goes away or sends a line longer than
// any value is dropped; so is one that leaves its requests unanswered for
// far longer than FlightGear's frames take (FlightGear answers once a frame,
// and a loaded machine may give it one frame a second): nothing heard for
// the silence limit, which is the larger of answerTimeout and framesOfSilence
// of FlightGear's frames (firstAnswerTimeout at least, until the connection's
// first answer). A slow FlightGear whose answers still arrive is
// kept however late they are. Poll() tries again after the retry delay. Unanswered requests are forgotten with
// it (their callbacks never run) and generation() changes, so callers can
// tell that what they had asked is lost.
#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>

#include "common/filedescriptor.h"

namespace flightgear {

class PropertyConnection {
 public:
  using Clock = std::chrono::steady_clock;
  using Answer = std::function<void(std::string_view value)>;

  enum class State { Waiting, Connecting, Connected };

  struct Settings {
    std::string host = "127.0.0.1";
    uint16_t port = 5501;
    // The shortest silence judged a FlightGear gone, for a quick one.
    std::chrono::milliseconds answerTimeout{5000};
    // Until a connection's first answer: a FlightGear that has just opened
    // its port may still spend tens of seconds a frame loading scenery.
    std::chrono::milliseconds firstAnswerTimeout{30000};
    size_t framesOfSilence = 30;
    std::chrono::milliseconds retryDelay{1000};
    // No property value the bridge reads comes near this.
    size_t maxLineBytes = 4096;
    // Said once when the connection comes up and once when it is lost,
    // not on every failed retry.
    std::function<void(const std::string&)> report;
  };

  explicit PropertyConnection(Settings settings);
  ~PropertyConnection();
  PropertyConnection(const PropertyConnection&) = delete;
  PropertyConnection& operator=(const PropertyConnection&) = delete;

  void Poll();

  State state() const { return state_; }
  bool connected() const { return state_ == State::Connected; }
  // Changes every time a connection comes up.
  uint64_t generation() const { return generation_; }
  size_t pendingAnswers() const { return pending_.size(); }
  // How long one frame of FlightGear's takes, as it reports its frame rate.
  void SetFrameSeconds(double seconds);
  std::chrono::milliseconds silenceLimit() const;
  // Why the last connection ended or failed ("" while none has).
  const std::string& lastProblem() const { return lastProblem_; }
  std::string address() const;

  // False when not connected or when the path or value would break the line
  // protocol (line breaks, spaces in a path, empty path).
  bool Get(std::string_view path, Answer answer);
  bool Set(std::string_view path, std::string_view value);
  // Removes a node and all below it.
  bool Delete(std::string_view parent, std::string_view child);
  // Runs one of FlightGear's commands; arguments as "name=value name=value",
  // so no value may hold a space.
  bool Run(std::string_view command, std::string_view arguments);

 private:
  void StartConnect();
  void FinishConnect();
  void Drop(const std::string& why);
  bool Send(std::string_view line);
  void Flush();
  void Read();

  Settings settings_;
  State state_ = State::Waiting;
  common::FileDescriptor fd_;
  uint64_t generation_ = 0;
  bool everConnected_ = false;
  bool lossReported_ = false;
  Clock::time_point retryAt_{};
  std::string output_;
  std::string input_;
  struct Pending {
    Answer answer;
    Clock::time_point askedAt;
  };
  std::deque<Pending> pending_;
  Clock::time_point lastAnswer_{};
  bool answeredSinceConnect_ = false;
  double frameSeconds_ = 0;
  std::string lastProblem_;
};

// FlightGear's text for a number: plain decimal, no locale.
std::string FormatNumber(double value, int decimals);

}  // namespace flightgear
