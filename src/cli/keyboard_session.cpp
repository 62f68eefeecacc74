#include "cli/keyboard_session.h"

#include "device/keyboard_identity.h"
#include "device/socket_transport.h"
#include "platform/program_folder.h"

namespace lumora {

namespace {

std::string NotFoundMessage(const std::string& device) {
    if (device.starts_with(kSocketPrefix)) {
        return "No keyboard emulator with the Lumora keyboard's identity answers on " + device +
               ".";
    }
    if (!device.empty()) {
        return "No Lumora keyboard at " + device + "; see lumoractl list.";
    }
    return "No Lumora keyboard is attached.";
}

// Finds and opens the keyboard; false with the reason on err.
bool OpenKeyboard(DeviceLink& link, const std::string& device, std::ostream& err) {
    link.FindDevice();
    if (link.g_deviceOpen == 0) {
        err << NotFoundMessage(device) << '\n';
        return false;
    }
    switch (link.openProblem()) {
        case HidLink::OpenProblem::None:
            return true;
        case HidLink::OpenProblem::NoAccess:
            err << NoAccessMessage(link.devicePath()) << '\n';
            return false;
        case HidLink::OpenProblem::Failed:
            err << "The Lumora keyboard at " << link.devicePath() << " could not be opened.\n";
            return false;
    }
    return false;
}

}  // namespace

int RunKeyboardSession(DeviceLink& link, const std::string& device, const KeyboardCommand& command,
                       std::ostream& out, std::ostream& err) {
    if (!OpenKeyboard(link, device, err)) {
        return 1;
    }
    if (!link.HandshakeText()) {
        err << "The keyboard's handshake text is not set: add the line 'handshake=' followed by "
               "its 14 characters to section [device] of "
            << ProgramFile("app.ini").string() << ".\n";
        return 1;
    }
    if (!link.Handshake() && !link.Handshake()) {
        err << "The keyboard refused the handshake; check the handshake text in app.ini.\n";
        return 1;
    }
    const bool done = RunKeyboardCommand(link, command, out, err);
    if (command.kind == KeyboardCommand::Kind::Leave) {
        return done ? 0 : 1;
    }
    const bool left = link.LeaveDevice();
    if (done && !left) {
        err << "The keyboard did not accept the leave command.\n";
    }
    return done && left ? 0 : 1;
}

}  // namespace lumora
