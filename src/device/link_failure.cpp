#include "device/link_failure.h"

#include "platform/thread_object.h"

namespace lumora {

namespace {

LinkError& ThisThreadFailure() {
    return ThisThreadObject<LinkError>();
}

}  // namespace

void RecordLinkFailure(LinkError error) {
    ThisThreadFailure() = std::move(error);
}

void RecordLinkFailure(LinkFailure failure, std::uint8_t command) {
    LinkError error;
    error.failure = failure;
    error.command = command;
    RecordLinkFailure(std::move(error));
}

LinkError LastLinkFailure() {
    return ThisThreadFailure();
}

std::string DescribeFailure(const LinkError& error) {
    switch (error.failure) {
        case LinkFailure::None:
            return "nothing failed";
        case LinkFailure::NotOpen:
            return "no keyboard is open";
        case LinkFailure::SendBusy:
            return "an earlier report was still being sent";
        case LinkFailure::WriteRefused:
            return error.detail.empty()
                       ? "the system refused to send the report"
                       : "the system refused to send the report (" + error.detail + ")";
        case LinkFailure::Unplugged:
            return error.emulator ? "the keyboard emulator closed the connection"
                                  : "the keyboard was unplugged";
        case LinkFailure::NoAnswer:
            return "the keyboard did not answer in time";
        case LinkFailure::WrongReportId:
            return "the keyboard's answer did not begin with report id 1";
        case LinkFailure::OtherAnswer:
            return "the keyboard sent only answers to other commands";
        case LinkFailure::Status:
            return "the keyboard answered with status " + std::to_string(error.status);
        case LinkFailure::Cancelled:
            return "the operation was cancelled";
        case LinkFailure::InUse:
            return "the keyboard is in use by " + error.detail;
        case LinkFailure::NotReady:
            return "the keyboard did not report that it is ready";
        case LinkFailure::NoHandshakeText:
            return "the handshake text is not set";
        case LinkFailure::OnlyFirstVersionReport:
            return "the keyboard sent only the first version report";
    }
    return "of an unknown failure";
}

}  // namespace lumora
