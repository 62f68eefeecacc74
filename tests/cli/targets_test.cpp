// lumoractl on several keyboards: choosing them, a result for each, and list.
#include <gtest/gtest.h>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <thread>

#include "cli/layout_command.h"
#include "cli/targets_run.h"
#include "own_program_folder.h"
#include "platform/binary_file.h"
#include "platform/settings_file.h"
#include "sim/sim_server.h"
#include "sim_fleet.h"

namespace lumora {
namespace {

using Fleet = test::OwnProgramFolder;

// args are given to Run as they stand; out must match standard output exactly.
struct FleetCase {
    const char* name;
    std::vector<std::string> args;
    int status;
    const char* out;
    const char* err;  // a part of standard error, or "" for nothing
};

// Each result line reads "path serial: ok (output)", with sim:N carrying the serial SIM000
// followed by N + 1, and lines come in keyboard order even when jobs run in parallel.
const FleetCase kCases[] = {
    {"AllRunsOnEachInTurn",
     {"--simulate=3", "--all", "count"},
     0,
     "sim:0 SIM0001: ok (Touch count: 0)\n"
     "sim:1 SIM0002: ok (Touch count: 0)\n"
     "sim:2 SIM0003: ok (Touch count: 0)\n",
     ""},
    {"OptionsMayFollowTheCommand",
     {"--simulate=2", "sleep", "get", "--all"},
     0,
     "sim:0 SIM0001: ok (Sleep time: 300000 ms)\nsim:1 SIM0002: ok (Sleep time: 300000 ms)\n",
     ""},
    {"SeveralLinesOfOutputMakeOne",
     {"--simulate=2", "--serial", "SIM0002", "version"},
     0,
     "sim:1 SIM0002: ok (Firmware Version: Bluetooth-0001020342540107; "
     "Mainboard-000102034501a20a)\n",
     ""},
    {"SerialPicksOne",
     {"--simulate=3", "count", "--serial", "SIM0002"},
     0,
     "sim:1 SIM0002: ok (Touch count: 0)\n",
     ""},
    {"UnknownSerial",
     {"--simulate=3", "--serial", "SIM0009", "count"},
     1,
     "",
     "No Lumora keyboard has the serial number SIM0009"},
    {"AllExcludesSerial", {"--all", "--serial", "SIM0001", "count"}, 2, "", "excludes --device"},
    {"SerialNeedsAValue", {"count", "--serial"}, 2, "", "--serial needs"},
    {"JobsTakeTurns",
     {"--simulate=3", "--all", "--jobs", "2", "count"},
     0,
     "sim:0 SIM0001: ok (Touch count: 0)\n"
     "sim:1 SIM0002: ok (Touch count: 0)\n"
     "sim:2 SIM0003: ok (Touch count: 0)\n",
     ""},
    {"JobsNeedAtLeastOne",
     {"--simulate=2", "--all", "count", "--jobs", "0"},
     2,
     "",
     "--jobs needs"},
    {"JobsNeedANumber", {"--simulate=2", "--all", "--jobs", "all", "count"}, 2, "", "--jobs needs"},
    {"TooManySimulated", {"--simulate=17", "count"}, 2, "", "1 to 16"},
    {"TextKeepsItsWords", {"text", "set", "1", "--all"}, 0, "Text row 1: --all\n", ""},
    {"WatchTakesNoTargets", {"--simulate", "--all", "watch", "--", "count"}, 2, "", "watch takes"},
    {"WatchNeedsACommand", {"--simulate", "watch", "count"}, 2, "", "-- and a command"},
};

class FleetCases : public Fleet, public testing::WithParamInterface<FleetCase> {};

TEST_P(FleetCases, ExitStatusAndOutput) {
    const FleetCase& c = GetParam();
    EXPECT_EQ(Run(c.args), c.status) << m_err.str();
    EXPECT_EQ(m_out.str(), c.out);
    // An empty err string means standard error must be empty, not just that anything goes.
    if (*c.err == '\0') {
        EXPECT_EQ(m_err.str(), "");
    } else {
        EXPECT_NE(m_err.str().find(c.err), std::string::npos) << m_err.str();
    }
}

INSTANTIATE_TEST_SUITE_P(Cli, FleetCases, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The array follows the keyboards' order, so index i is checked against sim:i and serial
// SIM000(i+1).
TEST_F(Fleet, ListJsonTellsEachKeyboardAndWhatItAnswered) {
    ASSERT_EQ(Run({"--simulate=3", "list", "--details", "--json"}), 0) << m_err.str();
    QJsonParseError error;
    const QJsonDocument document =
        QJsonDocument::fromJson(QByteArray::fromStdString(m_out.str()), &error);
    ASSERT_EQ(error.error, QJsonParseError::NoError) << m_out.str();
    const QJsonArray keyboards = document.array();
    ASSERT_EQ(keyboards.size(), 3);
    for (int i = 0; i < 3; ++i) {
        const QJsonObject keyboard = keyboards[i].toObject();
        EXPECT_EQ(keyboard["path"].toString(), QString("sim:%1").arg(i));
        EXPECT_EQ(keyboard["serial"].toString(), QString("SIM000%1").arg(i + 1));
        EXPECT_EQ(keyboard["location"].toString(), "");
        EXPECT_TRUE(keyboard["accessible"].toBool());
        // The default of -1 makes a missing or non-numeric count fail instead of passing as 0.
        EXPECT_EQ(keyboard["count"].toInt(-1), 0);
        EXPECT_EQ(keyboard["sleepTime"].toInt(), 300000);
        EXPECT_EQ(keyboard["bluetooth"].toString(), "0001020342540107");
        EXPECT_EQ(keyboard["mainboard"].toString(), "000102034501a20a");
    }
}

TEST_F(Fleet, KeyboardThatRejectsABlockFailsAloneWhileTheOthersTakeTheImage) {
    std::vector<SimOptions> options(3);
    // Only the second keyboard rejects block 2 of its transfer; the other two are left without
    // faults.
    options[1].faults.rejectBlock = 2;
    const test::SimFleet fleet(options);
    ASSERT_EQ(PrepareLayoutUpload(LayoutRequest{}, m_out, m_err), 0) << m_err.str();
    KeyboardCommand upload;
    upload.kind = KeyboardCommand::Kind::Layout;
    CtlArguments all;
    all.all = true;

    // One failed keyboard makes the whole run end with status 1, yet each of the three still gets
    // its line.
    EXPECT_EQ(RunOnTargets(fleet.Source(), all, upload, m_out, m_err), 1);
    const std::string lines = m_out.str();
    EXPECT_EQ(std::ranges::count(lines, '\n'), 3) << lines;
    EXPECT_NE(lines.find("sim:0 SIM0001: ok ("), std::string::npos) << lines;
    EXPECT_NE(lines.find("sim:2 SIM0003: ok ("), std::string::npos) << lines;
    EXPECT_EQ(lines.find("sim:1 SIM0002: ok"), std::string::npos) << lines;
    std::vector<std::uint8_t> image(4096);
    // The prepared layout file must be read in full to serve as the image the good keyboards are
    // compared with.
    ASSERT_EQ(ReadFileInto(m_folder.path() / "layout_config.bin", image), image.size());
    EXPECT_EQ(fleet.keyboards[0]->Image(0x14), image);
    EXPECT_TRUE(fleet.keyboards[1]->Image(0x14).empty());
    EXPECT_EQ(fleet.keyboards[2]->Image(0x14), image);
}

TEST_F(Fleet, AfterAStopSignalNoFurtherKeyboardIsBegun) {
    const test::SimFleet fleet(std::vector<SimOptions>(2));
    ASSERT_EQ(PrepareLayoutUpload(LayoutRequest{}, m_out, m_err), 0) << m_err.str();
    CancelToken stop;
    // Cancelled before the run, so the token is already set when the first keyboard would begin.
    stop.Cancel();
    KeyboardCommand upload;
    upload.kind = KeyboardCommand::Kind::Layout;
    upload.stop = &stop;
    CtlArguments all;
    all.all = true;

    // Each keyboard is reported as not begun instead of being skipped silently, and none of them
    // receives a layout.
    EXPECT_EQ(RunOnTargets(fleet.Source(), all, upload, m_out, m_err), 1);
    EXPECT_EQ(m_out.str(),
              "sim:0 SIM0001: Not begun: lumoractl was asked to stop.\n"
              "sim:1 SIM0002: Not begun: lumoractl was asked to stop.\n");
    for (const auto& keyboard : fleet.keyboards) {
        EXPECT_TRUE(keyboard->Image(0x14).empty());
    }
}

// A keyboard emulator on a socket, as lumora-sim serves each of its keyboards,
// until the test ends.
class Emulator {
public:
    // Each emulator serves its own fresh simulated keyboard; the server thread starts only when
    // Listen succeeds, which Serving reports.
    explicit Emulator(const std::filesystem::path& socket)
        : m_server(std::make_shared<SimKeyboard>(), nullptr) {
        std::string error;
        if (m_server.Listen(socket.string(), error)) {
            m_running = std::thread([this] { m_server.Run(); });
        }
    }
    // Stop comes before join so that Run returns; with no thread started there is nothing to stop.
    ~Emulator() {
        if (m_running.joinable()) {
            m_server.Stop();
            m_running.join();
        }
    }
    bool Serving() const { return m_running.joinable(); }

private:
    SimServer m_server;
    std::thread m_running;
};

TEST_F(Fleet, EmulatorsAreToldApartByTheirSocketNames) {
    const std::string prefix = "unix:" + m_folder.path().string() + "/";
    const Emulator first(m_folder.path() / "ward-1.sock");
    const Emulator second(m_folder.path() / "ward-2.sock");
    ASSERT_TRUE(first.Serving() && second.Serving());
    // lumoractl reads its handshake from app.ini here, set to the text the simulated keyboards
    // answer.
    ASSERT_TRUE(SettingsFile::App().WriteString("device", "handshake", kSimDemoHandshakeText));
    const std::vector<std::string> devices = {"--device", prefix + "ward-1.sock", "--device",
                                              prefix + "ward-2.sock"};
    // Both --device options go first, so every run addresses both sockets in this order.
    const auto run = [&](std::vector<std::string> words) {
        words.insert(words.begin(), devices.begin(), devices.end());
        return Run(words);
    };

    EXPECT_EQ(run({"reset"}), 0) << m_err.str();
    // An emulator on a socket reports the socket's file name as its serial, which is what tells
    // the two apart in each result line.
    EXPECT_EQ(m_out.str(), prefix + "ward-1.sock ward-1.sock: ok (Touch count reset.)\n" + prefix +
                               "ward-2.sock ward-2.sock: ok (Touch count reset.)\n");
    EXPECT_EQ(run({"list", "--json"}), 0) << m_err.str();
    const QJsonArray listed =
        QJsonDocument::fromJson(QByteArray::fromStdString(m_out.str())).array();
    ASSERT_EQ(listed.size(), 2) << m_out.str();
    // The second listed keyboard is the second socket given, named by its file name.
    EXPECT_EQ(listed[1].toObject()["serial"].toString(), "ward-2.sock");
}

}  // namespace
}  // namespace lumora
