#include "profiles/profile.h"

#include <QCryptographicHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "editors/core/shortcut_hex.h"

namespace lumora {

namespace {

constexpr const char* kChecksumField = "sha256";

struct KindName {
    AssignKind kind;
    const char* name;
};
constexpr KindName kKindNames[] = {
    {AssignMedia, "media"}, {AssignShortcut, "shortcut"}, {AssignCustomText, "text"}};

QString Text(const std::string& text) {
    return QString::fromStdString(text);
}

QString Hex(const std::vector<std::uint8_t>& bytes) {
    return Text(HexSequenceText(bytes));
}

// Every byte of a hex text; nothing when a pair is not two hex digits.
std::optional<std::vector<std::uint8_t>> Bytes(const QJsonValue& value) {
    const std::string text = value.toString().toStdString();
    std::vector<std::uint8_t> bytes = ParseHexSequence(text, text.size());
    if (!value.isString() || bytes.size() * 2 != text.size()) {
        return std::nullopt;
    }
    return bytes;
}

QJsonObject KeyJson(const ProfileKey& key) {
    QJsonObject object{{"index", key.index},
                       {"legend", Text(key.legend)},
                       {"row", key.row},
                       {"bytes", Hex(key.bytes)}};
    for (const KindName& kind : kKindNames) {
        if (kind.kind == key.kind) {
            object["kind"] = kind.name;
        }
    }
    if (key.kind == AssignMedia) {
        object["media"] = Text(key.media);
    } else {
        object["text"] = Text(key.text);
    }
    return object;
}

QJsonObject ContentJson(const Profile& profile) {
    QJsonArray keys;
    for (const ProfileKey& key : profile.keys) {
        keys.append(KeyJson(key));
    }
    QJsonArray shortcuts;
    for (const ProfileShortcut& shortcut : profile.shortcuts) {
        shortcuts.append(
            QJsonObject{{"text", Text(shortcut.text)}, {"bytes", Hex(shortcut.bytes)}});
    }
    QJsonArray texts;
    for (const std::string& text : profile.texts) {
        texts.append(Text(text));
    }
    return {{"format", profile.format},
            {"vendorId", profile.vendorId},
            {"productId", profile.productId},
            {"layout", Text(profile.layout)},
            {"deviceName", Text(profile.deviceName)},
            {"sleepTime", profile.sleepTime ? QJsonValue(static_cast<double>(*profile.sleepTime))
                                            : QJsonValue()},
            {"keys", keys},
            {"shortcuts", shortcuts},
            {"texts", texts}};
}

// QJsonObject keeps its keys sorted, so the compact text is canonical.
QString Checksum(const QJsonObject& content) {
    return QString::fromLatin1(
        QCryptographicHash::hash(QJsonDocument(content).toJson(QJsonDocument::Compact),
                                 QCryptographicHash::Sha256)
            .toHex());
}

bool ReadKey(const QJsonValue& value, ProfileKey& key) {
    const QJsonObject object = value.toObject();
    const auto bytes = Bytes(object["bytes"]);
    const QString kind = object["kind"].toString();
    const auto found = std::ranges::find_if(
        kKindNames, [&](const KindName& name) { return kind == QLatin1String(name.name); });
    if (!value.isObject() || !object["index"].isDouble() || !object["row"].isDouble() || !bytes ||
        found == std::end(kKindNames)) {
        return false;
    }
    key.index = object["index"].toInt(-1);
    key.row = object["row"].toInt(-1);
    key.legend = object["legend"].toString().toStdString();
    key.kind = found->kind;
    key.media = object["media"].toString().toStdString();
    key.text = object["text"].toString().toStdString();
    key.bytes = *bytes;
    return true;
}

bool ReadRows(const QJsonObject& content, Profile& profile) {
    const QJsonArray shortcuts = content["shortcuts"].toArray();
    const QJsonArray texts = content["texts"].toArray();
    if (shortcuts.size() != kShortcutRowCount || texts.size() != kCustomTextRowCount) {
        return false;
    }
    for (int row = 0; row < kShortcutRowCount; ++row) {
        const QJsonObject shortcut = shortcuts[row].toObject();
        const auto bytes = Bytes(shortcut["bytes"]);
        if (!bytes || !shortcut["text"].isString() || !texts[row].isString()) {
            return false;
        }
        profile.shortcuts[row] = {shortcut["text"].toString().toStdString(), *bytes};
        profile.texts[row] = texts[row].toString().toStdString();
    }
    return true;
}

bool ReadContent(const QJsonObject& content, Profile& profile) {
    const QJsonValue sleep = content["sleepTime"];
    if (!content["layout"].isString() || !content["deviceName"].isString() ||
        !content["vendorId"].isDouble() || !content["productId"].isDouble() ||
        !(sleep.isNull() || sleep.isDouble()) || !content["keys"].isArray()) {
        return false;
    }
    profile.vendorId = content["vendorId"].toInt();
    profile.productId = content["productId"].toInt();
    profile.layout = content["layout"].toString().toStdString();
    profile.deviceName = content["deviceName"].toString().toStdString();
    if (sleep.isDouble()) {
        const double milliseconds = sleep.toDouble();
        if (milliseconds < 0 || milliseconds > 4294967295.0 ||
            milliseconds != static_cast<double>(static_cast<std::uint32_t>(milliseconds))) {
            return false;
        }
        profile.sleepTime = static_cast<std::uint32_t>(milliseconds);
    }
    for (const QJsonValue& value : content["keys"].toArray()) {
        ProfileKey key;
        if (!ReadKey(value, key)) {
            return false;
        }
        profile.keys.push_back(key);
    }
    return ReadRows(content, profile);
}

}  // namespace

std::string ProfileJson(const Profile& profile) {
    QJsonObject content = ContentJson(profile);
    content[kChecksumField] = Checksum(ContentJson(profile));
    return QJsonDocument(content).toJson(QJsonDocument::Indented).toStdString();
}

bool ReadProfile(const std::string& json, Profile& profile, std::string& error) {
    QJsonParseError parseError;
    const QJsonDocument document =
        QJsonDocument::fromJson(QByteArray::fromStdString(json), &parseError);
    if (!document.isObject()) {
        error = "The file is not a profile: " + parseError.errorString().toStdString() + ".";
        return false;
    }
    QJsonObject content = document.object();
    const QJsonValue format = content["format"];
    if (!format.isDouble() || format.toInt() != kProfileFormat) {
        error = "The profile has format version " +
                (format.isDouble() ? std::to_string(format.toInt()) : std::string("none")) +
                "; this program reads version " + std::to_string(kProfileFormat) + ".";
        return false;
    }
    const QString checksum = content.take(kChecksumField).toString();
    if (checksum != Checksum(content)) {
        error = "The profile's checksum does not match its content: it was changed after export.";
        return false;
    }
    profile = Profile{};
    if (!ReadContent(content, profile)) {
        error = "The profile has a field of the wrong type or a table of the wrong size.";
        return false;
    }
    return true;
}

}  // namespace lumora
