#include "platform/binary_file.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "temp_folder.h"

namespace lumora {
namespace {

TEST(BinaryFileTest, RoundTripAndShortReadKeepsTheRest) {
    TempFolder folder;
    const auto path = folder.path() / "bt_info.bin";
    const std::vector<std::uint8_t> data = {1, 2, 3};
    ASSERT_TRUE(WriteFileAtomically(path, data));

    std::array<std::uint8_t, 5> buffer = {9, 9, 9, 9, 9};
    EXPECT_EQ(ReadFileInto(path, buffer), 3u);
    EXPECT_EQ(buffer, (std::array<std::uint8_t, 5>{1, 2, 3, 9, 9}));
}

TEST(BinaryFileTest, MissingFileReadsNothing) {
    TempFolder folder;
    std::array<std::uint8_t, 2> buffer = {7, 7};
    EXPECT_EQ(ReadFileInto(folder.path() / "absent.bin", buffer), 0u);
    EXPECT_EQ(buffer, (std::array<std::uint8_t, 2>{7, 7}));
}

TEST(BinaryFileTest, ReplacesExistingFileWhole) {
    TempFolder folder;
    const auto path = folder.path() / "layout_config.bin";
    ASSERT_TRUE(WriteFileAtomically(path, std::vector<std::uint8_t>(100, 0xAA)));
    ASSERT_TRUE(WriteFileAtomically(path, std::vector<std::uint8_t>(10, 0x55)));
    EXPECT_EQ(std::filesystem::file_size(path), 10u);
}

TEST(BinaryFileTest, KeepsTheModeOfTheReplacedFile) {
    TempFolder folder;
    const auto path = folder.path() / "app.ini";
    ASSERT_TRUE(WriteFileAtomically(path, std::vector<std::uint8_t>(3, 1)));
    std::filesystem::permissions(
        path, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    ASSERT_TRUE(WriteFileAtomically(path, std::vector<std::uint8_t>(5, 2)));
    EXPECT_EQ(std::filesystem::status(path).permissions(),
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

// A file that other users read gets its mode whatever the umask, and over a
// file that had another; only the file itself is left in the folder.
TEST(BinaryFileTest, GivesTheModeAskedFor) {
    TempFolder folder;
    const auto path = folder.path() / "lumora.prom";
    const mode_t umask = ::umask(077);
    const bool written = WriteFileAtomically(path, std::vector<std::uint8_t>(3, 1), 0644);
    std::filesystem::permissions(path, std::filesystem::perms::owner_read);
    const bool replaced = WriteFileAtomically(path, std::vector<std::uint8_t>(5, 2), 0644);
    ::umask(umask);
    ASSERT_TRUE(written && replaced);
    EXPECT_EQ(std::filesystem::status(path).permissions(),
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                  std::filesystem::perms::group_read | std::filesystem::perms::others_read);
    EXPECT_EQ(std::filesystem::file_size(path), 5u);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()),
                            std::filesystem::directory_iterator()),
              1);
}

TEST(BinaryFileTest, WritesThroughASymbolicLink) {
    TempFolder folder;
    const auto target = folder.path() / "shared" / "app.ini";
    std::filesystem::create_directory(target.parent_path());
    const auto link = folder.path() / "app.ini";
    std::filesystem::create_symlink("shared/app.ini", link);

    ASSERT_TRUE(WriteFileAtomically(link, std::vector<std::uint8_t>(4, 7)));
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(std::filesystem::file_size(target), 4u);
}

// Temporary files of a process that has ended, or too old to be in use, are
// removed at the next write; those of a running writer and other files stay.
TEST(BinaryFileTest, RemovesStaleTemporariesAtTheNextWrite) {
    struct Case {
        std::string name;
        bool old;
        bool removed;
    };
    const std::string live = std::to_string(::getpid());
    const Case cases[] = {
        {".app.ini.lumora-tmp-2147483647-0", false, true},  // no such process
        {".app.ini.lumora-tmp-" + live + "-900", false, false},
        {".app.ini.lumora-tmp-" + live + "-901", true, true},
        {".app.ini.lumora-tmp-x", true, true},
        {".other.ini.lumora-tmp-2147483647-0", true, false},
        {"app.ini.bak", true, false},
    };
    TempFolder folder;
    for (const Case& c : cases) {
        const auto path = folder.path() / c.name;
        std::ofstream(path) << "left over";
        if (c.old) {
            std::filesystem::last_write_time(
                path, std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
        }
    }
    ASSERT_TRUE(WriteFileAtomically(folder.path() / "app.ini", std::vector<std::uint8_t>(1, 0)));
    for (const Case& c : cases) {
        EXPECT_EQ(std::filesystem::exists(folder.path() / c.name), !c.removed) << c.name;
    }
}

}  // namespace
}  // namespace lumora
