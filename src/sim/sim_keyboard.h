#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <vector>

#include "device/report_frame.h"
#include "device/transport.h"
#include "sim/sim_block_receiver.h"
#include "sim/sim_options.h"
#include "sim/sim_state.h"

namespace lumora {

// The keyboard's notion of time; tests pass a clock they move by hand.
using SimClock = std::function<std::chrono::steady_clock::time_point()>;

// Answers to one output report in place of the keyboard's model (a recorded
// keyboard, sim_replay.h).
using SimAnswerSource = std::function<std::vector<Report>(const Report&)>;

// What the keyboard does with one output report.
struct SimAnswer {
    std::vector<Report> reports;  // the input reports it sends back, in order
    bool unplugged = false;       // it vanished right after taking the report
};

// A model of the keyboard's side of the protocol: takes each 17-byte output
// report and gives the input reports the keyboard answers with. Accepted
// commands get status 1, refused ones status 0 (a bad checksum, a wrong
// handshake text, a wrong argument byte, an unknown code); block trailers get
// 1 or 2. Reports whose first byte is not 1 are ignored. Thread-safe.
class SimKeyboard {
public:
    explicit SimKeyboard(SimOptions options = {}, SimClock clock = {});

    const SimOptions& Options() const { return m_options; }
    // Answers every report from source instead of the model; faults, latency
    // and pacing still apply. Set it before the keyboard takes a report.
    void AnswerFrom(SimAnswerSource source);

    // Feeds one output report. False, with nothing done, while unplugged, and
    // when plugIn (from PlugIns()) is given and the keyboard has been plugged
    // in again since: a line opened before an unplug stays dead.
    bool Receive(const Report& output, SimAnswer& answer,
                 std::optional<std::uint64_t> plugIn = std::nullopt);

    // The count report the keyboard also sends unasked.
    Report CountReport();

    // The keyboard's clock; its sessions time the answers by it too.
    std::chrono::steady_clock::time_point Now() const;
    // When an input report that is ready at `ready` leaves the keyboard. With
    // pacing, reports leave one interval apart at least, whichever client
    // they go to; the time is then taken.
    std::chrono::steady_clock::time_point SendTime(std::chrono::steady_clock::time_point ready);
    // When an output report that arrives at `arrival` is taken, to be answered
    // from then on. With pacing, reports are taken one interval apart at
    // least, from whichever client; the time is then taken.
    std::chrono::steady_clock::time_point TakeTime(std::chrono::steady_clock::time_point arrival);

    bool IsPlugged() const;
    // Plugs the keyboard in again after an unplug. Like a power-up it forgets
    // a half-finished two-packet command or transfer, and the ready delay
    // starts again. A host opening the keyboard changes nothing: the keyboard
    // does not see it, so a second client cannot disturb the first.
    void Replug();
    // Unplugs the keyboard and plugs it in again, as a user does to bring back
    // a keyboard that waits for the rest of an abandoned transfer: what Replug
    // forgets is forgotten, the lines opened before are dead, and the stored
    // state (count, sleep time, name, identities, images) stays.
    void PowerCycle();
    // How often the keyboard has been plugged in again.
    std::uint64_t PlugIns() const;

    std::uint32_t Count() const;
    std::uint32_t SleepTime() const;
    std::array<std::uint8_t, 16> Name() const;
    // The last accepted image of transfer code 0x12, 0x13 or 0x14; empty if none.
    std::vector<std::uint8_t> Image(std::uint8_t code) const;

    bool SaveState(const std::filesystem::path& path) const;
    // Replaces count, sleep time, name, identities and images with the file's.
    bool LoadState(const std::filesystem::path& path);

private:
    // What the next output report is, beyond a plain command report.
    enum class Expect { Command, HandshakeData, RenameData, TransferData };

    void PlugInLocked();
    std::vector<Report> Handle(const Report& output);
    std::vector<Report> HandleCommand(const Report& command);
    // Answers a transfer header whose checksum is right: accepted when the
    // announced length fits the code and the receiver starts on it.
    Report StartTransfer(const Report& header);
    std::vector<Report> HandleTransferData(const Report& data);
    // The identity the options give a module once an image for it was accepted.
    void PutUpdatedIdentity();
    std::vector<Report> VersionReports() const;
    Report StatusReport() const;
    bool Ready() const;
    std::uint32_t CountLocked() const;
    Report CountReportLocked() const;
    void ApplyFaults(std::uint64_t number, SimAnswer& answer);
    SimState Snapshot() const;

    const SimOptions m_options;
    const SimClock m_clock;
    SimAnswerSource m_answerSource;  // empty: the model answers

    mutable std::mutex m_mutex;
    bool m_plugged = true;
    std::uint64_t m_plugIns = 0;
    std::uint64_t m_reportsTaken = 0;
    Expect m_expect = Expect::Command;
    std::uint8_t m_transferCode = 0;
    SimBlockReceiver m_receiver;
    std::chrono::steady_clock::time_point m_readySince;
    std::chrono::steady_clock::time_point m_nextSendTime =
        std::chrono::steady_clock::time_point::min();
    std::chrono::steady_clock::time_point m_nextTakeTime =
        std::chrono::steady_clock::time_point::min();
    // The count is m_countBase plus the touches since m_countSince.
    std::uint32_t m_countBase;
    std::chrono::steady_clock::time_point m_countSince;
    std::uint32_t m_sleepTime;
    DeviceName m_name{};
    std::uint64_t m_bluetoothIdentity;
    std::uint64_t m_mainboardIdentity;
    std::map<std::uint8_t, std::vector<std::uint8_t>> m_images;
};

}  // namespace lumora
