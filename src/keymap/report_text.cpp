/*
 * Formats the pieces of the key-map file reports: one-line legends, hex numbers and byte runs,
 * escaped quoted text, size faults and the closing valid-or-damaged line. No helper keeps state;
 * WriteVerdict joins the sentences of the faults the other helpers build.
 */
#include "keymap/report_text.h"

#include <cstdio>

#include "keymap/key_labels.h"

namespace lumora {

std::string OneLineLegend(int layoutIndex, int keyIndex) {
    std::string legend(KeyLabel(layoutIndex, keyIndex));
    for (char& c : legend) {
        if (c == '\n') {
            c = ' ';
        }
    }
    return legend;
}

std::string HexNumber(std::uint32_t value, int digits) {
    char text[16];
    // The * takes the width from digits, so HexNumber(0x1F, 4) gives "0x001F".
    std::snprintf(text, sizeof text, "0x%0*X", digits, value);
    return text;
}

std::string HexBytes(std::span<const std::uint8_t> bytes) {
    std::string text;
    for (const std::uint8_t byte : bytes) {
        char pair[4];
        std::snprintf(pair, sizeof pair, "%02X", byte);
        if (!text.empty()) {
            text += ' ';
        }
        text += pair;
    }
    return text;
}

std::string QuotedBytes(std::string_view bytes) {
    std::string text = "\"";
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        // Control bytes and DEL become \xNN, a newline giving \x0A; bytes from 0x80 up pass
        // through unchanged.
        if (byte < 0x20 || byte == 0x7F) {
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
            text += escaped;
        } else {
            if (c == '"' || c == '\\') {
                text += '\\';
            }
            text += c;
        }
    }
    return text + '"';
}

FileFault SizeFault(std::size_t size, std::size_t expected, std::string_view what) {
    // A reader takes no more than one byte past the expected size.
    const std::string length =
        size > expected ? "more than " + std::to_string(expected) : std::to_string(size);
    // SizeFault(9, 8, "a record") gives "the file holds more than 8 bytes, a record has 8".
    return {"file-size", "the file holds " + length + " bytes, " + std::string(what) + " has " +
                             std::to_string(expected)};
}

bool WriteVerdict(std::ostream& out, std::string_view what, const std::vector<FileFault>& faults) {
    out << what << ": ";
    if (faults.empty()) {
        out << "valid\n";
        return true;
    }
    out << "damaged: ";
    for (std::size_t i = 0; i < faults.size(); ++i) {
        out << (i == 0 ? "" : "; ") << faults[i].sentence;
    }
    out << '\n';
    return false;
}

}  // namespace lumora
