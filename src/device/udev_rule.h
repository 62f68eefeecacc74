#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace lumora {

// The udev rule that lets the user at the seat open the keyboard
// (kUdevRuleName): whether it is in place, and the one command that puts
// access right.

// The rule file that udev uses, or empty when the rule is not installed. As in
// udev, the first rule folder with a file of that name decides, and an empty
// file or a link to /dev/null there masks the rule.
std::filesystem::path InstalledUdevRule();

// The command line that installs the rule in /etc/udev/rules.d and applies it
// to the attached keyboards; with installed, the one that only applies it. On
// Windows, which opens keyboards without a rule, the sentence that says so.
std::string UdevRuleFixCommand(bool installed);

// Where rules are looked for, instead of /etc/udev/rules.d,
// /usr/lib/udev/rules.d and /lib/udev/rules.d (tests use temporary folders);
// an empty list returns to those.
void SetUdevRuleFoldersOverride(std::vector<std::filesystem::path> folders);

}  // namespace lumora
