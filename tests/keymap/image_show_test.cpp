#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>

#include "../platform/temp_folder.h"
#include "cli/image_show.h"
#include "cli/result_fields.h"
#include "key_map_fixture.h"
#include "keymap/assignment_records.h"
#include "keymap/layout_names.h"
#include "keymap/layout_zones.h"
#include "platform/program_folder.h"
#include "platform/settings_file.h"

namespace lumora {
namespace {

class ImageShowTest : public ::testing::Test {
protected:
    void SetUp() override { SetProgramFolderOverride(m_folder.path()); }
    void TearDown() override { SetProgramFolderOverride({}); }

    std::string Write(std::string_view name, std::span<const std::uint8_t> bytes) {
        const std::filesystem::path path = m_folder.path() / name;
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
        return path.string();
    }
    int Run(const std::vector<std::string>& args) {
        m_out.str("");
        m_err.str("");
        return RunImageShow(args, m_out, m_err);
    }

    TempFolder m_folder;
    std::ostringstream m_out;
    std::ostringstream m_err;
};

TEST_F(ImageShowTest, ExplainsTheDefaultImageInTheStoredLayout) {
    KeyMap map;
    ApplyLayoutToZones(LayoutIndexOf("USA"), map.slots, map.zones);
    map.Assign(42, AssignMedia, {0x12});
    map.Assign(0, AssignShortcut, kCtrlShiftEsc);
    ASSERT_TRUE(map.Encode());
    SetImageDeviceName(map.image, "Ward 3");
    const std::string path = Write("layout_config.bin", map.image);
    ASSERT_TRUE(SettingsFile::App().WriteString("config", "comboSel", "11"));

    EXPECT_EQ(Run({}), 0);
    EXPECT_EQ(m_out.str(), "File: " + path +
                               "\n"
                               "Layout image: valid\n"
                               "Special keys: 8\n"
                               "Ordinary keys: 104\n"
                               "Device name: \"Ward 3\" (6 bytes)\n"
                               "Layout: zones and codes match Hebrew, USA\n"
                               "Legends: USA\n"
                               "Assignment table: 2 entries\n"
                               "  key 0 \"Esc\" (code 0x29): key strokes, payload E0 E1 29 FF\n"
                               "  key 42 \"A\" (code 0x04): media, payload 12\n");
    EXPECT_EQ(m_err.str(), "");
}

TEST_F(ImageShowTest, DamagedImagesAreNamedAndExitWithOne) {
    struct Case {
        std::string_view name;
        std::function<void(std::vector<std::uint8_t>&)> damage;
        std::string_view problem;
    };
    const Case cases[] = {
        {"bad magic", [](auto& b) { b[0] = 0x35; }, "bad magic 0xABCD1235, expected 0xABCD1234"},
        {"short file", [](auto& b) { b.resize(100); },
         "the file holds 100 bytes, a layout image has 4096"},
        {"long file", [](auto& b) { b.push_back(0); },
         "the file holds more than 4096 bytes, a layout image has 4096"},
        {"N too large", [](auto& b) { b[kEntryCountOffset] = 113; },
         "the assignment table has 113 entries, more than the 112 keys"},
        {"payload past the end",
         [](auto& b) {
             b[kEntryCountOffset] = 100;  // 43 payloads of 63 bytes fit, the 44th not
             std::fill_n(b.begin() + kTableOffset, 200, 0x3F);
         },
         "the payload of table entry 44 runs past the end of the image"},
        {"device name too long", [](auto& b) { b[kNameLengthOffset] = 17; },
         "device name length 17 exceeds 16"},
        {"key counts", [](auto& b) { b[kSpecialCountOffset] = 9; },
         "key counts 9 and 104 instead of 8 special and 104 ordinary keys"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const KeyMap map;
        std::vector<std::uint8_t> bytes(map.image.begin(), map.image.end());
        c.damage(bytes);
        EXPECT_EQ(Run({Write("damaged.bin", bytes)}), 1);
        EXPECT_NE(m_out.str().find("Layout image: damaged: " + std::string(c.problem) + "\n"),
                  std::string::npos)
            << m_out.str();
    }
}

TEST_F(ImageShowTest, ExplainsAssignmentRecords) {
    KeyAssignments records{};
    records[42] = {AssignMedia, 7, 0};
    records[55] = {AssignCustomText, 2, 0};
    const std::string path = Write("bt_info.bin", EncodeAssignmentRecords(records));
    EXPECT_EQ(Run({"--assignments"}), 0);
    EXPECT_EQ(m_out.str(), "File: " + path +
                               "\n"
                               "Assignment records: valid\n"
                               "Legends: France\n"
                               "Assigned keys: 2\n"
                               "  key 42 \"Q\": media, row 7, column 0\n"
                               "  key 55 \"> <\": custom text, row 2, column 0\n");

    records[3].kind = 9;
    EXPECT_EQ(Run({"--assignments", Write("other.bin", EncodeAssignmentRecords(records))}), 1);
    EXPECT_NE(m_out.str().find("Assignment records: damaged: key 3 has unknown kind 9\n"),
              std::string::npos);
    records[3].kind = AssignNone;
    records[5] = {AssignShortcut, 1000, 0};
    records[6] = {AssignMedia, 16, 0};
    EXPECT_EQ(Run({"--assignments", Write("rows.bin", EncodeAssignmentRecords(records))}), 1);
    EXPECT_NE(m_out.str().find("Assignment records: damaged: key 5 has row 1000, outside 0 to 49 "
                               "of its shortcut page; key 6 has row 16, outside 0 to 15 of its "
                               "media page\n"),
              std::string::npos)
        << m_out.str();
    EXPECT_EQ(Run({Write("short.bin", std::vector<std::uint8_t>(1343)), "--assignments"}), 1);
    EXPECT_NE(m_out.str().find("the file holds 1343 bytes"), std::string::npos);
}

// The fields of --json: the explanation as data, beside the same text.
TEST_F(ImageShowTest, LayoutImageFieldsCarryEachEntry) {
    KeyMap map;
    ApplyLayoutToZones(LayoutIndexOf("USA"), map.slots, map.zones);
    map.Assign(42, AssignMedia, {0x12});
    map.Assign(0, AssignShortcut, kCtrlShiftEsc);
    map.Assign(30, AssignCustomText, {0xE1, 0x0B, 0xFF, 0x0C});  // "Hi"
    ASSERT_TRUE(map.Encode());
    SetImageDeviceName(map.image, "Ward 3");
    ASSERT_TRUE(SettingsFile::App().WriteString("config", "comboSel", "11"));
    TakeOutcome();
    const std::string path = Write("layout_config.bin", map.image);
    ASSERT_EQ(Run({}), 0);

    EXPECT_EQ(TakeOutcome().fields,
              nlohmann::json::parse(R"({
        "file": )" + nlohmann::json(path).dump() +
                                    R"(, "kind": "layout", "valid": true, "faults": [],
        "specialKeys": 8, "ordinaryKeys": 104, "deviceName": "Ward 3",
        "layouts": ["Hebrew", "USA"], "legends": "USA", "entryCount": 3,
        "entries": [
            {"key": 0, "legend": "Esc", "code": 41, "kind": "keystrokes",
             "payload": [224, 225, 41, 255], "function": null},
            {"key": 30, "legend": "E", "code": 8, "kind": "keystrokes",
             "payload": [225, 11, 255, 12], "function": null},
            {"key": 42, "legend": "A", "code": 4, "kind": "media",
             "payload": [18], "function": "Mute"}]})"));
}

TEST_F(ImageShowTest, AssignmentRecordFieldsCarryEachKind) {
    KeyAssignments records{};
    records[42] = {AssignMedia, 7, 0};
    records[43] = {AssignShortcut, 4, 0};
    records[55] = {AssignCustomText, 2, 0};
    TakeOutcome();
    const std::string path = Write("bt_info.bin", EncodeAssignmentRecords(records));
    ASSERT_EQ(Run({"--assignments"}), 0);

    EXPECT_EQ(TakeOutcome().fields,
              nlohmann::json::parse(R"({
        "file": )" + nlohmann::json(path).dump() +
                                    R"(, "kind": "assignments", "valid": true, "faults": [],
        "legends": "France",
        "keys": [
            {"key": 42, "legend": "Q", "kind": "media", "row": 7, "column": 0,
             "function": "Mute"},
            {"key": 43, "legend": "S", "kind": "shortcut", "row": 4, "column": 0,
             "function": null},
            {"key": 55, "legend": "> <", "kind": "text", "row": 2, "column": 0,
             "function": null}]})"));
}

// Each fault of a damaged file as a stable word and its sentence; a file of
// the wrong size or magic has no further fields.
TEST_F(ImageShowTest, DamagedFilesListTheirFaults) {
    struct Case {
        std::string_view name;
        std::vector<std::string> args;
        std::vector<std::uint8_t> bytes;
        nlohmann::json faults;
        bool readable;
    };
    const KeyMap map;
    std::vector<std::uint8_t> image(map.image.begin(), map.image.end());
    image[kNameLengthOffset] = 17;
    image[kEntryCountOffset] = 113;
    std::vector<std::uint8_t> badMagic(map.image.begin(), map.image.end());
    badMagic[0] = 0x35;
    KeyAssignments records{};
    records[3].kind = 9;
    records[5] = {AssignShortcut, 1000, 0};
    const AssignmentRecordBytes recordBytes = EncodeAssignmentRecords(records);
    const Case cases[] = {
        {"image",
         {},
         image,
         {{{"reason", "name-length"}, {"message", "device name length 17 exceeds 16"}},
          {{"reason", "entry-count"},
           {"message", "the assignment table has 113 entries, more than the 112 keys"}}},
         true},
        {"magic",
         {},
         badMagic,
         {{{"reason", "magic"}, {"message", "bad magic 0xABCD1235, expected 0xABCD1234"}}},
         false},
        {"records",
         {"--assignments"},
         {recordBytes.begin(), recordBytes.end()},
         {{{"reason", "unknown-kind"}, {"message", "key 3 has unknown kind 9"}},
          {{"reason", "row-outside-page"},
           {"message", "key 5 has row 1000, outside 0 to 49 of its shortcut page"}}},
         true},
        {"size",
         {"--assignments"},
         std::vector<std::uint8_t>(1343),
         {{{"reason", "file-size"},
           {"message", "the file holds 1343 bytes, an assignment record file has 1344"}}},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> args = c.args;
        args.push_back(Write("damaged.bin", c.bytes));
        TakeOutcome();
        EXPECT_EQ(Run(args), 1);
        const nlohmann::json fields = TakeOutcome().fields;
        EXPECT_EQ(fields.value("valid", true), false);
        EXPECT_EQ(fields.value("faults", nlohmann::json()), c.faults);
        EXPECT_EQ(fields.contains("legends"), c.readable);
    }
}

TEST_F(ImageShowTest, UnreadableFileAndWrongArguments) {
    EXPECT_EQ(Run({}), 1);
    EXPECT_NE(m_err.str().find("layout_config.bin: no such file"), std::string::npos);
    EXPECT_EQ(Run({m_folder.path().string()}), 1);
    EXPECT_NE(m_err.str().find(": not a regular file"), std::string::npos);
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--bogus"}, std::vector<std::string>{"a.bin", "b.bin"}}) {
        EXPECT_EQ(Run(args), 2);
        EXPECT_NE(m_err.str().find("usage: lumoractl image show"), std::string::npos);
    }
}

}  // namespace
}  // namespace lumora
