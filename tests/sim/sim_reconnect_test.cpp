#include <gtest/gtest.h>

#include <vector>

#include "device/report_frame.h"
#include "device/transfer_frame.h"
#include "sim/sim_transport.h"
#include "sim_test_support.h"

namespace lumora {
namespace {

// An operation of two or more reports, cut short before its last one.
struct HalfDone {
    const char* name;
    std::vector<Report> begun;
    Report finishing;
    std::uint8_t code;  // the code its last report is answered under
};

std::vector<HalfDone> HalfDoneOperations() {
    // A byte sum of 0x30, no command code: a trailer taken as a command is refused.
    const std::vector<std::uint8_t> image(16, 0x03);
    return {
        {"handshake", {HandshakeCommand()}, HandshakeData(kSimDemoHandshakeText), CMD_HANDSHAKE},
        {"transfer",
         {TransferHeader(CMD_FIRMWARE_SEGMENT1, image), DataReport(image)},
         BlockTrailer(image),
         CMD_FIRMWARE_SEGMENT1},
    };
}

// The reports due on the line; the keyboard's clock stands still, so none
// arrive later.
std::vector<Report> Drain(HidConnection& line) {
    std::vector<Report> reports;
    Report report;
    while (line.Read(report, std::chrono::milliseconds(0)) == IoResult::Ok) {
        reports.push_back(report);
    }
    return reports;
}

// A second host opening the keyboard is invisible to it, as to a real one;
// only plugging it in again starts it afresh.
TEST(SimReconnectTest, OnlyAReplugForgetsAHalfDoneOperation) {
    for (const bool replug : {false, true}) {
        for (const HalfDone& operation : HalfDoneOperations()) {
            SCOPED_TRACE(std::string(operation.name) + (replug ? " across a replug" : ""));
            test::FakeClock clock;
            SimOptions options;
            options.latency = std::chrono::milliseconds(0);
            if (replug) {
                options.faults.unplugAfter = static_cast<std::uint32_t>(operation.begun.size());
            }
            auto keyboard = std::make_shared<SimKeyboard>(options, clock.Get());
            auto transport = MakeSimulatedTransport(keyboard);
            auto first = transport->Open(kSimInterfacePath);
            ASSERT_NE(first, nullptr);
            for (const Report& report : operation.begun) {
                ASSERT_EQ(first->Write(report), IoResult::Ok);
            }
            Drain(*first);
            if (replug) {
                ASSERT_FALSE(keyboard->IsPlugged());
                keyboard->Replug();
            }
            auto second = transport->Open(kSimInterfacePath);
            ASSERT_NE(second, nullptr);
            HidConnection& finisher = replug ? *second : *first;

            ASSERT_EQ(finisher.Write(operation.finishing), IoResult::Ok);
            const std::vector<Report> answers = Drain(finisher);
            ASSERT_EQ(answers.size(), 1u);
            if (replug) {
                // Taken as a command of its own, which it is not.
                EXPECT_EQ(answers[0][1], operation.finishing[1]);
                EXPECT_EQ(answers[0][2], 0);
            } else {
                EXPECT_EQ(answers[0][1], operation.code);
                EXPECT_EQ(answers[0][2], 1);
            }
        }
    }
}

}  // namespace
}  // namespace lumora
