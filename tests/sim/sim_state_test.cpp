/*
 * Checks that SimKeyboard state survives a save to a file and a load into another keyboard, and
 * that a load which fails leaves the keyboard unchanged. Each test gets its own temporary folder.
 * Configure first sets a name, a sleep time and a small firmware image through the protocol, so
 * the saved state differs from the defaults.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "sim/sim_keyboard.h"
#include "sim_test_support.h"

namespace lumora {
namespace {

// A fresh folder per test, removed afterwards.
class SimStateTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id and the test name keep parallel runs and separate tests from sharing a
        // folder.
        m_folder = std::filesystem::temp_directory_path() /
                   ("lumora_sim_" + std::to_string(::getpid()) + "_" + info->name());
        std::filesystem::create_directories(m_folder);
    }
    void TearDown() override { std::filesystem::remove_all(m_folder); }

    std::filesystem::path m_folder;
};

// Gives the keyboard a name and a small firmware image through the protocol.
void Configure(SimKeyboard& keyboard) {
    ASSERT_EQ(test::Status(keyboard, test::Command(0x15, {16})), 1);
    ASSERT_EQ(test::Status(keyboard, test::Data("Theatre 3")), 1);
    // Sleep time 0x2710 = 10000, little-endian after 0xAA.
    ASSERT_EQ(test::Status(keyboard, test::Command(0x04, {0xAA, 0x10, 0x27})), 1);
    // A 3-byte image 05 06 07: byte sum 0x12, word sum 0x070605.
    ASSERT_EQ(test::Status(keyboard, test::Command(0x13, {3, 0, 0, 0, 0x12, 0, 0, 0, 5, 6, 7})), 1);
    Report data{};
    data[0] = 1;
    data[1] = 5;
    data[2] = 6;
    data[3] = 7;
    // A data report in the middle of a block gets no answer. The trailer, with the byte sum in
    // byte 1 and the word sum from byte 5, closes the block.
    ASSERT_TRUE(test::Send(keyboard, data).empty());
    Report trailer{};
    trailer[0] = 1;
    trailer[1] = 0x12;
    trailer[5] = 5;
    trailer[6] = 6;
    trailer[7] = 7;
    ASSERT_EQ(test::Status(keyboard, trailer), 1);
}

TEST_F(SimStateTest, SavedStateLoadsIntoAnotherKeyboard) {
    SimOptions options;
    options.initialCount = 123456;
    options.mainboardIdentity = 0x2d0eb3cd4501a21f;
    SimKeyboard original(options);
    Configure(original);
    const auto file = m_folder / "state.txt";
    ASSERT_TRUE(original.SaveState(file));

    SimKeyboard copy;
    ASSERT_TRUE(copy.LoadState(file));
    EXPECT_EQ(copy.Count(), 123456u);
    EXPECT_EQ(copy.SleepTime(), 10000u);
    EXPECT_EQ(copy.Name(), original.Name());
    EXPECT_EQ(copy.Image(0x13), (std::vector<std::uint8_t>{5, 6, 7}));
    EXPECT_TRUE(copy.Image(0x14).empty());
    // The restored keyboard must answer command 0x11 exactly as the original does.
    EXPECT_EQ(test::Send(copy, test::Command(0x11)), test::Send(original, test::Command(0x11)));
}

TEST_F(SimStateTest, DamagedFileChangesNothing) {
    SimKeyboard keyboard;
    Configure(keyboard);
    const auto file = m_folder / "state.txt";
    ASSERT_TRUE(keyboard.SaveState(file));
    // Appending a line whose count cannot be parsed makes the whole load fail. The sleep time and
    // the image checked below must keep their saved values.
    std::ofstream(file, std::ios::app) << "count zz\n";
    EXPECT_FALSE(keyboard.LoadState(file));
    EXPECT_FALSE(keyboard.LoadState(m_folder / "missing.txt"));
    EXPECT_EQ(keyboard.SleepTime(), 10000u);
    EXPECT_EQ(keyboard.Image(0x13).size(), 3u);
}

}  // namespace
}  // namespace lumora
