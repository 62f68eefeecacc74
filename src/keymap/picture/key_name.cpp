/*
 * Turns a key's printed legend and its assignment into the words assistive technology speaks.
 * SpokenKeyLegend swaps common key words, arrows and keypad symbols for catalogue strings.
 * KeyAccessibleName fills the catalogue message chosen by kind and assignability with the
 * flattened legend and content.
 */
#include "keymap/picture/key_name.h"

#include <algorithm>
#include <iterator>

#include "keymap/key_map_types.h"
#include "resources/catalogue.h"
#include "resources/ids/message_ids.h"

namespace lumora {
namespace {

int NameMessage(std::uint32_t kind, bool assignable) {
    // Assignability is checked first, so a key that cannot be assigned reads as not assignable
    // whatever kind it has.
    if (!assignable) {
        return kMessageKeyNameNotAssignable;
    }
    switch (kind) {
        case AssignMedia:
            return kMessageKeyNameMedia;
        case AssignShortcut:
            return kMessageKeyNameShortcut;
        case AssignCustomText:
            return kMessageKeyNameCustomText;
        // Any kind not listed, AssignNone included, reads as unassigned.
        default:
            return kMessageKeyNameUnassigned;
    }
}

// Keys from this index on sit right of the main block: the editing keys, the arrows
// and the numeric keypad.
constexpr int kFirstSideKey = 82;
// What the keypad prints that the main block prints too.
constexpr QStringView kKeypadLegends[] = {u"0", u"1", u"2", u"3", u"4", u"5", u"6", u"7",
                                          u"8", u"9", u".", u"/", u"*", u"-", u"+"};

// Pairs a legend as printed (after OneLine) with the message that speaks it.
struct KeyWord {
    QStringView legend;
    int message;
};
constexpr KeyWord kKeyWords[] = {{u"Shift", kMessageShiftKey}, {u"Enter", kMessageEnterKey},
                                 {u"Tab", kMessageTabKey},     {u"Backspace", kMessageBackspaceKey},
                                 {u"Space", kMessageSpaceKey}, {u"Caps", kMessageCapsLockKey},
                                 {u"↑", kMessageUpArrowKey},   {u"↓", kMessageDownArrowKey},
                                 {u"←", kMessageLeftArrowKey}, {u"→", kMessageRightArrowKey}};

// Newlines become blanks, and simplified() collapses runs of whitespace and trims both ends. For
// example, "Prt Sc\nSys Rq" becomes "Prt Sc Sys Rq".
QString OneLine(QString text) {
    return text.replace(QLatin1Char('\n'), QLatin1Char(' ')).simplified();
}

}  // namespace

QString SpokenKeyLegend(const QString& legend, int keyIndex) {
    const QString printed = OneLine(legend);
    for (const KeyWord& word : kKeyWords) {
        // Compares the whole legend exactly and case-sensitively, so "Caps" matches but "Caps
        // Lock" does not.
        if (printed == word.legend) {
            return LoadString(word.message);
        }
    }
    // Keypad wording applies only from key 82 on. A "1" in the main block stays "1", while the
    // keypad's becomes the keypad message with "1".
    if (keyIndex >= kFirstSideKey &&
        std::ranges::find(kKeypadLegends, printed) != std::end(kKeypadLegends)) {
        return FormatMessage(LoadString(kMessageKeypadKey), {printed});
    }
    return printed;
}

QString KeyAccessibleName(const QString& legend, std::uint32_t kind, bool assignable,
                          const QString& content) {
    // Legend and content are flattened before formatting. trimmed() removes whitespace the filled
    // message leaves at either end, as an empty content may.
    return FormatMessage(LoadString(NameMessage(kind, assignable)),
                         {OneLine(legend), OneLine(content)})
        .trimmed();
}

}  // namespace lumora
