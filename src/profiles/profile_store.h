#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "profiles/profile.h"

namespace lumora {

// The configuration that the program folder holds (bt_info.bin,
// layout_config.bin, the layout, the shortcut and text tables of app.ini) as
// a profile, as the dialog would upload it.
Profile ExportProfile(std::optional<std::uint32_t> sleepTime);

// Puts a profile into the key-map store and the two tables, from the default
// image up, with every check the assignment pages make (rows of their page,
// characters, 63 bytes per key, 2048 in all), the image's own and the device
// name's (both the profile's and name); nothing is written to disk. name,
// when given, replaces the profile's device name. A typed text left empty is
// read from its bytes. False with one sentence in error, naming the reason
// and quoting at most 80 characters of any input, when the profile is
// refused.
bool LoadProfileIntoStore(const Profile& profile, const std::optional<std::string>& name,
                          std::string& error);

// Writes what the dialog's OK and the closing of the keyboard picture write:
// the assignment records, and the layout index and both tables in one
// rewrite of app.ini, all under one hold of the program folder's lock. False
// when a file cannot be written.
bool SaveProfileState(const Profile& profile);

}  // namespace lumora
