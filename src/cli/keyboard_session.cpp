/*
 * Runs one piece of work on the keyboard as a session: find and open the keyboard, check the
 * handshake text from the settings, lock the exchange, handshake, run the work, then take leave
 * unless the work already did. A failure at any stage before the work writes one sentence on err,
 * records a FailureReason and returns exit status 1. WorkOf wraps a KeyboardCommand as SessionWork
 * and chooses its leave policy from the kind.
 */
#include "cli/keyboard_session.h"

#include "cli/failure_sentence.h"
#include "cli/result_fields.h"
#include "device/keyboard_identity.h"
#include "device/keyboard_procedures.h"
#include "device/transport_choice.h"
#include "platform/settings_file.h"

namespace lumora {

namespace {

// How long lumoractl waits for another program to let go of the keyboard.
constexpr std::chrono::seconds kKeyboardWait{5};

std::string NotFoundMessage(const std::string& device) {
    // A socket --device gets the emulator sentence, any other non-empty --device points to
    // lumoractl list, and no --device gets the plain "not attached" sentence.
    if (ParseDeviceArgument(device).socket) {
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
    if (!FindKeyboard(link, {}, 1)) {
        err << NotFoundMessage(device) << '\n';
        // No --device records NoKeyboard; a named device that was not found records NotFound.
        RecordReason(device.empty() ? FailureReason::NoKeyboard : FailureReason::NotFound);
        return false;
    }
    // A keyboard can be found but not opened; permission problems get the access fix, and other
    // problems a plain sentence.
    switch (link.openProblem()) {
        case HidLink::OpenProblem::None:
            return true;
        case HidLink::OpenProblem::NoAccess:
            err << NoAccessMessage(link.devicePath()) << '\n';
            RecordReason(FailureReason::NoAccess);
            return false;
        case HidLink::OpenProblem::Failed:
            err << "The Lumora keyboard at " << link.devicePath() << " could not be opened.\n";
            RecordReason(FailureReason::Open);
            return false;
    }
    // Reached only for an open problem outside the listed enumerators.
    return false;
}

// False with the fix on err when the link has no usable handshake text.
bool HandshakeTextUsable(const DeviceLink& link, std::ostream& err) {
    const DeviceLink::HandshakeSetting setting = link.CheckHandshakeSetting();
    if (setting == DeviceLink::HandshakeSetting::Usable) {
        return true;
    }
    RecordReason(FailureReason::Settings);
    // The file that holds the bad text may be the administrator's.
    const std::string app = SettingsFile::App().SourceOf("device", "handshake").string();
    // Any setting that is neither Usable nor Malformed is reported as not set.
    if (setting == DeviceLink::HandshakeSetting::Malformed) {
        err << "The handshake setting in section [device] of " << app
            << " is not 14 printable ASCII characters.\n";
    } else {
        err << "The keyboard's handshake text is not set: add the line 'handshake=' followed by "
               "its 14 characters to section [device] of "
            << app << ".\n";
    }
    return false;
}

}  // namespace

SessionWork WorkOf(const KeyboardCommand& command) {
    using Kind = KeyboardCommand::Kind;
    SessionWork work;
    // The command is captured by value, so the work stays valid after the caller's command is
    // gone. The copy shares layoutFile and the stop pointer.
    work.run = [command](DeviceLink& link, std::ostream& out, std::ostream& err) {
        return RunKeyboardCommand(link, command, out, err);
    };
    // Leave already takes leave in the command, so the session must not send a second one.
    // Firmware, Layout and Profile keep their result even if the leave is unanswered; every other
    // kind keeps Warned.
    if (command.kind == Kind::Leave) {
        work.leave = SessionWork::Leave::Done;
    } else if (command.kind == Kind::Firmware || command.kind == Kind::Layout ||
               command.kind == Kind::Profile) {
        work.leave = SessionWork::Leave::Ignored;
    }
    return work;
}

int RunKeyboardSession(DeviceLink& link, const std::string& device, const SessionWork& work,
                       std::ostream& out, std::ostream& err) {
    // Opening and the settings check come before the lock, so a missing keyboard or bad setting
    // never waits the five seconds.
    if (!OpenKeyboard(link, device, err) || !HandshakeTextUsable(link, err)) {
        return 1;
    }
    // The whole session holds the keyboard, so another program's reports
    // never land between ours.
    auto session = link.LockExchange(kKeyboardWait);
    if (!session.held()) {
        err << "The keyboard is in use by " << session.holder() << "; try again when it is done.\n";
        RecordReason(FailureReason::Busy);
        return 1;
    }
    // The handshake only starts after the lock is held, so it cannot interleave with another
    // program's reports.
    if (!HandshakeTwice(link)) {
        err << HandshakeFailureSentence(HidLink::lastError()) << '\n';
        RecordReason(FailureReason::Handshake);
        return 1;
    }
    RecordLinkFailure(LinkFailure::None);
    // The work's result alone decides the exit status from here on.
    const bool done = work.run(link, out, err);
    if (!done) {
        // A command that failed for a reason of its own has recorded it.
        RecordReason(ReasonOf(HidLink::lastError()));
    }
    if (work.leave == SessionWork::Leave::Done) {
        return done ? 0 : 1;
    }
    // LeaveDevice is called first, so even Ignored work still sends the leave; Ignored only
    // suppresses the warning when it goes unanswered.
    const bool left = link.LeaveDevice() || work.leave == SessionWork::Leave::Ignored;
    if (done && !left) {
        err << "Warning: " << FailureSentence("taking leave of the keyboard", HidLink::lastError())
            << '\n';
    }
    return done ? 0 : 1;
}

int RunKeyboardSession(DeviceLink& link, const std::string& device, const KeyboardCommand& command,
                       std::ostream& out, std::ostream& err) {
    // Convenience overload that runs a plain keyboard command through WorkOf.
    return RunKeyboardSession(link, device, WorkOf(command), out, err);
}

}  // namespace lumora
