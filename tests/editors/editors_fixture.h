#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "../platform/temp_folder.h"
#include "editors/core/custom_text_table.h"
#include "editors/core/shortcut_table.h"
#include "keymap/key_map_store.h"
#include "platform/program_folder.h"
#include "platform/settings_file.h"

namespace lumora {

// Each test starts with the store and tables as at program start and an
// app.ini of its own in a temporary program folder.
class EditorsTest : public ::testing::Test {
protected:
    void SetUp() override { SetProgramFolderOverride(m_folder.path()); }
    void TearDown() override {
        SetProgramFolderOverride({});
        g_keyAssignments = {};
        g_keyPayloads = {};
        g_payloadLengths = {};
        g_shortcutRows = StartShortcutRows();
        g_customTexts = {};
    }

    static std::vector<std::uint8_t> PayloadOf(int key) {
        return {g_keyPayloads[key].begin(), g_keyPayloads[key].begin() + g_payloadLengths[key]};
    }

    static std::string Setting(std::string_view section, std::string_view key) {
        return SettingsFile::App().GetString(section, key, "(missing)");
    }
    static void Store(std::string_view section, std::string_view key, std::string_view value) {
        ASSERT_TRUE(SettingsFile::App().WriteString(section, key, value));
    }

    TempFolder m_folder;
};

}  // namespace lumora
