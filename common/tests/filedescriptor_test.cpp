/*
 * Checks that FileDescriptor closes what it owns when destroyed or replaced, and that moving,
 * Release and Reset hand the descriptor on without closing it.
 */
#include "common/filedescriptor.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>
#include <cerrno>

namespace {

// F_GETFD fails with EBADF only for a descriptor that is not open, so any other result counts as
// open.
bool IsOpen(int fd) { return ::fcntl(fd, F_GETFD) != -1 || errno != EBADF; }

int OpenNull() { return ::open("/dev/null", O_RDONLY | O_CLOEXEC); }

TEST(FileDescriptor, ClosesWhenItsOwnerGoesAway) {
  int fd = -1;
  {
    common::FileDescriptor owner(OpenNull());
    fd = owner.Get();
    ASSERT_TRUE(owner.Valid());
    ASSERT_TRUE(IsOpen(fd));
  }
  EXPECT_FALSE(IsOpen(fd));
}

TEST(FileDescriptor, MovesAndResetsHandOverOwnership) {
  common::FileDescriptor first(OpenNull());
  const int fd = first.Get();
  common::FileDescriptor second(std::move(first));
  EXPECT_FALSE(first.Valid());
  EXPECT_EQ(second.Get(), fd);

  common::FileDescriptor third(OpenNull());
  const int replaced = third.Get();
  // Move assignment closes the descriptor third held before taking over second's.
  third = std::move(second);
  EXPECT_FALSE(IsOpen(replaced));
  EXPECT_EQ(third.Get(), fd);
  EXPECT_TRUE(IsOpen(fd));

  const int released = third.Release();
  EXPECT_FALSE(third.Valid());
  EXPECT_TRUE(IsOpen(released));
  third.Reset(released);
  EXPECT_EQ(third.Close(), 0);
  EXPECT_FALSE(IsOpen(released));
  EXPECT_EQ(third.Close(), 0);  // nothing held any more
}

}  // namespace
