#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <vector>

#include "../platform/temp_folder.h"
#include "key_map_fixture.h"
#include "keymap/assignment_records.h"
#include "keymap/key_map_store.h"
#include "keymap/layout_setting.h"
#include "platform/debug_output.h"
#include "platform/program_folder.h"

namespace lumora {
namespace {

std::vector<std::uint8_t> FileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
}

// The default image with every byte after the key counts set to fill.
std::vector<std::uint8_t> DefaultHeaderThen(std::uint8_t fill) {
    const KeyMap map;
    std::vector<std::uint8_t> bytes(map.image.begin(), map.image.end());
    std::fill(bytes.begin() + kOrdinaryCountOffset + 1, bytes.end(), fill);
    return bytes;
}

class KeyMapFilesTest : public ::testing::Test {
protected:
    void SetUp() override { SetProgramFolderOverride(m_folder.path()); }
    void TearDown() override {
        SetProgramFolderOverride({});
        g_keyAssignments = {};
        g_layoutImage = {};
    }
    TempFolder m_folder;
};

TEST_F(KeyMapFilesTest, AssignmentRecordsRoundTripByteForByte) {
    for (int k = 0; k < kKeyCount; ++k) {
        g_keyAssignments[k] = {static_cast<std::uint32_t>(k % 4), static_cast<std::uint32_t>(k),
                               0x01020304u * static_cast<std::uint32_t>(k)};
    }
    const KeyAssignments saved = g_keyAssignments;
    ASSERT_TRUE(SaveAssignments());
    const std::vector<std::uint8_t> file = FileBytes(ProgramFile("bt_info.bin"));
    ASSERT_EQ(file.size(), 1344u);
    // Key 1: kind 1, row 1, column 0x01020304, each little-endian.
    EXPECT_EQ(std::vector<std::uint8_t>(file.begin() + 12, file.begin() + 24),
              (std::vector<std::uint8_t>{1, 0, 0, 0, 1, 0, 0, 0, 4, 3, 2, 1}));

    g_keyAssignments = {};
    LoadAssignments();
    EXPECT_EQ(g_keyAssignments, saved);
    ASSERT_TRUE(SaveAssignments());
    EXPECT_EQ(FileBytes(ProgramFile("bt_info.bin")), file);
}

TEST_F(KeyMapFilesTest, ImageRoundTripLeavesNoTemporaryFile) {
    BuildDefaultImage();
    for (std::size_t i = kOrdinaryCountOffset + 1; i < kImageSize; ++i) {
        g_layoutImage[i] = static_cast<std::uint8_t>(i * 7);
    }
    const LayoutImage saved = g_layoutImage;
    ASSERT_TRUE(SaveImage());
    g_layoutImage = {};
    LoadImage();
    EXPECT_EQ(g_layoutImage, saved);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(m_folder.path()),
                            std::filesystem::directory_iterator()),
              1);
}

// A missing or short file replaces only the bytes it holds; the rest of the
// store keeps what it had.
TEST_F(KeyMapFilesTest, MissingAndShortFilesReplaceOnlyWhatTheyHold) {
    struct Store {
        std::string_view name;
        std::function<std::vector<std::uint8_t>()> bytes;
        std::vector<std::uint8_t> held;  // what memory holds before loading
        std::vector<std::uint8_t> file;  // the whole file, cut short below
        std::function<void(const std::vector<std::uint8_t>&)> set;
        std::function<void()> load;
    };
    const Store stores[] = {
        {"bt_info.bin",
         [] {
             const AssignmentRecordBytes b = EncodeAssignmentRecords(g_keyAssignments);
             return std::vector<std::uint8_t>(b.begin(), b.end());
         },
         std::vector<std::uint8_t>(kAssignmentFileSize, 0x77),
         std::vector<std::uint8_t>(kAssignmentFileSize, 0x11),
         [](const auto& bytes) {
             g_keyAssignments = DecodeAssignmentRecords(
                 std::span<const std::uint8_t, kAssignmentFileSize>(bytes.data(), bytes.size()));
         },
         LoadAssignments},
        {"layout_config.bin",
         [] { return std::vector<std::uint8_t>(g_layoutImage.begin(), g_layoutImage.end()); },
         DefaultHeaderThen(0x77), DefaultHeaderThen(0x11),
         [](const auto& bytes) { std::ranges::copy(bytes, g_layoutImage.begin()); }, LoadImage},
    };
    for (const Store& store : stores) {
        for (const std::size_t length : {0u, 1u, 30u, 1000u}) {
            SCOPED_TRACE(std::string(store.name) + " of " + std::to_string(length) + " bytes");
            std::filesystem::remove(ProgramFile(store.name));
            if (length != 0) {
                WriteBytes(
                    ProgramFile(store.name),
                    std::vector<std::uint8_t>(store.file.begin(), store.file.begin() + length));
            }
            store.set(store.held);
            std::vector<std::uint8_t> expected = store.held;
            std::copy_n(store.file.begin(), length, expected.begin());
            store.load();
            EXPECT_EQ(store.bytes(), expected);
        }
    }
}

// The keyboard cannot use an image with a damaged header: it is not loaded,
// as if the file were missing.
TEST_F(KeyMapFilesTest, ImageWithDamagedHeaderIsNotUsed) {
    const std::pair<std::size_t, std::uint8_t> damages[] = {
        {0, 0x35}, {kSpecialCountOffset, 9}, {kOrdinaryCountOffset, 103}};
    for (const auto& [offset, value] : damages) {
        SCOPED_TRACE(offset);
        std::vector<std::uint8_t> file = DefaultHeaderThen(0x11);
        file[offset] = value;
        WriteBytes(ProgramFile("layout_config.bin"), file);
        BuildDefaultImage();
        const LayoutImage before = g_layoutImage;
        DebugCapture capture;
        LoadImage();
        EXPECT_EQ(g_layoutImage, before);
        EXPECT_EQ(capture.messages().size(), 1u);
    }
}

TEST_F(KeyMapFilesTest, StoredLayoutDefaultsToFrance) {
    EXPECT_EQ(ReadStoredLayoutIndex(), 2);
    ASSERT_TRUE(StoreLayoutIndex(11));
    EXPECT_EQ(ReadStoredLayoutIndex(), 11);
}

TEST(KeyMapStore, ClearingAKeyRemovesRecordPayloadAndLength) {
    g_keyAssignments[9] = {AssignCustomText, 4, 0};
    g_keyPayloads[9].fill(0x33);
    g_payloadLengths[9] = 63;
    g_payloadLengths[10] = 2;
    EXPECT_TRUE(ClearKeyAssignment(9));
    EXPECT_EQ(g_keyAssignments[9], KeyAssignment{});
    EXPECT_EQ(g_keyPayloads[9], KeyPayload{});
    EXPECT_EQ(g_payloadLengths[9], 0);
    EXPECT_EQ(g_payloadLengths[10], 2);
    EXPECT_FALSE(ClearKeyAssignment(kKeyCount));
    g_payloadLengths = {};
}

TEST(KeyMapStore, SelectedKeyIndex) {
    const std::pair<int, int> cases[] = {{0, -1}, {1425, 0}, {1467, 42}, {1536, 111}, {1537, -1}};
    for (const auto& [buttonId, keyIndex] : cases) {
        g_selectedKeyId = buttonId;
        EXPECT_EQ(SelectedKeyIndex(), keyIndex) << buttonId;
    }
    g_selectedKeyId = 0;
}

}  // namespace
}  // namespace lumora
