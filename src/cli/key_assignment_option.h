#pragma once

#include <ostream>
#include <string>
#include <string_view>

namespace lumora {

// One `--assign KEY=WHAT` of layout upload: what the assignment window would
// give the key. Parsing checks the words; applying runs the page's own checks
// against the store.
struct KeyAssignmentOption {
    enum class Kind { Media, Shortcut, Text, Clear };
    int keyIndex = -1;
    Kind kind = Kind::Clear;
    int row = 0;       // Media: the function's row; Shortcut: the table's row
    std::string text;  // Text
};

// KEY is a key index or a legend of the USA layout ("F1", "A", "Prt Sc Sys Rq"
// with its line break as a space); WHAT is media:NAME, shortcut:ROW,
// text:TEXT or clear. Keys that cannot carry an assignment (Fn, USB, 2.4G, BT,
// Touch Pad and the others the picture disables) are refused. False with a
// one-sentence reason in error.
bool ParseKeyAssignmentOption(std::string_view word, KeyAssignmentOption& option,
                              std::string& error);

// Puts the assignment into the key-map store, as the pages do: a shortcut
// row comes from the table in app.ini; a text is checked and encoded (its
// record's row is the first row of the custom text table that holds the same
// text, otherwise 0). False, with the store unchanged and the page's message
// as one sentence on err, when the text is refused.
bool ApplyKeyAssignmentOption(const KeyAssignmentOption& option, std::ostream& err);

}  // namespace lumora
