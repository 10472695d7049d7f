#include "platform/winapi/atomicfile.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <string_view>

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

constexpr size_t RandomPartLength = 6;  // mkostemp's XXXXXX

// "<name>.kestrane-write-" and six characters.
bool IsTemporaryName(std::string_view name) {
  const size_t suffix = name.rfind(TemporarySuffix);
  return suffix != std::string_view::npos && suffix > 0 &&
         name.size() == suffix + std::strlen(TemporarySuffix) + RandomPartLength;
}

// A temporary file nobody holds is a killed writer's: its lock went with the
// process. One still held is another writer's, mid-write.
void RemoveAbandonedTemporaries(const std::string& folder) {
  DIR* dir = ::opendir(folder.c_str());
  if (dir == nullptr) return;
  while (const dirent* entry = ::readdir(dir)) {
    if (!IsTemporaryName(entry->d_name)) continue;
    const std::string path = folder + "/" + entry->d_name;
    common::FileDescriptor file(::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat info {};
    if (file.Valid() && ::fstat(file.Get(), &info) == 0 && S_ISREG(info.st_mode) &&
        ::flock(file.Get(), LOCK_EX | LOCK_NB) == 0) {
      ::unlink(path.c_str());
    }
  }
  ::closedir(dir);
}

std::string FolderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// A new temporary file beside the target, locked. Another writer's sweep can
// take a file away between its creation and its lock; then a new one is made.
common::FileDescriptor CreateLockedTemporary(const std::string& target, std::string& temporary) {
  constexpr int Attempts = 8;
  for (int attempt = 0; attempt < Attempts; ++attempt) {
    temporary = target + TemporarySuffix + std::string(RandomPartLength, 'X');
    common::FileDescriptor file(::mkostemp(temporary.data(), O_CLOEXEC));
    if (!file.Valid()) return file;
    struct stat info {};
    if (::flock(file.Get(), LOCK_EX) != 0 || ::fstat(file.Get(), &info) != 0) {
      const int error = errno;
      ::unlink(temporary.c_str());
      errno = error;
      return common::FileDescriptor();
    }
    if (info.st_nlink > 0) return file;
  }
  errno = EAGAIN;
  return common::FileDescriptor();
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
  return WriteFileAtomically(path, content, ModeForNewFile());
}

bool WriteFileAtomically(const std::string& path, const std::string& content, unsigned newFileMode) {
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

  mode_t mode = static_cast<mode_t>(newFileMode & 07777);
  struct stat info {};
  if (::stat(target.c_str(), &info) == 0) {
    if (!S_ISREG(info.st_mode)) {
      errno = EISDIR;
      return false;
    }
    mode = info.st_mode & 07777;
  }

  RemoveAbandonedTemporaries(FolderOf(target));
  std::string temporary;
  common::FileDescriptor file = CreateLockedTemporary(target, temporary);
  if (!file.Valid()) return false;
  // Flushed before the rename, so a crash leaves the old file or the new one.
  // The lock is held through a second descriptor until the rename is done,
  // while the first is closed to learn whether the write went through.
  const int fd = file.Get();
  const common::FileDescriptor lockHolder(::fcntl(fd, F_DUPFD_CLOEXEC, 0));
  bool ok = lockHolder.Valid() && ::fchmod(fd, mode) == 0 && WriteAll(fd, content) && ::fsync(fd) == 0;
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
