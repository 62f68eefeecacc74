/*
 * Turns the bytes of a layout_config.bin into a LayoutImageExplanation and writes it out as text.
 * ExplainLayoutImage stops with one size fault for a file of the wrong length, or with the header
 * faults for a wrong magic. Otherwise it marks the explanation readable, gathers every fault it
 * finds, and reads the header fields, zones and assignment table. It names each entry's key
 * through the default slots. WriteLayoutImageExplanation prints the verdict first and the details
 * only when the explanation is readable.
 */
#include "keymap/image_report.h"

#include <algorithm>

#include "keymap/assignment_table.h"
#include "keymap/image_header.h"
#include "keymap/layout_image.h"
#include "keymap/layout_names.h"
#include "keymap/layout_zones.h"

namespace lumora {
namespace {

// Each problem adds its own fault, so several can be reported together; none of them stops the
// reading that follows.
std::vector<FileFault> ImageFaults(const LayoutImage& image, const AssignmentTable& table) {
    std::vector<FileFault> faults = ImageHeaderFaults(image);
    if (image[kNameLengthOffset] > kNameCapacity) {
        faults.push_back({"name-length", "device name length " +
                                             std::to_string(image[kNameLengthOffset]) +
                                             " exceeds " + std::to_string(kNameCapacity)});
    }
    // N is one byte and can exceed the key count. Such a count is reported, but its entries are
    // still read as far as they fit.
    if (table.declaredEntries > static_cast<std::size_t>(kKeyCount)) {
        faults.push_back(
            {"entry-count", "the assignment table has " + std::to_string(table.declaredEntries) +
                                " entries, more than the " + std::to_string(kKeyCount) + " keys"});
    }
    if (!table.complete()) {
        faults.push_back({"payload-past-end", "the payload of table entry " +
                                                  std::to_string(table.entries.size() + 1) +
                                                  " runs past the end of the image"});
    }
    return faults;
}

// The caller's layout when the zones allow it, else the first one they match.
int LegendLayout(const std::vector<int>& matches, int preferred) {
    // The caller's index is normalized first. With matches {3, 7}, a preferred 7 stays 7 and a
    // preferred 5 gives 3. With no matches, the normalized preferred index is kept.
    preferred = ValidLayoutIndex(preferred);
    if (matches.empty() || std::ranges::find(matches, preferred) != matches.end()) {
        return preferred;
    }
    return matches.front();
}

void WriteMatches(const std::vector<int>& matches, std::ostream& out) {
    out << "Layout: zones and codes match ";
    // With no matches this prints the fallback words, and the loop below adds nothing.
    if (matches.empty()) {
        out << "no national layout";
    }
    for (std::size_t i = 0; i < matches.size(); ++i) {
        out << (i == 0 ? "" : ", ") << LayoutName(matches[i]);
    }
    out << '\n';
}

void WriteEntry(const ImageEntryExplained& entry, std::ostream& out) {
    out << "  ";
    // A negative key means no zone carries the code, so only the code is printed.
    if (entry.key < 0) {
        out << "code " << HexNumber(entry.code, 2) << " (no key)";
    } else {
        out << "key " << entry.key << " \"" << entry.legend << "\" (code "
            << HexNumber(entry.code, 2) << ')';
    }
    // Only flags exactly equal to kMediaFlags count as media; every other flags byte prints as key
    // strokes.
    out << ": " << (entry.media ? "media" : "key strokes");
    if (entry.payload.empty()) {
        out << ", no payload\n";
    } else {
        out << ", payload " << HexBytes(entry.payload) << '\n';
    }
}

}  // namespace

LayoutImageExplanation ExplainLayoutImage(std::span<const std::uint8_t> file, int legendLayout) {
    LayoutImageExplanation explained;
    // The size comes first, because the copy into the fixed-size LayoutImage needs exactly
    // kImageSize bytes.
    if (file.size() != kImageSize) {
        explained.faults = {SizeFault(file.size(), kImageSize, "a layout image")};
        return explained;
    }
    LayoutImage image;
    std::ranges::copy(file, image.begin());
    // With a wrong magic, readable stays false and every field after faults keeps its default.
    if (!HasImageMagic(image)) {
        explained.faults = ImageHeaderFaults(image);
        return explained;
    }

    const AssignmentTable table = ReadAssignmentTable(image);
    explained.faults = ImageFaults(image, table);
    explained.readable = true;
    explained.specialKeys = image[kSpecialCountOffset];
    explained.ordinaryKeys = image[kOrdinaryCountOffset];
    explained.deviceName = ImageDeviceName(image);
    explained.deviceNameLength = image[kNameLengthOffset];

    // The zones come from the file, but the key-to-slot map is always the default one.
    const KeySlots slots = DefaultKeySlots();
    const KeyZones zones = ReadZones(image);
    explained.matchingLayouts = LayoutsMatchingZones(zones);
    explained.legendLayout = LegendLayout(explained.matchingLayouts, legendLayout);
    explained.declaredEntries = table.declaredEntries;
    for (const TableEntry& entry : table.entries) {
        const int key = FindKeyByCode(slots, zones, entry.code);
        explained.entries.push_back(
            {key,
             key < 0 ? std::string() : OneLineLegend(explained.legendLayout, key),
             entry.code,
             entry.flags == kMediaFlags,
             {entry.payload.begin(), entry.payload.end()}});
    }
    return explained;
}

bool WriteLayoutImageExplanation(const LayoutImageExplanation& image, std::ostream& out) {
    const bool valid = WriteVerdict(out, "Layout image", image.faults);
    if (!image.readable) {
        return valid;
    }
    out << "Special keys: " << image.specialKeys << '\n';
    out << "Ordinary keys: " << image.ordinaryKeys << '\n';
    // An empty name prints "(none)" without the length byte, whatever that byte holds.
    out << "Device name: "
        << (image.deviceName.empty() ? "(none)"
                                     : QuotedBytes(image.deviceName) + " (" +
                                           std::to_string(image.deviceNameLength) + " bytes)")
        << '\n';
    WriteMatches(image.matchingLayouts, out);
    out << "Legends: " << LayoutName(image.legendLayout) << '\n';
    out << "Assignment table: " << image.declaredEntries << " entries\n";
    for (const ImageEntryExplained& entry : image.entries) {
        WriteEntry(entry, out);
    }
    return valid;
}

}  // namespace lumora
