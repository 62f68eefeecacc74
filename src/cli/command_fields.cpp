#include "cli/command_fields.h"

#include <algorithm>

#include "keymap/layout_names.h"

namespace lumora {

namespace {

nlohmann::json ModuleFields(const ModuleIdentities& identities, const ModuleIdentity& module) {
    const bool known = !identities.Unknown();
    return {{"identity", known ? module.IdentityText() : ""},
            {"version", known ? module.VersionText() : ""},
            {"type", known ? module.TypeText() : ""}};
}

const char* DecisionWord(ImageDecision decision) {
    switch (decision) {
        case ImageDecision::Newer:
            return "newer";
        case ImageDecision::NewerNextRun:
            return "newer-next-run";
        case ImageDecision::LatestVersion:
            return "latest-version";
        case ImageDecision::OtherModuleType:
            return "other-module-type";
        case ImageDecision::NameTooShort:
            return "name-too-short";
        case ImageDecision::NotAnImageName:
            return "not-an-image-name";
        case ImageDecision::Large:
            return "large";
        case ImageDecision::TooLong:
            return "too-long";
    }
    return "";
}

const char* AssignmentWord(AssignKind kind) {
    switch (kind) {
        case AssignMedia:
            return "media";
        case AssignCustomText:
            return "text";
        default:
            return "combination";
    }
}

}  // namespace

nlohmann::json IdentitiesFields(const ModuleIdentities& identities) {
    return {{"bluetooth", ModuleFields(identities, identities.bluetooth)},
            {"mainboard", ModuleFields(identities, identities.mainboard)},
            {"known", !identities.Unknown()}};
}

nlohmann::json VerdictFields(const std::vector<ImageVerdict>& verdicts) {
    nlohmann::json lines = nlohmann::json::array();
    for (const ImageVerdict& verdict : verdicts) {
        lines.push_back({{"name", verdict.name},
                         {"decision", DecisionWord(verdict.decision)},
                         {"explanation", DecisionText(verdict.decision)}});
    }
    return lines;
}

long ShortcutRowsInUse(const Profile& profile) {
    return std::ranges::count_if(profile.shortcuts,
                                 [](const ProfileShortcut& row) { return !row.bytes.empty(); });
}

long TextRowsInUse(const Profile& profile) {
    return std::ranges::count_if(profile.texts,
                                 [](const std::string& row) { return !row.empty(); });
}

nlohmann::json ProfileFields(const Profile& profile) {
    nlohmann::json keys = nlohmann::json::array();
    for (const ProfileKey& key : profile.keys) {
        keys.push_back({{"index", key.index},
                        {"legend", key.legend},
                        {"kind", AssignmentWord(key.kind)},
                        {"assigned", key.kind == AssignMedia ? key.media : key.text},
                        {"bytes", key.bytes.size()}});
    }
    return {{"format", profile.format},
            {"vendorId", profile.vendorId},
            {"productId", profile.productId},
            {"layout", profile.layout},
            {"deviceName", profile.deviceName},
            {"sleepTime", profile.sleepTime ? nlohmann::json(*profile.sleepTime) : nullptr},
            {"keys", std::move(keys)},
            {"shortcutRowsInUse", ShortcutRowsInUse(profile)},
            {"textRowsInUse", TextRowsInUse(profile)}};
}

nlohmann::json LayoutListFields() {
    nlohmann::json layouts = nlohmann::json::array();
    for (int index = 0; index < LayoutCount(); ++index) {
        layouts.push_back({{"index", index}, {"name", std::string(LayoutName(index))}});
    }
    return layouts;
}

}  // namespace lumora
