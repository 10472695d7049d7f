#include "platform/winapi/atomicfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <climits>
#include <cstdlib>

#include "common/filedescriptor.h"

namespace winapi {

namespace {

bool WriteAll(int fd, const std::string& content) {
  size_t done = 0;
  while (done < content.size()) {
    ssize_t n = ::write(fd, content.data() + done, content.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}

mode_t ModeForNewFile() {
  mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

}  // namespace

std::optional<std::string> ReadWholeFile(const std::string& path) {
  common::FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (!file.Valid()) return std::nullopt;
  std::string content;
  char buffer[65536];
  for (;;) {
    ssize_t n = ::read(file.Get(), buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      return std::nullopt;
    }
    if (n == 0) break;
    content.append(buffer, static_cast<size_t>(n));
  }
  return content;
}

bool WriteFileAtomically(const std::string& path, const std::string& content) {
  if (path.empty()) {
    errno = ENOENT;
    return false;
  }
  // Replace what a link points at; renaming over the link would cut it.
  std::string target = path;
  struct stat linkInfo {};
  if (::lstat(path.c_str(), &linkInfo) == 0 && S_ISLNK(linkInfo.st_mode)) {
    char resolved[PATH_MAX];
    if (::realpath(path.c_str(), resolved) == nullptr) return false;
    target = resolved;
  }

  mode_t mode = ModeForNewFile();
  struct stat info {};
  if (::stat(target.c_str(), &info) == 0) {
    if (!S_ISREG(info.st_mode)) {
      errno = EISDIR;
      return false;
    }
    mode = info.st_mode & 07777;
  }

  std::string temporary = target + ".XXXXXX";
  common::FileDescriptor file(::mkstemp(temporary.data()));
  if (!file.Valid()) return false;
  // Flushed before the rename, so a crash leaves the old file or the new one.
  const int fd = file.Get();
  bool ok = ::fchmod(fd, mode) == 0 && WriteAll(fd, content) && ::fsync(fd) == 0;
  int error = errno;
  if (file.Close() != 0 && ok) {
    ok = false;
    error = errno;
  }
  if (ok) {
    if (::rename(temporary.c_str(), target.c_str()) == 0) return true;
    error = errno;
  }
  ::unlink(temporary.c_str());
  errno = error;
  return false;
}

}  // namespace winapi
