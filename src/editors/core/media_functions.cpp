#include "editors/core/media_functions.h"

#include <algorithm>

#include "editors/core/key_assignment_writer.h"

namespace lumora {

bool AssignMediaFunction(int keyIndex, int row) {
    if (row < 0 || row >= kMediaFunctionCount) {
        return false;
    }
    const std::uint8_t code = kMediaFunctions[row].code;
    return WriteKeyAssignment(keyIndex, AssignMedia, row, {&code, 1});
}

int MediaRowOfName(std::string_view englishName) {
    const auto found = std::ranges::find(kMediaFunctions, englishName, &MediaFunction::englishName);
    return found != kMediaFunctions.end() ? static_cast<int>(found - kMediaFunctions.begin()) : -1;
}

}  // namespace lumora
