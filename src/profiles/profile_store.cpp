#include "profiles/profile_store.h"

#include <algorithm>
#include <numeric>
#include <set>

#include "device/device_name_check.h"
#include "device/keyboard_identity.h"
#include "editors/core/custom_text_assignment.h"
#include "editors/core/custom_text_encoding.h"
#include "editors/core/custom_text_table.h"
#include "editors/core/key_assignment_writer.h"
#include "editors/core/media_functions.h"
#include "editors/core/shortcut_settings.h"
#include "keymap/key_labels.h"
#include "keymap/key_map_store.h"
#include "keymap/key_table.h"
#include "keymap/layout_config.h"
#include "keymap/layout_names.h"
#include "keymap/layout_setting.h"
#include "platform/one_line_value.h"
#include "platform/program_folder_lock.h"
#include "resources/catalogue_sentence.h"

namespace lumora {

namespace {

std::vector<std::uint8_t> PayloadOf(int key) {
    return {g_keyPayloads[key].begin(), g_keyPayloads[key].begin() + g_payloadLengths[key]};
}

std::vector<std::uint8_t> SequenceOf(const ShortcutRow& row) {
    const auto sequence = ShortcutSequence(row);
    return {sequence.begin(), sequence.end()};
}

// The readable side of a key's assignment: the media function; the row's
// text when the row still gives the key's bytes; for a typed text that no row
// gives, the text its key strokes type.
ProfileKey ExportKey(int key) {
    const KeyAssignment& record = g_keyAssignments[key];
    ProfileKey exported{.index = key,
                        .legend = UsaKeyLegend(key),
                        .kind = record.kind == AssignMedia || record.kind == AssignCustomText
                                    ? static_cast<AssignKind>(record.kind)
                                    : AssignShortcut,
                        .row = static_cast<int>(record.row),
                        .media = {},
                        .text = {},
                        .bytes = PayloadOf(key)};
    if (exported.kind == AssignMedia) {
        exported.media = MediaNameOfCode(exported.bytes.front());
    } else if (IsShortcutRow(exported.row)) {
        const ShortcutRow& shortcut = g_shortcutRows[exported.row];
        const std::string& text = g_customTexts[exported.row];
        if (exported.kind == AssignShortcut && SequenceOf(shortcut) == exported.bytes) {
            exported.text = shortcut.text;
        } else if (exported.kind == AssignCustomText &&
                   EncodeCustomText(text).bytes == exported.bytes) {
            exported.text = text;
        }
    }
    if (exported.kind == AssignCustomText && exported.text.empty()) {
        exported.text = DecodeCustomText(exported.bytes).value_or("");
    }
    return exported;
}

bool LoadTables(const Profile& profile, std::string& error) {
    for (int row = 0; row < kShortcutRowCount; ++row) {
        const ProfileShortcut& shortcut = profile.shortcuts[row];
        if (!IsOneLine(shortcut.text) || !IsOneLine(profile.texts[row]) ||
            !SetShortcutSequence(g_shortcutRows[row], shortcut.bytes)) {
            error = "Row " + std::to_string(row) +
                    " of the shortcut or text table is not one line or its sequence is longer "
                    "than 62 bytes.";
            return false;
        }
        g_shortcutRows[row].text = shortcut.text;
        g_customTexts[row] = profile.texts[row];
    }
    return true;
}

// The key's assignment as its page would make it; false with error.
bool LoadKey(const ProfileKey& key, std::string& error) {
    const std::string where =
        "Key " + std::to_string(key.index) + " (" + InputExcerpt(key.legend) + "): ";
    if (!IsAssignableKey(key.index)) {
        error = where + "this key cannot carry an assignment.";
        return false;
    }
    if (key.row < 0 || !IsPageRow(key.kind, static_cast<std::uint32_t>(key.row))) {
        error = where + "row " + std::to_string(key.row) + " is not one of the rows 0 to " +
                std::to_string(PageRowCount(key.kind) - 1) + " of its page.";
        return false;
    }
    switch (key.kind) {
        case AssignMedia: {
            const int row = MediaRowOfName(key.media);
            if (row < 0) {
                error = where + "unknown media function '" + InputExcerpt(key.media) + "'.";
                return false;
            }
            if (key.bytes != std::vector<std::uint8_t>{kMediaFunctions[row].code}) {
                error =
                    where + "its bytes are not the code of the media function '" + key.media + "'.";
                return false;
            }
            return AssignMediaFunction(key.index, row);
        }
        case AssignShortcut:
            if (key.bytes.empty() || key.bytes.size() > kMaxShortcutSequence ||
                !WriteKeyAssignment(key.index, AssignShortcut, key.row, key.bytes)) {
                error = where + "a key combination is 1 to 62 bytes.";
                return false;
            }
            return true;
        case AssignCustomText: {
            // A profile may leave the text out; its bytes then say what it types.
            const std::string text =
                key.text.empty() ? DecodeCustomText(key.bytes).value_or("") : key.text;
            const CustomTextResult result = AssignCustomTextRow(key.index, key.row, text);
            if (!result.assigned) {
                // The catalogue's texts end without a full stop.
                error = where + CatalogueSentence(result.message, std::to_string(result.position)) +
                        ".";
                return false;
            }
            if (PayloadOf(key.index) != key.bytes) {
                error = where + "its bytes are not the key strokes of its text.";
                return false;
            }
            return true;
        }
        default:
            error = where + "unknown kind of assignment.";
            return false;
    }
}

}  // namespace

Profile ExportProfile(std::optional<std::uint32_t> sleepTime) {
    const ProgramFolderLock lock;  // files and tables as one run left them
    const SavedLayoutConfig saved = RestoreLastConfig();
    LoadShortcutRows();
    LoadCustomTexts();
    Profile profile{.vendorId = kKeyboardVendorId,
                    .productId = kKeyboardProductId,
                    .layout = std::string(LayoutName(saved.layoutIndex)),
                    .deviceName = saved.deviceName,
                    .sleepTime = sleepTime,
                    .keys = {},
                    .shortcuts = {},
                    .texts = g_customTexts};
    for (int key = 0; key < kKeyCount; ++key) {
        if (g_payloadLengths[key] != 0) {
            profile.keys.push_back(ExportKey(key));
        }
    }
    for (int row = 0; row < kShortcutRowCount; ++row) {
        profile.shortcuts[row] = {g_shortcutRows[row].text, SequenceOf(g_shortcutRows[row])};
    }
    return profile;
}

bool LoadProfileIntoStore(const Profile& profile, const std::optional<std::string>& name,
                          std::string& error) {
    if (profile.vendorId != kKeyboardVendorId || profile.productId != kKeyboardProductId) {
        error = "The profile is made for another keyboard model.";
        return false;
    }
    const int layoutIndex = LayoutIndexOf(profile.layout);
    if (layoutIndex < 0) {
        error = "The profile's layout '" + InputExcerpt(profile.layout) +
                "' is not one of this program's.";
        return false;
    }
    for (const auto& [whose, deviceName] :
         {std::pair{"The profile's device name", profile.deviceName},
          std::pair{"--name", name.value_or("")}}) {
        if (const DeviceNameCheck check = CheckDeviceName(deviceName);
            check.problem != DeviceNameCheck::Problem::None) {
            error = std::string(whose) + ": " + DeviceNameRefusal(check);
            return false;
        }
    }
    if (!LoadTables(profile, error)) {
        return false;
    }
    BuildDefaultImage();
    ApplyLayout(layoutIndex);
    g_keyAssignments = {};
    g_keyPayloads = {};
    g_payloadLengths = {};
    std::set<int> seen;
    for (const ProfileKey& key : profile.keys) {
        if (!seen.insert(key.index).second) {
            error = "Key " + std::to_string(key.index) + " appears twice in the profile.";
            return false;
        }
        if (!LoadKey(key, error)) {
            return false;
        }
    }
    const std::size_t total =
        std::accumulate(g_payloadLengths.begin(), g_payloadLengths.end(), std::size_t{0});
    if (total > kPayloadTotalLimit || !PrepareUploadImage(name.value_or(profile.deviceName))) {
        error = CatalogueSentence(kMessageTooManyCharacters, "") + ".";
        return false;
    }
    return true;
}

bool SaveProfileState(const Profile& profile) {
    const ProgramFolderLock lock;
    std::vector<SettingsSection> sections = ShortcutTableSections();
    sections.push_back(CustomTextSection());
    sections.push_back(LayoutIndexSection(LayoutIndexOf(profile.layout)));
    // The tables first, so that the assignments never name rows that a stop
    // in between would leave unwritten.
    return lock.held() && SettingsFile::App().WriteSections(sections) && SaveAssignments();
}

}  // namespace lumora
