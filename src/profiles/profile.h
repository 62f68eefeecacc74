#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "editors/core/custom_text_table.h"
#include "editors/core/shortcut_table.h"
#include "keymap/key_map_types.h"

namespace lumora {

// A keyboard configuration as the Firmware/Layout dialog would upload it, in a
// form people can read and keep: what lumoractl's `profile export` writes and
// its `profile apply` sends to every keyboard.
inline constexpr int kProfileFormat = 1;

struct ProfileKey {
    int index = -1;
    std::string legend;  // the key's USA legend, for people; apply goes by index
    AssignKind kind = AssignNone;
    int row = 0;                      // the editor row the assignment came from
    std::string media;                // media: the function's name
    std::string text;                 // shortcut: the row's text; custom text: the text typed
    std::vector<std::uint8_t> bytes;  // the payload the keyboard receives
};

struct ProfileShortcut {
    std::string text;
    std::vector<std::uint8_t> bytes;
};

struct Profile {
    int format = kProfileFormat;
    int vendorId = 0;
    int productId = 0;
    std::string layout;
    std::string deviceName;
    std::optional<std::uint32_t> sleepTime;  // none: apply leaves the keyboard's as it is
    std::vector<ProfileKey> keys;            // in key-index order
    std::array<ProfileShortcut, kShortcutRowCount> shortcuts;
    CustomTexts texts;
};

// The profile as JSON with its "sha256" over the canonical content (the
// compact JSON of everything else, keys sorted).
std::string ProfileJson(const Profile& profile);

// Reads a profile. False with one sentence in error for JSON that is not a
// profile, another format version, a checksum that does not match (the file
// was changed) or a field of the wrong type. The model is checked on apply.
bool ReadProfile(const std::string& json, Profile& profile, std::string& error);

}  // namespace lumora
