#include "platform/program_folder_lock.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <thread>
#include <vector>

#include "platform/settings_file.h"
#include "temp_folder.h"

namespace lumora {
namespace {

constexpr int kWorkers = 4;
constexpr int kIncrements = 10;

// Adds one to a counter in app.ini kIncrements times, each a read and a write
// back under the folder's lock, which the write itself takes again.
bool Count(const std::filesystem::path& folder) {
    const SettingsFile settings(folder / "app.ini");
    for (int i = 0; i < kIncrements; ++i) {
        const ProgramFolderLock lock(folder);
        const int count = settings.GetInt("counter", "value", 0);
        if (!lock.held() || !settings.WriteString("counter", "value", std::to_string(count + 1))) {
            return false;
        }
    }
    return true;
}

int Counted(const std::filesystem::path& folder) {
    return SettingsFile(folder / "app.ini").GetInt("counter", "value", 0);
}

TEST(ProgramFolderLockTest, ProcessesNeverLoseAnIncrement) {
    TempFolder folder;
    std::vector<pid_t> children;
    for (int worker = 0; worker < kWorkers; ++worker) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::_exit(Count(folder.path()) ? 0 : 1);
        }
        children.push_back(child);
    }
    for (const pid_t child : children) {
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    EXPECT_EQ(Counted(folder.path()), kWorkers * kIncrements);
}

TEST(ProgramFolderLockTest, ThreadsNeverLoseAnIncrement) {
    TempFolder folder;
    std::vector<std::thread> threads;
    std::vector<char> counted(kWorkers, 0);
    for (int worker = 0; worker < kWorkers; ++worker) {
        threads.emplace_back([&, worker] { counted[worker] = Count(folder.path()); });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(counted, std::vector<char>(kWorkers, 1));
    EXPECT_EQ(Counted(folder.path()), kWorkers * kIncrements);
}

// A nested lock, even of the folder spelled another way, shares the outer
// one; the lock file lasts exactly as long as the outermost lock.
TEST(ProgramFolderLockTest, NestsWithinAThreadAndLeavesNoFileBehind) {
    TempFolder folder;
    const std::filesystem::path file = folder.path() / kProgramFolderLockName;
    {
        const ProgramFolderLock outer(folder.path());
        ASSERT_TRUE(outer.held());
        {
            const ProgramFolderLock inner(folder.path() / "." / "");
            EXPECT_TRUE(inner.held());
        }
        EXPECT_TRUE(std::filesystem::exists(file));
    }
    EXPECT_FALSE(std::filesystem::exists(file));
}

TEST(ProgramFolderLockTest, UnknownOrMissingFolderIsNotHeld) {
    TempFolder folder;
    EXPECT_FALSE(ProgramFolderLock(std::filesystem::path()).held());
    EXPECT_FALSE(ProgramFolderLock(folder.path() / "missing").held());
}

}  // namespace
}  // namespace lumora
