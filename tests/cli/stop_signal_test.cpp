// A stop signal in the middle of a transfer, the silent keyboard it leaves
// behind, and the replug that brings it back.
#include <gtest/gtest.h>
#include <signal.h>

#include <filesystem>

#include "cli/keyboard_session.h"
#include "cli/layout_command.h"
#include "cli/stop_signals.h"
#include "own_program_folder.h"
#include "platform/binary_file.h"
#include "platform/program_folder.h"
#include "resources/catalogue_sentence.h"
#include "resources/ids/message_ids.h"
#include "sim/sim_transport.h"

namespace lumora {
namespace {

constexpr char kNewMainboard[] = "segment2_000102044501a20a.bin";

// Raises a signal in this thread right after the Nth report written over any
// line it opens, as a user's Ctrl+C between two reports would.
class SignalAtReport : public HidTransport {
public:
    SignalAtReport(std::unique_ptr<HidTransport> inner, int signal, int report)
        : m_inner(std::move(inner)), m_signal(signal), m_left(report) {}
    std::vector<HidInterfaceInfo> Enumerate() override { return m_inner->Enumerate(); }
    std::unique_ptr<HidConnection> Open(const std::string& path) override {
        std::unique_ptr<HidConnection> line = m_inner->Open(path);
        return line ? std::make_unique<Line>(std::move(line), *this) : nullptr;
    }
    bool SharedAcrossProcesses() const override { return false; }

private:
    class Line : public HidConnection {
    public:
        Line(std::unique_ptr<HidConnection> inner, SignalAtReport& owner)
            : m_inner(std::move(inner)), m_owner(owner) {}
        IoResult Write(const Report& report) override {
            const IoResult result = m_inner->Write(report);
            if (--m_owner.m_left == 0) {
                raise(m_owner.m_signal);
            }
            return result;
        }
        IoResult Read(Report& report, std::chrono::milliseconds timeout) override {
            return m_inner->Read(report, timeout);
        }
        void Interrupt() override { m_inner->Interrupt(); }

    private:
        std::unique_ptr<HidConnection> m_inner;
        SignalAtReport& m_owner;
    };

    std::unique_ptr<HidTransport> m_inner;
    const int m_signal;
    int m_left;
};

struct StopCase {
    const char* name;
    KeyboardCommand::Kind kind;
    int signal;
    // Report 100 of the session lies in the second block of each transfer:
    // handshake, ready poll, versions and header come first, then 64 data
    // reports and the first trailer.
    int signalAtReport;
    std::uint8_t code;     // the transfer that is left half done
    const char* sentence;  // what stderr says
};

const StopCase kStopCases[] = {
    {"FlashOnSigterm", KeyboardCommand::Kind::Firmware, SIGTERM, 100, 0x13,
     "Stopped during block 2: the mainboard was not updated. The keyboard may wait for the rest "
     "of the transfer and answer nothing until it is unplugged and plugged in again.\n"},
    {"LayoutUploadOnSigint", KeyboardCommand::Kind::Layout, SIGINT, 100, 0x14,
     "Stopped during block 2: the layout was not updated."},
    {"ProfileApplyOnSighup", KeyboardCommand::Kind::Profile, SIGHUP, 100, 0x14,
     "Stopped during block 2: the layout was not updated."},
};

class StopSignal : public test::OwnProgramFolder, public testing::WithParamInterface<StopCase> {
protected:
    void SetUp() override {
        ASSERT_TRUE(WriteFileAtomically(m_folder.path() / kNewMainboard,
                                        std::vector<std::uint8_t>(4096, 0x5A)));
        ASSERT_EQ(PrepareLayoutUpload(LayoutRequest{}, m_out, m_err), 0) << m_err.str();
    }

    KeyboardCommand Command(KeyboardCommand::Kind kind) const {
        KeyboardCommand command;
        command.kind = kind;
        command.firmware.path = m_folder.path() / kNewMainboard;
        return command;
    }

    // One lumoractl run on the keyboard: the exit status, with stderr in m_err.
    int Session(std::unique_ptr<HidTransport> transport, KeyboardCommand command) {
        m_out.str("");
        m_err.str("");
        DeviceLink link(std::move(transport));
        link.SetHandshakeFallback(kSimDemoHandshakeText);
        CancelToken stop;
        const StopSignals stopSignals(stop);
        command.stop = &stop;
        return StopSignals::ExitStatus(RunKeyboardSession(link, "", command, m_out, m_err));
    }
};

TEST_P(StopSignal, StopsAtAReportLeavesNoCopyAndAReplugBringsTheKeyboardBack) {
    const StopCase& c = GetParam();
    auto keyboard = std::make_shared<SimKeyboard>();

    EXPECT_EQ(Session(std::make_unique<SignalAtReport>(MakeSimulatedTransport(keyboard), c.signal,
                                                       c.signalAtReport),
                      Command(c.kind)),
              128 + c.signal);
    EXPECT_NE(m_err.str().find(c.sentence), std::string::npos) << m_err.str();
    EXPECT_FALSE(std::filesystem::exists(ProgramFile("temp")));
    EXPECT_TRUE(keyboard->Image(c.code).empty());

    // The keyboard waits for the rest of the image and takes the handshake for it.
    EXPECT_EQ(Session(MakeSimulatedTransport(keyboard), Command(KeyboardCommand::Kind::Count)), 1);
    EXPECT_EQ(m_err.str(), CatalogueSentence(kMessageHandshakeUnanswered, "") + "\n");

    keyboard->PowerCycle();
    EXPECT_EQ(Session(MakeSimulatedTransport(keyboard), Command(KeyboardCommand::Kind::Firmware)),
              0)
        << m_err.str();
    EXPECT_EQ(Session(MakeSimulatedTransport(keyboard), Command(KeyboardCommand::Kind::Layout)), 0)
        << m_err.str();
    EXPECT_EQ(keyboard->Image(0x13).size(), 4096u);
    EXPECT_EQ(keyboard->Image(0x14).size(), 4096u);
}

INSTANTIATE_TEST_SUITE_P(Cli, StopSignal, testing::ValuesIn(kStopCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace lumora
