#include "cli/table_commands.h"

#include <algorithm>
#include <charconv>
#include <optional>

#include "cli/command_words.h"
#include "cli/result_fields.h"
#include "editors/core/combination_keys.h"
#include "editors/core/custom_text_table.h"
#include "editors/core/shortcut_hex.h"
#include "editors/core/shortcut_settings.h"
#include "editors/core/shortcut_table.h"
#include "platform/one_line_value.h"
#include "platform/program_folder_lock.h"

namespace lumora {

namespace {

constexpr int kUsageError = 2;

std::optional<int> RowOf(const std::string& text, int rows) {
    int row = -1;
    if (!ParseWholeNumber(text, row) || row < 0 || row >= rows) {
        return std::nullopt;
    }
    return row;
}

// The combination that a capture of these keys would store, found by its
// text: every modifier set and every key that a capture takes.
std::optional<CapturedCombination> CombinationOfText(const std::string& text) {
    constexpr int kVirtualKeys = 256;
    for (int set = 1; set < 32; ++set) {
        const HeldModifiers held{.ctrl = (set & 1) != 0,
                                 .shift = (set & 2) != 0,
                                 .alt = (set & 4) != 0,
                                 .leftWin = (set & 8) != 0,
                                 .rightWin = (set & 16) != 0};
        for (int key = 0; key < kVirtualKeys; ++key) {
            std::optional<CapturedCombination> combination = CaptureCombination(held, key);
            if (combination && combination->text == text) {
                return combination;
            }
        }
    }
    return std::nullopt;
}

int RunShortcut(const std::vector<std::string>& words, std::ostream& out, std::ostream& err) {
    LoadShortcutRows();
    if (words.size() == 2 && words[1] == "list") {
        nlohmann::json rows = nlohmann::json::array();
        for (int row = 0; row < kShortcutRowCount; ++row) {
            const ShortcutRow& shortcut = g_shortcutRows[row];
            const std::string sequence = HexSequenceText(ShortcutSequence(shortcut));
            out << row << '\t' << shortcut.text << '\t' << sequence << '\n';
            rows.push_back({{"row", row}, {"combination", shortcut.text}, {"sequence", sequence}});
        }
        RecordField("shortcuts", std::move(rows));
        return 0;
    }
    if (words.size() != 4 || words[1] != "set") {
        err << "shortcut takes 'list' or 'set ROW COMBO'; see lumoractl --help.\n";
        return kUsageError;
    }
    const std::optional<int> row = RowOf(words[2], kShortcutRowCount);
    const std::optional<CapturedCombination> combination = CombinationOfText(words[3]);
    if (!row || !combination) {
        err << (!row ? "A shortcut row is a number from 0 to 49."
                     : "'" + InputExcerpt(words[3]) +
                           "' is no combination a capture takes: Ctrl+, Shift+, Alt+, Win+ in "
                           "that order, then a letter, a digit, F1 to F12 (not F10) or NUM0 to "
                           "NUM9; Alt needs Ctrl.")
            << '\n';
        return kUsageError;
    }
    if (!SetShortcutRow(*row, combination->text, combination->sequence)) {
        err << "The shortcut table in app.ini cannot be written.\n";
        RecordReason(FailureReason::File);
        return 1;
    }
    out << "Shortcut row " << *row << ": " << combination->text << " ("
        << HexSequenceText(combination->sequence) << ")\n";
    RecordField("row", *row);
    RecordField("combination", combination->text);
    RecordField("sequence", HexSequenceText(combination->sequence));
    return 0;
}

int RunText(const std::vector<std::string>& words, std::ostream& out, std::ostream& err) {
    LoadCustomTexts();
    if (words.size() == 2 && words[1] == "list") {
        nlohmann::json rows = nlohmann::json::array();
        for (int row = 0; row < kCustomTextRowCount; ++row) {
            out << row << '\t' << g_customTexts[row] << '\n';
            rows.push_back({{"row", row}, {"text", g_customTexts[row]}});
        }
        RecordField("texts", std::move(rows));
        return 0;
    }
    if (words.size() != 4 || words[1] != "set") {
        err << "text takes 'list' or 'set ROW TEXT'; see lumoractl --help.\n";
        return kUsageError;
    }
    const std::optional<int> row = RowOf(words[2], kCustomTextRowCount);
    if (!row || !IsOneLine(words[3])) {
        err << (!row ? "A text row is a number from 0 to 49." : "A text row is one line.") << '\n';
        return kUsageError;
    }
    g_customTexts[*row] = words[3];
    if (!SaveCustomTexts()) {
        err << "The text table in app.ini cannot be written.\n";
        RecordReason(FailureReason::File);
        return 1;
    }
    out << "Text row " << *row << ": " << words[3] << '\n';
    RecordField("row", *row);
    RecordField("text", words[3]);
    return 0;
}

}  // namespace

int RunTableCommand(const std::vector<std::string>& words, std::ostream& out, std::ostream& err) {
    // From reading the table to writing it back, so that runs at the same
    // time never write back rows another has changed since.
    const ProgramFolderLock lock;
    return words.front() == "shortcut" ? RunShortcut(words, out, err) : RunText(words, out, err);
}

}  // namespace lumora
