/*
 * Turns the explanations of a layout image and of an assignment record file into the JSON fields
 * of image show's result. Both start from VerdictFields, so valid and faults are always present.
 * The file's own fields are merged in only when the explanation marks the file readable. ListOf
 * maps each list through one of the per-item builders, and the English media names come from the
 * media function table.
 */
#include "cli/image_fields.h"

#include <array>

#include "editors/core/media_functions.h"
#include "keymap/layout_names.h"

namespace lumora {
namespace {

// One value per item, as fieldsOf makes it.
template <typename Item, typename Fields>
nlohmann::json ListOf(const std::vector<Item>& items, Fields fieldsOf) {
    // The list starts as an explicit array so that an empty list serializes as [] rather than
    // null.
    nlohmann::json list = nlohmann::json::array();
    for (const Item& item : items) {
        list.push_back(fieldsOf(item));
    }
    return list;
}

nlohmann::json VerdictFields(const std::vector<FileFault>& faults) {
    // valid is true exactly when no fault was found.
    return {{"valid", faults.empty()},
            {"faults", ListOf(faults, [](const FileFault& fault) {
                 return nlohmann::json{{"reason", fault.reason}, {"message", fault.sentence}};
             })}};
}

std::string LayoutNameText(int layout) {
    return std::string(LayoutName(layout));
}

// The English name of the media function a payload byte plays; null for a
// byte that plays none.
nlohmann::json FunctionOfCode(std::uint8_t code) {
    const std::string_view name = MediaNameOfCode(code);
    return name.empty() ? nlohmann::json(nullptr) : nlohmann::json(std::string(name));
}

nlohmann::json EntryFields(const ImageEntryExplained& entry) {
    // A negative key marks an entry tied to no key, so key and legend are both null for it.
    const bool hasKey = entry.key >= 0;
    // function is filled only for a media entry with at least one payload byte, and it is looked
    // up from the first byte.
    return {{"key", hasKey ? nlohmann::json(entry.key) : nullptr},
            {"legend", hasKey ? nlohmann::json(entry.legend) : nullptr},
            {"code", entry.code},
            {"kind", entry.media ? "media" : "keystrokes"},
            {"payload", entry.payload},
            {"function",
             entry.media && !entry.payload.empty() ? FunctionOfCode(entry.payload[0]) : nullptr}};
}

// Indexed by the record's kind; "unknown" beyond.
constexpr std::array<const char*, 4> kRecordKindWords = {"none", "media", "shortcut", "text"};

nlohmann::json RecordFields(const RecordExplained& record) {
    // Only a media record whose row IsPageRow accepts gets a function name, looked up by row in
    // the media table; every other record reports null. Kinds 0 to 3 map to the words above, so
    // kind 2 gives shortcut, and any larger kind gives unknown.
    const bool mediaRow = record.kind == AssignMedia && IsPageRow(record.kind, record.row);
    return {
        {"key", record.key},
        {"legend", record.legend},
        {"kind", record.kind < kRecordKindWords.size() ? kRecordKindWords[record.kind] : "unknown"},
        {"row", record.row},
        {"column", record.column},
        {"function", mediaRow ? nlohmann::json(std::string(kMediaFunctions[record.row].englishName))
                              : nullptr}};
}

}  // namespace

nlohmann::json LayoutImageFields(const LayoutImageExplanation& image) {
    nlohmann::json fields = VerdictFields(image.faults);
    // update merges the readable file's fields into the verdict object, keeping valid and faults
    // beside them.
    if (image.readable) {
        fields.update({{"specialKeys", image.specialKeys},
                       {"ordinaryKeys", image.ordinaryKeys},
                       {"deviceName", image.deviceName},
                       {"layouts", ListOf(image.matchingLayouts, LayoutNameText)},
                       {"legends", LayoutNameText(image.legendLayout)},
                       {"entryCount", image.declaredEntries},
                       {"entries", ListOf(image.entries, EntryFields)}});
    }
    return fields;
}

nlohmann::json AssignmentRecordsFields(const AssignmentRecordsExplanation& records) {
    nlohmann::json fields = VerdictFields(records.faults);
    if (records.readable) {
        fields.update({{"legends", LayoutNameText(records.legendLayout)},
                       {"keys", ListOf(records.records, RecordFields)}});
    }
    return fields;
}

}  // namespace lumora
