#include "sim/navdata/datafile.h"

#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "sim/navdata/rowtokens.h"

namespace navdata {

namespace {

// A piece being parsed, one being read, one waiting between them.
constexpr size_t PiecesInFlight = 3;

// Pieces passed from the reading thread to the parsing one, and their
// buffers passed back to be filled again.
class PieceQueue {
 public:
  // A buffer to fill; none once the consumer has stopped.
  std::optional<std::string> Empty() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return stopped_ || !empty_.empty() || allocated_ < PiecesInFlight; });
    if (stopped_) return std::nullopt;
    if (empty_.empty()) {
      ++allocated_;
      return std::string();
    }
    std::string buffer = std::move(empty_.front());
    empty_.pop_front();
    return buffer;
  }
  void Filled(std::string piece) {
    std::lock_guard lock(mutex_);
    filled_.push_back(std::move(piece));
    changed_.notify_all();
  }
  void Close() {
    std::lock_guard lock(mutex_);
    closed_ = true;
    changed_.notify_all();
  }
  // The next piece; none after the last.
  std::optional<std::string> Next() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return closed_ || !filled_.empty(); });
    if (filled_.empty()) return std::nullopt;
    std::string piece = std::move(filled_.front());
    filled_.pop_front();
    return piece;
  }
  void Recycle(std::string buffer) {
    std::lock_guard lock(mutex_);
    empty_.push_back(std::move(buffer));
    changed_.notify_all();
  }
  void Stop() {
    std::lock_guard lock(mutex_);
    stopped_ = true;
    changed_.notify_all();
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<std::string> filled_, empty_;
  size_t allocated_ = 0;
  bool closed_ = false, stopped_ = false;
};

// Reads the file into pieces that end at a line end; the part of a line
// that does not fit moves on to the next piece.
void ReadPieces(gzFile file, const std::string& path, size_t pieceBytes, PieceQueue& queue,
                std::optional<common::Problem>& damage) {
  std::string carry;
  while (auto buffer = queue.Empty()) {
    std::string& piece = *buffer;
    piece.assign(carry);
    const size_t used = piece.size();
    piece.resize(used + pieceBytes);
    const int n = gzread(file, piece.data() + used, unsigned(pieceBytes));
    piece.resize(used + size_t(n > 0 ? n : 0));
    if (n <= 0) {
      if (n < 0) {
        // A damaged or truncated stream: keep what arrived, and say so.
        int code = 0;
        const char* message = gzerror(file, &code);
        damage = common::Problem{.path = path, .reason = code == Z_ERRNO ? std::strerror(errno) : message};
      }
      if (!piece.empty()) queue.Filled(std::move(piece));
      break;
    }
    const size_t lastLineEnd = piece.rfind('\n');
    if (lastLineEnd == std::string::npos) {
      carry = std::move(piece);  // one line longer than a piece: read on
      queue.Recycle(std::string());
      continue;
    }
    carry.assign(piece, lastLineEnd + 1);
    piece.resize(lastLineEnd + 1);
    queue.Filled(std::move(piece));
  }
  queue.Close();
}

// Any format version a data file has carried is 600 (fix.dat) or more; no
// row code or coordinate that can open the rows is that large.
constexpr int64_t LowestVersion = 600;
constexpr int64_t HighestVersion = 99999;

bool IsOriginLine(std::string_view first) { return first == "I" || first == "A" || first == "i" || first == "a"; }

}  // namespace

common::Parsed<DataFileRead> ReadDataFile(const std::string& path, const PieceConsumer& consume, size_t pieceBytes) {
  // gzread reads plain files unchanged, so one path serves both forms.
  gzFile file = gzopen(path.c_str(), "rb");
  if (!file) return common::Problem{.path = path, .reason = errno ? std::strerror(errno) : "cannot open"};
  gzbuffer(file, 256 * 1024);
  PieceQueue queue;
  DataFileRead read;
  // Big enough that handing a piece over costs nothing next to reading it,
  // small enough that the pieces in flight hold little memory.
  pieceBytes = std::clamp<size_t>(pieceBytes, 1, 64 << 20);
  std::thread reader([&] { ReadPieces(file, path, pieceBytes, queue, read.damage); });
  bool any = false;
  while (auto piece = queue.Next()) {
    any = true;
    if (!consume(*piece)) {
      queue.Stop();
      break;
    }
    queue.Recycle(std::move(*piece));
  }
  reader.join();
  gzclose(file);
  if (!any && read.damage) return *std::move(read.damage);
  return read;
}

DataRows::DataRows(std::string_view path, Diagnostics& diagnostics, RowFunction row)
    : path_(path), diagnostics_(diagnostics), row_(std::move(row)) {}

bool DataRows::EndHeader(std::string_view firstField) {
  inHeader_ = false;
  if (version_ != 0) return true;
  double number = 0;
  if (!ParseDouble(firstField, number)) {
    diagnostics_.Report(path_, lineNumber_, "not a navigation data file: no format version line and no data row");
    refused_ = ended_ = true;
    return false;
  }
  diagnostics_.Report(path_, lineNumber_, "no format version line before the rows; newest layout assumed");
  return true;
}

bool DataRows::Feed(std::string_view piece) {
  while (!piece.empty() && !ended_) {
    const std::string_view line = NextLine(piece);
    ++lineNumber_;
    const std::string_view first = FirstField(line);
    if (first.empty()) continue;
    if (inHeader_) {
      int64_t number = 0;
      if (IsOriginLine(first)) continue;
      if (version_ == 0 && ParseInteger(first, number) && number >= LowestVersion && number <= HighestVersion) {
        version_ = int(number);
        continue;
      }
      if (!EndHeader(first)) break;
    }
    if (first == "99") {
      ended_ = true;
      break;
    }
    row_(line, lineNumber_, version_);
  }
  return !ended_;
}

TextFeed WholeText(std::string_view text) {
  return [text](const PieceConsumer& take) { take(text); };
}

}  // namespace navdata
