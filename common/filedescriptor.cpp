/*
 * Closes the descriptor a FileDescriptor holds, on reset or on request.
 */
#include "common/filedescriptor.h"

#include <unistd.h>

namespace common {

void FileDescriptor::Reset(int fd) {
  // Resetting to the fd already held leaves it open.
  if (fd_ >= 0 && fd_ != fd) ::close(fd_);
  fd_ = fd;
}

int FileDescriptor::Close() {
  if (fd_ < 0) return 0;
  return ::close(std::exchange(fd_, -1));
}

}  // namespace common
