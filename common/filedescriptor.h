// A POSIX file descriptor closed on every way out of the scope that owns it.
#pragma once

#include <utility>

namespace common {

class FileDescriptor {
 public:
  FileDescriptor() = default;
  explicit FileDescriptor(int fd) : fd_(fd) {}
  FileDescriptor(FileDescriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
  FileDescriptor& operator=(FileDescriptor&& other) noexcept {
    if (this != &other) Reset(std::exchange(other.fd_, -1));
    return *this;
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  ~FileDescriptor() { Reset(); }

  int Get() const { return fd_; }
  bool Valid() const { return fd_ >= 0; }
  explicit operator bool() const { return Valid(); }

  // Gives the descriptor up without closing it.
  int Release() { return std::exchange(fd_, -1); }
  // Closes the one held (if any) and holds fd instead.
  void Reset(int fd = -1);
  // Closes now and tells how it went: a write can fail only at close.
  // 0, or -1 with errno set; 0 when nothing was held.
  int Close();

 private:
  int fd_ = -1;
};

}  // namespace common
