#pragma once

#include <nlohmann/json.hpp>
#include <vector>

#include "device/module_identity.h"
#include "firmware/image_search.h"
#include "profiles/profile.h"

namespace lumora {

// The fields of lumoractl's --json results that are more than a number: each
// builds one field's value from what a command found.

// {"bluetooth": MODULE, "mainboard": MODULE, "known": bool}, each MODULE
// {"identity", "version", "type"} as the texts the version message shows
// (empty strings when the keyboard reports no identity).
nlohmann::json IdentitiesFields(const ModuleIdentities& identities);

// update --auto: one {"name", "decision", "note"} per image file, decision
// a stable word ("newer", "newer-next-run", "latest-version", ...).
nlohmann::json VerdictFields(const std::vector<ImageVerdict>& verdicts);

// profile show: the profile's settings, its keys and the rows in use.
nlohmann::json ProfileFields(const Profile& profile);

// The profile's shortcut and text rows that are not empty.
long ShortcutRowsInUse(const Profile& profile);
long TextRowsInUse(const Profile& profile);

// layout list: one {"index", "name"} per layout.
nlohmann::json LayoutListFields();

}  // namespace lumora
