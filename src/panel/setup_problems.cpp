#include "panel/setup_problems.h"

#include <QStringList>

#include "device/device_link.h"
#include "device/keyboard_identity.h"
#include "panel/no_access_text.h"
#include "platform/settings_file.h"
#include "resources/catalogue.h"
#include "resources/ids/message_ids.h"

namespace lumora {
namespace {

QString FromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QString OpenProblemText(const DeviceLink& link) {
    const QString path = FromUtf8(link.devicePath());
    switch (link.openProblem()) {
        case HidLink::OpenProblem::None:
            break;
        case HidLink::OpenProblem::NoAccess:
            return NoAccessText(path);
        case HidLink::OpenProblem::Failed:
            return FormatMessage(LoadString(kMessageOpenFailed), {path});
    }
    return {};
}

QString HandshakeTextProblem(const DeviceLink& link) {
    const DeviceLink::HandshakeSetting setting = link.CheckHandshakeSetting();
    if (setting == DeviceLink::HandshakeSetting::Usable) {
        return {};
    }
    const bool malformed = setting == DeviceLink::HandshakeSetting::Malformed;
    // The file that holds the bad text may be the administrator's.
    const std::filesystem::path file = SettingsFile::App().SourceOf("device", "handshake");
    return FormatMessage(LoadString(malformed ? kMessageBadHandshakeText : kMessageNoHandshakeText),
                         {FromUtf8(file.string())});
}

}  // namespace

QString SetupProblemText(const DeviceLink& link, bool handshakeUnanswered) {
    QStringList problems{OpenProblemText(link), HandshakeTextProblem(link)};
    if (handshakeUnanswered) {
        problems.append(LoadString(kMessageHandshakeUnanswered));
    }
    problems.removeAll(QString());
    return problems.join(u'\n');
}

}  // namespace lumora
