#pragma once

#include <chrono>
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "device/transport.h"
#include "sim/sim_keyboard.h"

namespace lumora::test {

// A command report: report id 1, code, the given bytes from byte 2 on and the
// checksum in byte 16.
inline Report Command(std::uint8_t code, std::initializer_list<std::uint8_t> rest = {}) {
    Report report{};
    report[0] = 1;
    report[1] = code;
    std::size_t i = 2;
    for (std::uint8_t byte : rest) {
        report[i++] = byte;
    }
    std::uint8_t sum = 0;
    for (std::size_t j = 0; j < 16; ++j) {
        sum = static_cast<std::uint8_t>(sum + report[j]);
    }
    report[16] = sum;
    return report;
}

// A data report carrying text from byte 1 on.
inline Report Data(const char* text) {
    Report report{};
    report[0] = 1;
    for (std::size_t i = 1; *text != '\0' && i < report.size(); ++i) {
        report[i] = static_cast<std::uint8_t>(*text++);
    }
    return report;
}

// The answers of the keyboard to one report (empty while unplugged).
inline std::vector<Report> Send(SimKeyboard& keyboard, const Report& report) {
    SimAnswer answer;
    keyboard.Receive(report, answer);
    return answer.reports;
}

// The status byte of the single answer to a report, or -1 when there is not
// exactly one answer.
inline int Status(SimKeyboard& keyboard, const Report& report) {
    const std::vector<Report> answers = Send(keyboard, report);
    return answers.size() == 1 ? answers[0][2] : -1;
}

// A clock that moves only when told to.
struct FakeClock {
    std::chrono::steady_clock::time_point now{};
    SimClock Get() {
        return [this] { return now; };
    }
};

}  // namespace lumora::test
