#pragma once

#include <chrono>
#include <cstdint>
#include <string>

namespace lumora {

// The handshake text the simulated keyboard expects unless told otherwise. The
// link falls back to it only when simulating and app.ini names none.
inline constexpr char kSimDemoHandshakeText[] = "LumoraDemo2026";

// Module identities are 8-byte little-endian values; written as a number, their
// hexadecimal spelling is the 16-digit identity text the tool shows.
// Bluetooth module: type text "425401", version text "0001020307".
inline constexpr std::uint64_t kSimBluetoothIdentity = 0x0001020342540107;
// Mainboard: type text "4501a2" (the layout upload needs "4501"), version
// text "000102030a".
inline constexpr std::uint64_t kSimMainboardIdentity = 0x000102034501a20a;

// A full-speed USB interrupt endpoint is polled once a millisecond, so a
// keyboard's input reports leave, and its output reports are taken, at most
// that often.
inline constexpr std::chrono::milliseconds kSimPaceInterval{1};

// Misbehaviour on demand. Reports are numbered from 1 in the order the keyboard
// receives them, over its whole life; 0 switches a fault off.
struct SimFaults {
    std::uint32_t silentReport = 0;          // the Nth report gets no answer
    std::uint32_t wrongFirstByteReport = 0;  // the answers to the Nth report begin with 0x02
    std::uint32_t rejectBlock = 0;           // block K (from 1) of every transfer is rejected
    std::uint32_t silentAck = 0;  // block K (from 1) of every transfer gets no acknowledgement
    bool countBeforeAck = false;  // a count report goes out right before each acknowledgement
    std::chrono::milliseconds unsolicitedEvery{0};  // a count report this often
    std::uint32_t unsolicitedAfter = 0;             // a count report after every N reports
    std::uint32_t unplugAfter = 0;         // the keyboard vanishes after taking the Nth report
    bool oneVersionReport = false;         // the version request gets only its first report
    bool countAmidVersionReports = false;  // a count report goes out between the two
    // The keyboard is unplugged and plugged in again after taking the Nth
    // report (SimKeyboard::PowerCycle): the line that sent it is dropped.
    std::uint32_t replugAfter = 0;
};

struct SimOptions {
    // The USB attributes the keyboard presents.
    std::uint16_t vendorId = 0xBCC4;
    std::uint16_t productId = 0x1050;
    std::uint16_t version = 0x0100;
    // The serial number the in-process transport lists it with (lumora-sim's
    // clients see the socket's file name instead).
    std::string serialNumber = "SIM0001";

    std::uint64_t bluetoothIdentity = kSimBluetoothIdentity;
    std::uint64_t mainboardIdentity = kSimMainboardIdentity;
    // What a module reports once an image transfer to it (code 0x12 or 0x13)
    // was accepted, as if the image were put in place; 0 keeps the identity.
    std::uint64_t bluetoothAfterUpdate = 0;
    std::uint64_t mainboardAfterUpdate = 0;
    std::string handshakeText = kSimDemoHandshakeText;

    std::uint32_t initialCount = 0;
    double touchesPerSecond = 0;              // the count grows by itself for a live demo
    std::uint32_t initialSleepTime = 300000;  // milliseconds

    // Time from a report to its answer, and between two answers to one client.
    std::chrono::milliseconds latency{1};
    // Input reports leave at most one per kSimPaceInterval, counting answers
    // to every client and the unsolicited count reports; output reports are
    // taken at most one per kSimPaceInterval from all clients together, and
    // answered from then on.
    bool pace = false;
    // Time from plugging in or handshaking until the status report says ready.
    std::chrono::milliseconds readyDelay{0};

    SimFaults faults;

    // A wire trace whose recorded answers replace the model (sim_replay.h);
    // empty: the model answers. Initialised here so that designated
    // initialisers that stop at faults stay complete.
    std::string replayTrace = {};
};

}  // namespace lumora
