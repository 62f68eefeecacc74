#pragma once

#include <cstdint>
#include <string>

namespace lumora {

// Why an operation of the link failed, kept beside its true/false result so
// that the caller can tell the user in one sentence.
enum class LinkFailure {
    None,
    NotOpen,        // no keyboard is open, or the link was closed during the wait
    SendBusy,       // an earlier report was still being written after 100 ms
    WriteRefused,   // the system refused the report
    Unplugged,      // the keyboard went away
    NoAnswer,       // nothing arrived within the wait
    WrongReportId,  // the answer did not begin with report id 1
    OtherAnswer,    // only answers to other commands arrived within the wait
    Status,         // the answer carried a status other than 1
    Cancelled,      // the wait was cancelled
    NotReady,       // the keyboard never reported ready
    InUse,          // another program held the keyboard for too long
    NoHandshakeText,
    OnlyFirstVersionReport,  // the version request got one report of its two
};

struct LinkError {
    LinkFailure failure = LinkFailure::None;
    std::uint8_t command = 0;  // the command whose exchange failed
    bool dataPacket = false;   // it failed at the data report of a two-packet command
    int status = 0;            // for Status
    bool emulator = false;     // Unplugged: an emulator, which closed its socket
    // WriteRefused: the system's words, when it gave any; InUse: the program
    // that holds the keyboard.
    std::string detail;
};

// Like errno: each failing operation of the link records why it failed for
// the calling thread, and the caller reads it back after a false result.
void RecordLinkFailure(LinkError error);
void RecordLinkFailure(LinkFailure failure, std::uint8_t command = 0);
LinkError LastLinkFailure();

// The reason as a clause that completes "... because ...", e.g. "the keyboard
// did not answer within 500 ms".
std::string DescribeFailure(const LinkError& error);

}  // namespace lumora
