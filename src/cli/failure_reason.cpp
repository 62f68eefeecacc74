#include "cli/failure_reason.h"

namespace lumora {

const char* ReasonWord(FailureReason reason) {
    switch (reason) {
        case FailureReason::Usage:
            return "usage";
        case FailureReason::NoKeyboard:
            return "no-keyboard";
        case FailureReason::NotFound:
            return "not-found";
        case FailureReason::NoAccess:
            return "no-access";
        case FailureReason::Open:
            return "open";
        case FailureReason::Settings:
            return "settings";
        case FailureReason::Busy:
            return "busy";
        case FailureReason::Handshake:
            return "handshake";
        case FailureReason::NoAnswer:
            return "no-answer";
        case FailureReason::Refused:
            return "refused";
        case FailureReason::Write:
            return "write";
        case FailureReason::Unplugged:
            return "unplugged";
        case FailureReason::Stopped:
            return "stopped";
        case FailureReason::File:
            return "file";
        case FailureReason::Failed:
            break;
    }
    return "failed";
}

FailureReason ReasonOf(const LinkError& error) {
    switch (error.failure) {
        case LinkFailure::NoAnswer:
        case LinkFailure::WrongReportId:
        case LinkFailure::OtherAnswer:
        case LinkFailure::NotReady:
        case LinkFailure::OnlyFirstVersionReport:
            return FailureReason::NoAnswer;
        case LinkFailure::Status:
            return FailureReason::Refused;
        case LinkFailure::SendBusy:
        case LinkFailure::WriteRefused:
            return FailureReason::Write;
        case LinkFailure::NotOpen:
        case LinkFailure::Unplugged:
            return FailureReason::Unplugged;
        case LinkFailure::Cancelled:
            return FailureReason::Stopped;
        case LinkFailure::InUse:
            return FailureReason::Busy;
        case LinkFailure::NoHandshakeText:
            return FailureReason::Settings;
        case LinkFailure::None:
            break;
    }
    return FailureReason::Failed;
}

}  // namespace lumora
