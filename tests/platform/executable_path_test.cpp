#include "platform/executable_path.h"

#include <gtest/gtest.h>

namespace lumora {
namespace {

// The program folder is this file's folder, so it must name the running test
// program itself: an absolute path to an existing file.
TEST(ExecutablePathTest, NamesTheRunningProgram) {
    const std::filesystem::path exe = ExecutablePath();
    EXPECT_TRUE(exe.is_absolute()) << exe;
    EXPECT_TRUE(std::filesystem::is_regular_file(exe)) << exe;
    EXPECT_EQ(exe.stem(), "platform_tests");
}

}  // namespace
}  // namespace lumora
