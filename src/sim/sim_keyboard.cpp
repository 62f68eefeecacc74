#include "sim/sim_keyboard.h"

#include <algorithm>

#include "device/report_frame.h"
#include "device/transfer_frame.h"
#include "platform/little_endian.h"
#include "sim/sim_report.h"

namespace lumora {

namespace {

// The status of a refused command other than a transfer.
constexpr std::uint8_t kRefused = 0;
constexpr std::uint8_t kWrongReportId = 0x02;

// Room the keyboard has for one firmware module.
constexpr std::uint32_t kMaxFirmwareImage = 512 * 1024;

bool IsTransfer(std::uint8_t code) {
    return code >= CMD_FIRMWARE_SEGMENT1 && code <= CMD_LAYOUT_UPLOAD;
}

bool LengthAllowed(std::uint8_t code, std::uint32_t length) {
    if (code == CMD_LAYOUT_UPLOAD) {
        return length == 0 || length == kLayoutImageLength;
    }
    return length <= kMaxFirmwareImage;
}

// Places identity byte id[i] at stream position `offset + i` of the version
// reports: the stream is bytes 4 to 16 of the first report, then bytes 4 to 16
// of the second.
void PutIdentity(std::uint64_t identity, std::size_t offset, std::vector<Report>& reports) {
    constexpr std::size_t kStreamPerReport = 13;
    for (std::size_t i = 0; i < 8; ++i) {
        const std::size_t position = offset + i;
        reports[position / kStreamPerReport][4 + position % kStreamPerReport] =
            static_cast<std::uint8_t>(identity >> (8 * i));
    }
}

}  // namespace

SimKeyboard::SimKeyboard(SimOptions options, SimClock clock)
    : m_options(std::move(options)),
      m_clock(clock ? std::move(clock) : SimClock(&std::chrono::steady_clock::now)),
      m_readySince(m_clock()),
      m_countBase(m_options.initialCount),
      m_countSince(m_readySince),
      m_sleepTime(m_options.initialSleepTime),
      m_bluetoothIdentity(m_options.bluetoothIdentity),
      m_mainboardIdentity(m_options.mainboardIdentity) {}

void SimKeyboard::AnswerFrom(SimAnswerSource source) {
    std::lock_guard lock(m_mutex);
    m_answerSource = std::move(source);
}

bool SimKeyboard::Receive(const Report& output, SimAnswer& answer,
                          std::optional<std::uint64_t> plugIn) {
    std::lock_guard lock(m_mutex);
    if (!m_plugged || (plugIn && *plugIn != m_plugIns)) {
        return false;
    }
    const std::uint64_t number = ++m_reportsTaken;
    answer = {};
    if (output[0] == kReportId) {
        answer.reports = m_answerSource ? m_answerSource(output) : Handle(output);
    }
    ApplyFaults(number, answer);
    return true;
}

void SimKeyboard::ApplyFaults(std::uint64_t number, SimAnswer& answer) {
    const SimFaults& faults = m_options.faults;
    if (number == faults.silentReport) {
        answer.reports.clear();
    }
    if (number == faults.wrongFirstByteReport) {
        for (Report& report : answer.reports) {
            report[0] = kWrongReportId;
        }
    }
    if (faults.unsolicitedAfter != 0 && number % faults.unsolicitedAfter == 0) {
        answer.reports.push_back(CountReportLocked());
    }
    if (number == faults.unplugAfter || number == faults.replugAfter) {
        m_plugged = false;
        answer.reports.clear();
        answer.unplugged = true;
    }
    if (number == faults.replugAfter) {
        PlugInLocked();
    }
}

std::vector<Report> SimKeyboard::Handle(const Report& output) {
    switch (m_expect) {
        case Expect::HandshakeData: {
            m_expect = Expect::Command;
            Report expected{};
            const std::string& text = m_options.handshakeText;
            std::copy_n(text.begin(), std::min<std::size_t>(text.size(), kReportSize - 1),
                        expected.begin() + 1);
            const bool ok = std::equal(output.begin() + 1, output.end(), expected.begin() + 1);
            if (ok) {
                m_readySince = m_clock();
            }
            return {SimResponse(CMD_HANDSHAKE, ok ? kStatusAccepted : kRefused)};
        }
        case Expect::RenameData:
            m_expect = Expect::Command;
            std::ranges::copy(DataOf(output), m_name.begin());
            return {SimResponse(CMD_RENAME, kStatusAccepted)};
        case Expect::TransferData:
            return HandleTransferData(output);
        case Expect::Command:
            break;
    }
    return HandleCommand(output);
}

std::vector<Report> SimKeyboard::HandleCommand(const Report& command) {
    const std::uint8_t code = command[1];
    if (Checksum(command) != command[kReportSize - 1]) {
        // Transfer codes know only accepted and rejected.
        return {SimResponse(code, IsTransfer(code) ? kStatusRejected : kRefused)};
    }
    switch (code) {
        case CMD_HANDSHAKE:
        case CMD_RENAME: {
            const bool handshake = code == CMD_HANDSHAKE;
            if (command[2] != (handshake ? kHandshakeLength : kDeviceNameLength)) {
                return {SimResponse(code, kRefused)};
            }
            m_expect = handshake ? Expect::HandshakeData : Expect::RenameData;
            return {SimResponse(code, kStatusAccepted)};
        }
        case CMD_READ_COUNT:
            return {SimResponse(code, kStatusAccepted, CountLocked())};
        case CMD_RESET_COUNT:
            m_countBase = 0;
            m_countSince = m_clock();
            return {SimResponse(code, kStatusAccepted)};
        case CMD_SLEEP_TIME:
            if (command[2] == kSleepTimeWrite) {
                m_sleepTime = ReadLe32(command, kSleepTimeValue);
            } else if (command[2] != 0) {
                return {SimResponse(code, kRefused)};
            }
            return {SimResponse(code, kStatusAccepted, m_sleepTime)};
        case CMD_LEAVE:
            return {SimResponse(code, kStatusAccepted)};
        case CMD_READ_STATUS:
            return {StatusReport()};
        case CMD_READ_VERSION:
            return VersionReports();
        case CMD_FIRMWARE_SEGMENT1:
        case CMD_FIRMWARE_SEGMENT2:
        case CMD_LAYOUT_UPLOAD:
            return {StartTransfer(command)};
        default:
            return {SimResponse(code, kRefused)};
    }
}

Report SimKeyboard::StartTransfer(const Report& header) {
    const std::uint8_t code = header[1];
    TransferAnnouncement announcement;
    if (!ReadTransferHeader(header, announcement) || !LengthAllowed(code, announcement.length) ||
        !m_receiver.Start(announcement)) {
        return SimResponse(code, kStatusRejected);
    }
    m_transferCode = code;
    if (m_receiver.Receiving()) {
        m_expect = Expect::TransferData;
    }
    return SimResponse(code, kStatusAccepted);
}

std::vector<Report> SimKeyboard::HandleTransferData(const Report& data) {
    const SimFaults& faults = m_options.faults;
    const std::uint32_t block = m_receiver.BlocksDone() + 1;
    const std::optional<std::uint8_t> acknowledgement =
        m_receiver.Take(data, faults.rejectBlock == block);
    if (!acknowledgement) {
        return {};
    }
    if (!m_receiver.Receiving()) {
        m_expect = Expect::Command;
        if (m_receiver.Complete()) {
            m_images[m_transferCode] = m_receiver.Image();
            PutUpdatedIdentity();
        }
    }
    // The block is taken all the same; only its acknowledgement is lost.
    if (faults.silentAck == block) {
        return {};
    }
    const Report ack = SimResponse(m_transferCode, *acknowledgement);
    if (faults.countBeforeAck) {
        return {CountReportLocked(), ack};
    }
    return {ack};
}

void SimKeyboard::PutUpdatedIdentity() {
    if (m_transferCode == CMD_FIRMWARE_SEGMENT1 && m_options.bluetoothAfterUpdate != 0) {
        m_bluetoothIdentity = m_options.bluetoothAfterUpdate;
    }
    if (m_transferCode == CMD_FIRMWARE_SEGMENT2 && m_options.mainboardAfterUpdate != 0) {
        m_mainboardIdentity = m_options.mainboardAfterUpdate;
    }
}

Report SimKeyboard::StatusReport() const {
    Report report = SimResponse(CMD_READ_STATUS, kStatusAccepted);
    report[4] = Ready() ? 1 : 0;
    return report;
}

std::vector<Report> SimKeyboard::VersionReports() const {
    std::vector<Report> reports(2, SimResponse(CMD_READ_VERSION, kStatusAccepted));
    PutIdentity(m_bluetoothIdentity, 0, reports);
    PutIdentity(m_mainboardIdentity, 8, reports);
    if (m_options.faults.oneVersionReport) {
        reports.pop_back();
    }
    if (m_options.faults.countAmidVersionReports) {
        reports.insert(reports.begin() + 1, CountReportLocked());
    }
    return reports;
}

bool SimKeyboard::Ready() const {
    return m_clock() - m_readySince >= m_options.readyDelay;
}

std::uint32_t SimKeyboard::CountLocked() const {
    const std::chrono::duration<double> elapsed = m_clock() - m_countSince;
    const auto touches = static_cast<std::uint64_t>(elapsed.count() * m_options.touchesPerSecond);
    return m_countBase + static_cast<std::uint32_t>(touches);
}

Report SimKeyboard::CountReport() {
    std::lock_guard lock(m_mutex);
    return CountReportLocked();
}

Report SimKeyboard::CountReportLocked() const {
    return SimResponse(CMD_READ_COUNT, kStatusAccepted, CountLocked());
}

bool SimKeyboard::IsPlugged() const {
    std::lock_guard lock(m_mutex);
    return m_plugged;
}

std::chrono::steady_clock::time_point SimKeyboard::Now() const {
    return m_clock();
}

namespace {

// The pace of one direction: the first free slot from `at` on, taken.
std::chrono::steady_clock::time_point NextSlot(std::chrono::steady_clock::time_point at,
                                               std::chrono::steady_clock::time_point& next) {
    const std::chrono::steady_clock::time_point slot = std::max(at, next);
    next = slot + kSimPaceInterval;
    return slot;
}

}  // namespace

std::chrono::steady_clock::time_point SimKeyboard::SendTime(
    std::chrono::steady_clock::time_point ready) {
    std::lock_guard lock(m_mutex);
    return m_options.pace ? NextSlot(ready, m_nextSendTime) : ready;
}

std::chrono::steady_clock::time_point SimKeyboard::TakeTime(
    std::chrono::steady_clock::time_point arrival) {
    std::lock_guard lock(m_mutex);
    return m_options.pace ? NextSlot(arrival, m_nextTakeTime) : arrival;
}

void SimKeyboard::Replug() {
    std::lock_guard lock(m_mutex);
    if (!m_plugged) {
        PlugInLocked();
    }
}

void SimKeyboard::PowerCycle() {
    std::lock_guard lock(m_mutex);
    PlugInLocked();
}

std::uint64_t SimKeyboard::PlugIns() const {
    std::lock_guard lock(m_mutex);
    return m_plugIns;
}

void SimKeyboard::PlugInLocked() {
    m_plugged = true;
    ++m_plugIns;
    m_expect = Expect::Command;
    m_receiver = SimBlockReceiver();
    m_readySince = m_clock();
}

std::uint32_t SimKeyboard::Count() const {
    std::lock_guard lock(m_mutex);
    return CountLocked();
}

std::uint32_t SimKeyboard::SleepTime() const {
    std::lock_guard lock(m_mutex);
    return m_sleepTime;
}

std::array<std::uint8_t, 16> SimKeyboard::Name() const {
    std::lock_guard lock(m_mutex);
    return m_name;
}

std::vector<std::uint8_t> SimKeyboard::Image(std::uint8_t code) const {
    std::lock_guard lock(m_mutex);
    auto found = m_images.find(code);
    return found == m_images.end() ? std::vector<std::uint8_t>() : found->second;
}

SimState SimKeyboard::Snapshot() const {
    std::lock_guard lock(m_mutex);
    return {CountLocked(), m_sleepTime, m_name, m_bluetoothIdentity, m_mainboardIdentity, m_images};
}

bool SimKeyboard::SaveState(const std::filesystem::path& path) const {
    return SaveSimState(path, Snapshot());
}

bool SimKeyboard::LoadState(const std::filesystem::path& path) {
    // Lines missing from the file keep the current values.
    SimState state = Snapshot();
    if (!LoadSimState(path, state)) {
        return false;
    }
    std::lock_guard lock(m_mutex);
    m_countBase = state.count;
    m_countSince = m_clock();
    m_sleepTime = state.sleepTime;
    m_name = state.name;
    m_bluetoothIdentity = state.bluetoothIdentity;
    m_mainboardIdentity = state.mainboardIdentity;
    m_images = std::move(state.images);
    return true;
}

}  // namespace lumora
