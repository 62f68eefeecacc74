#include "keymap/image_report.h"

#include <algorithm>
#include <string>
#include <vector>

#include "keymap/assignment_table.h"
#include "keymap/image_header.h"
#include "keymap/layout_image.h"
#include "keymap/layout_names.h"
#include "keymap/layout_zones.h"
#include "keymap/report_text.h"

namespace lumora {
namespace {

constexpr std::string_view kWhat = "Layout image";

std::vector<std::string> ImageProblems(const LayoutImage& image, const AssignmentTable& table) {
    std::vector<std::string> problems = ImageHeaderProblems(image);
    if (image[kNameLengthOffset] > kNameCapacity) {
        problems.push_back("device name length " + std::to_string(image[kNameLengthOffset]) +
                           " exceeds " + std::to_string(kNameCapacity));
    }
    if (table.declaredEntries > static_cast<std::size_t>(kKeyCount)) {
        problems.push_back("the assignment table has " + std::to_string(table.declaredEntries) +
                           " entries, more than the " + std::to_string(kKeyCount) + " keys");
    }
    if (!table.complete()) {
        problems.push_back("the payload of table entry " +
                           std::to_string(table.entries.size() + 1) +
                           " runs past the end of the image");
    }
    return problems;
}

// The caller's layout when the zones allow it, else the first one they match.
int LegendLayout(const std::vector<int>& matches, int preferred) {
    preferred = ValidLayoutIndex(preferred);
    if (matches.empty() || std::ranges::find(matches, preferred) != matches.end()) {
        return preferred;
    }
    return matches.front();
}

void WriteMatches(const std::vector<int>& matches, std::ostream& out) {
    out << "Layout: zones and codes match ";
    if (matches.empty()) {
        out << "no national layout";
    }
    for (std::size_t i = 0; i < matches.size(); ++i) {
        out << (i == 0 ? "" : ", ") << LayoutName(matches[i]);
    }
    out << '\n';
}

void WriteEntry(const TableEntry& entry, const KeySlots& slots, const KeyZones& zones, int layout,
                std::ostream& out) {
    const int key = FindKeyByCode(slots, zones, entry.code);
    out << "  ";
    if (key < 0) {
        out << "code " << HexNumber(entry.code, 2) << " (no key)";
    } else {
        out << "key " << key << ' ' << QuotedLegend(layout, key) << " (code "
            << HexNumber(entry.code, 2) << ')';
    }
    out << ": " << (entry.flags == kMediaFlags ? "media" : "key strokes");
    if (entry.payload.empty()) {
        out << ", no payload\n";
    } else {
        out << ", payload " << HexBytes(entry.payload) << '\n';
    }
}

}  // namespace

bool ExplainLayoutImage(std::span<const std::uint8_t> file, int legendLayout, std::ostream& out) {
    if (file.size() != kImageSize) {
        return WriteVerdict(out, kWhat, {SizeProblem(file.size(), kImageSize, "a layout image")});
    }
    LayoutImage image;
    std::ranges::copy(file, image.begin());
    if (!HasImageMagic(image)) {
        return WriteVerdict(out, kWhat, ImageHeaderProblems(image));
    }

    const AssignmentTable table = ReadAssignmentTable(image);
    const bool valid = WriteVerdict(out, kWhat, ImageProblems(image, table));
    out << "Special keys: " << int{image[kSpecialCountOffset]} << '\n';
    out << "Ordinary keys: " << int{image[kOrdinaryCountOffset]} << '\n';
    const std::string name = ImageDeviceName(image);
    out << "Device name: "
        << (name.empty()
                ? "(none)"
                : QuotedBytes(name) + " (" + std::to_string(image[kNameLengthOffset]) + " bytes)")
        << '\n';

    const KeySlots slots = DefaultKeySlots();
    const KeyZones zones = ReadZones(image);
    const std::vector<int> matches = LayoutsMatchingZones(zones);
    const int layout = LegendLayout(matches, legendLayout);
    WriteMatches(matches, out);
    out << "Legends: " << LayoutName(layout) << '\n';

    out << "Assignment table: " << table.declaredEntries << " entries\n";
    for (const TableEntry& entry : table.entries) {
        WriteEntry(entry, slots, zones, layout, out);
    }
    return valid;
}

}  // namespace lumora
