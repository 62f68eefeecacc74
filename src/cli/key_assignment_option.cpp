/*
 * Turns one --assign KEY=WHAT word into a KeyAssignmentOption and applies it to the key-map store.
 * Parsing splits at the first = and then at the first : after it, so a text may itself hold = and
 * :; F1=text:a:b=c gives key F1 and the text a:b=c. The key is resolved by number or USA legend
 * and checked as assignable before the kind is parsed. Applying loads the shortcut or custom text
 * table a kind needs before calling its assignment.
 */
#include "cli/key_assignment_option.h"

#include <algorithm>

#include "cli/command_words.h"
#include "editors/core/custom_text_assignment.h"
#include "editors/core/custom_text_table.h"
#include "editors/core/media_functions.h"
#include "editors/core/shortcut_settings.h"
#include "editors/core/shortcut_table.h"
#include "keymap/key_labels.h"
#include "keymap/key_map_store.h"
#include "keymap/key_table.h"
#include "platform/one_line_value.h"
#include "resources/catalogue_sentence.h"

namespace lumora {

namespace {

// The key a word names: its index, or its legend in the USA layout.
int KeyIndexOf(std::string_view word) {
    int number = -1;
    // A number out of range is refused at once rather than tried as a legend: 200 gives -1 even if
    // some legend read 200.
    if (ParseWholeNumber(word, number) && number >= 0) {
        return number < kKeyCount ? number : -1;
    }
    // Legends are compared exactly and the first key with a matching legend wins; keys without a
    // legend never match.
    for (int key = 0; key < kKeyCount; ++key) {
        const std::string label = UsaKeyLegend(key);
        if (!label.empty() && label == word) {
            return key;
        }
    }
    return -1;
}

std::string MediaNames() {
    std::string names;
    for (const MediaFunction& function : kMediaFunctions) {
        names += (names.empty() ? "" : ", ") + std::string(function.englishName);
    }
    return names;
}

bool ParseWhat(std::string_view what, KeyAssignmentOption& option, std::string& error) {
    using Kind = KeyAssignmentOption::Kind;
    if (what == "clear") {
        option.kind = Kind::Clear;
        return true;
    }
    const std::size_t colon = what.find(':');
    const std::string_view kind = what.substr(0, colon);
    // Without a colon, kind is the whole word and value is empty, so a bare media or text falls
    // through to the usage error.
    const std::string_view value = colon == std::string_view::npos ? "" : what.substr(colon + 1);
    if (colon != std::string_view::npos && kind == "media") {
        option.kind = Kind::Media;
        option.row = MediaRowOfName(value);
        // An unknown name still sets kind to Media; the false return tells the caller to drop the
        // option.
        if (option.row < 0) {
            error = "Unknown media function '" + InputExcerpt(value) + "'; the functions are " +
                    MediaNames() + ".";
        }
        return option.row >= 0;
    }
    if (colon != std::string_view::npos && kind == "shortcut") {
        option.kind = Kind::Shortcut;
        if (!ParseWholeNumber(value, option.row) || option.row < 0 ||
            option.row >= kShortcutRowCount) {
            error = "A shortcut row is a number from 0 to 49 (see lumoractl shortcut list).";
            return false;
        }
        return true;
    }
    if (colon != std::string_view::npos && kind == "text") {
        option.kind = Kind::Text;
        // text: with nothing after it is accepted here as an empty text; checking the text is left
        // to applying.
        option.text = value;
        return true;
    }
    error = "--assign takes KEY=media:NAME, KEY=shortcut:ROW, KEY=text:TEXT or KEY=clear.";
    return false;
}

}  // namespace

bool ParseKeyAssignmentOption(std::string_view word, KeyAssignmentOption& option,
                              std::string& error) {
    const std::size_t equals = word.find('=');
    if (equals == std::string_view::npos) {
        error = "--assign takes KEY=media:NAME, KEY=shortcut:ROW, KEY=text:TEXT or KEY=clear.";
        return false;
    }
    const std::string key(word.substr(0, equals));
    option.keyIndex = KeyIndexOf(key);
    if (option.keyIndex < 0) {
        error = "Unknown key '" + InputExcerpt(key) +
                "': give a key index (0 to 111) or a USA legend such as F1.";
        return false;
    }
    if (!IsAssignableKey(option.keyIndex)) {
        error = "Key '" + InputExcerpt(key) + "' cannot carry an assignment.";
        return false;
    }
    return ParseWhat(word.substr(equals + 1), option, error);
}

bool ApplyKeyAssignmentOption(const KeyAssignmentOption& option, std::ostream& err) {
    using Kind = KeyAssignmentOption::Kind;
    switch (option.kind) {
        case Kind::Media:
            return AssignMediaFunction(option.keyIndex, option.row);
        case Kind::Shortcut:
            // The shortcut rows are loaded first, since the row is resolved from the table they
            // fill.
            LoadShortcutRows();
            return AssignShortcutRow(option.keyIndex, option.row);
        case Kind::Clear:
            return ClearKeyAssignment(option.keyIndex);
        case Kind::Text:
            break;
    }
    LoadCustomTexts();
    // The record's row is the first row of the custom text table that holds the same text, or 0
    // when none does; the text itself is passed either way.
    const auto held = std::ranges::find(g_customTexts, option.text);
    const int row =
        held != g_customTexts.end() ? static_cast<int>(held - g_customTexts.begin()) : 0;
    const CustomTextResult result = AssignCustomTextRow(option.keyIndex, row, option.text);
    if (!result.assigned) {
        // The position where the text was refused becomes the catalogue sentence's argument.
        err << CatalogueSentence(result.message, std::to_string(result.position)) << '\n';
    }
    return result.assigned;
}

}  // namespace lumora
