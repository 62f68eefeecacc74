#include "editors/core/custom_text_assignment.h"

#include "editors/core/custom_text_encoding.h"
#include "editors/core/custom_text_table.h"
#include "editors/core/key_assignment_writer.h"
#include "keymap/key_map_store.h"

namespace lumora {

std::size_t OtherKeysPayloadTotal(int keyIndex) {
    std::size_t total = 0;
    for (int key = 0; key < kKeyCount; ++key) {
        total += key == keyIndex ? 0 : g_payloadLengths[key];
    }
    return total;
}

CustomTextResult AssignCustomTextRow(int keyIndex, int row, std::string_view text) {
    if (KeyRowByIndex(keyIndex) == nullptr || row < 0 || row >= kCustomTextRowCount) {
        return {};
    }
    const CustomTextStrokes strokes = EncodeCustomText(text);
    if (strokes.unprintablePosition != 0) {
        return {false, kMessageErrorCharacter, strokes.unprintablePosition};
    }
    if (strokes.bytes.size() > kPayloadCapacity ||
        OtherKeysPayloadTotal(keyIndex) + strokes.bytes.size() > kPayloadTotalLimit) {
        return {false, kMessageTooManyCharacters, 0};
    }
    WriteKeyAssignment(keyIndex, AssignCustomText, row, strokes.bytes);
    return {true, 0, 0};
}

}  // namespace lumora
