#include "panel/setup_problems.h"

#include <QStringList>

#include "device/device_link.h"
#include "device/keyboard_identity.h"
#include "platform/program_folder.h"
#include "resources/catalogue.h"

namespace lumora {
namespace {

constexpr int kNoHandshakeTextMessage = 500;
constexpr int kBadHandshakeTextMessage = 501;
constexpr int kNoAccessMessage = 502;
constexpr int kOpenFailedMessage = 503;

QString FromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QString OpenProblemText(const DeviceLink& link) {
    const QString path = FromUtf8(link.devicePath());
    switch (link.openProblem()) {
        case HidLink::OpenProblem::None:
            break;
        case HidLink::OpenProblem::NoAccess:
            return FormatMessage(LoadString(kNoAccessMessage), {path, FromUtf8(kUdevRuleName)});
        case HidLink::OpenProblem::Failed:
            return FormatMessage(LoadString(kOpenFailedMessage), {path});
    }
    return {};
}

QString HandshakeTextProblem(const DeviceLink& link) {
    const DeviceLink::HandshakeSetting setting = link.CheckHandshakeSetting();
    if (setting == DeviceLink::HandshakeSetting::Usable) {
        return {};
    }
    const bool malformed = setting == DeviceLink::HandshakeSetting::Malformed;
    return FormatMessage(LoadString(malformed ? kBadHandshakeTextMessage : kNoHandshakeTextMessage),
                         {FromUtf8(ProgramFile("app.ini").string())});
}

}  // namespace

QString SetupProblemText(const DeviceLink& link) {
    QStringList problems{OpenProblemText(link), HandshakeTextProblem(link)};
    problems.removeAll(QString());
    return problems.join(u'\n');
}

}  // namespace lumora
