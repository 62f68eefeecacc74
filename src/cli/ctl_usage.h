#pragma once

#include <span>
#include <string>
#include <string_view>

namespace lumora {

// One command of lumoractl: its first word and its lines in the --help text.
struct CtlCommandHelp {
    std::string_view word;
    std::string_view text;
};

// Every command, in the order --help lists them.
std::span<const CtlCommandHelp> CtlCommands();

// The --help text.
std::string CtlUsage();

// The help of the command whose first word is word (`lumoractl WORD --help`);
// empty for a word that names no command.
std::string CtlCommandUsage(std::string_view word);

}  // namespace lumora
