// Two handles of one lock file take turns, and the one that waits reads who
// holds the lock.
#include "platform/lock_file.h"

#include <gtest/gtest.h>

#include "temp_folder.h"

namespace lumora {
namespace {

using Attempt = LockFile::Attempt;

TEST(LockFile, TwoHandlesTakeTurnsAndTheWaiterReadsTheHolder) {
    TempFolder folder;
    const std::filesystem::path path = folder.path() / u8"clé-ü.lock";
    LockFile first;
    LockFile second;
    ASSERT_TRUE(first.Open(path));
    ASSERT_TRUE(second.Open(path));
    EXPECT_EQ(second.ReadRecord(), "");

    ASSERT_EQ(first.TryLock(), Attempt::Held);
    first.WriteRecord("lumoractl (pid 12345)");
    EXPECT_EQ(second.TryLock(), Attempt::Busy);
    EXPECT_EQ(second.ReadRecord(), "lumoractl (pid 12345)");
    // A shorter record replaces the longer one whole.
    first.WriteRecord("sim (pid 7)");
    EXPECT_EQ(second.ReadRecord(), "sim (pid 7)");

    first.Unlock();
    ASSERT_EQ(second.TryLock(), Attempt::Held);
    EXPECT_EQ(first.TryLock(), Attempt::Busy);
    second.Unlock();
}

TEST(LockFile, ClosingReleasesTheLock) {
    TempFolder folder;
    const std::filesystem::path path = folder.path() / "keyboard.lock";
    LockFile waiting;
    ASSERT_TRUE(waiting.Open(path));
    {
        LockFile holding;
        ASSERT_TRUE(holding.Open(path));
        ASSERT_EQ(holding.TryLock(), Attempt::Held);
        EXPECT_EQ(waiting.TryLock(), Attempt::Busy);
    }
    EXPECT_EQ(waiting.TryLock(), Attempt::Held);
}

TEST(LockFile, DoesNotOpenInAMissingFolder) {
    TempFolder folder;
    LockFile file;
    EXPECT_FALSE(file.Open(folder.path() / "missing" / "keyboard.lock"));
    EXPECT_FALSE(file.isOpen());
}

}  // namespace
}  // namespace lumora
