// Whether the udev rule is installed, as the message about a keyboard that this
// user may not open tells it, with the command that fixes it.
#include "device/udev_rule.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>

#include "device/keyboard_identity.h"
#include "temp_folder.h"

namespace lumora {
namespace {

// Two rule folders, the first taking precedence as /etc/udev/rules.d does.
class UdevRule : public testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(m_etc);
        std::filesystem::create_directories(m_lib);
        SetUdevRuleFoldersOverride({m_etc, m_lib});
    }
    void TearDown() override { SetUdevRuleFoldersOverride({}); }

    TempFolder m_root;
    std::filesystem::path m_etc = m_root.path() / "etc";
    std::filesystem::path m_lib = m_root.path() / "lib";
};

TEST_F(UdevRule, FirstFolderWithTheRuleDecides) {
    const auto write = [](const std::filesystem::path& file, const char* text) {
        std::ofstream(file) << text;
    };
    const auto devNull = [](const std::filesystem::path& file) {
        std::filesystem::create_symlink("/dev/null", file);
    };
    struct Row {
        const char* name;
        std::function<void(const std::filesystem::path& etc, const std::filesystem::path& lib)>
            setUp;
        std::filesystem::path installed;  // relative to the test's root
    };
    const std::string rule(kUdevRuleName);
    const Row rows[] = {
        {"nowhere", [](auto&, auto&) {}, {}},
        {"packaged", [&](auto&, auto& lib) { write(lib / rule, "KERNEL"); }, "lib/" + rule},
        {"by hand", [&](auto& etc, auto&) { write(etc / rule, "KERNEL"); }, "etc/" + rule},
        {"masked by a link to /dev/null",
         [&](auto& etc, auto& lib) {
             devNull(etc / rule);
             write(lib / rule, "KERNEL");
         },
         {}},
        {"masked by an empty file",
         [&](auto& etc, auto& lib) {
             write(etc / rule, "");
             write(lib / rule, "KERNEL");
         },
         {}},
    };
    for (const Row& row : rows) {
        std::filesystem::remove(m_etc / rule);
        std::filesystem::remove(m_lib / rule);
        row.setUp(m_etc, m_lib);
        const std::filesystem::path expected =
            row.installed.empty() ? row.installed : m_root.path() / row.installed;
        EXPECT_EQ(InstalledUdevRule(), expected) << row.name;
    }
}

TEST_F(UdevRule, MessageSaysWhetherTheRuleIsInstalledAndNamesTheFix) {
    const std::string missing = NoAccessMessage("/dev/hidraw3");
    EXPECT_NE(missing.find("the udev rule 70-lumora-keyboard.rules is not installed"),
              std::string::npos);
    // The command writes the packaged rule, which matches USB and Bluetooth.
    EXPECT_NE(missing.find("KERNELS==\"0003:BCC4:1050.*|0005:BCC4:1050.*\""), std::string::npos);
    EXPECT_TRUE(missing.ends_with(UdevRuleFixCommand(false))) << missing;

    std::ofstream(m_lib / kUdevRuleName) << "KERNEL";
    const std::string applied = NoAccessMessage("/dev/hidraw3");
    EXPECT_NE(applied.find((m_lib / kUdevRuleName).string() + " is installed"), std::string::npos);
    EXPECT_TRUE(applied.ends_with(
        "sudo udevadm control --reload && sudo udevadm trigger --subsystem-match=hidraw"))
        << applied;
}

}  // namespace
}  // namespace lumora
