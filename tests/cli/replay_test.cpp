// A keyboard recorded in a wire trace answers a replay as it answered the
// recording, served as lumora-sim --replay serves it.
#include <gtest/gtest.h>

#include <thread>

#include "own_program_folder.h"
#include "platform/settings_file.h"
#include "sim/sim_replay.h"
#include "sim/sim_server.h"

namespace lumora {
namespace {

class Replay : public test::OwnProgramFolder {
protected:
    Replay() {
        EXPECT_TRUE(SettingsFile::App().WriteString("device", "handshake", kSimDemoHandshakeText));
    }

    // What lumoractl prints for words on keyboard, served on a socket.
    std::string Served(std::shared_ptr<SimKeyboard> keyboard, std::vector<std::string> words) {
        const std::string socket = (m_folder.path() / "kbd.sock").string();
        SimServer server(std::move(keyboard), nullptr);
        std::string error;
        if (!server.Listen(socket, error)) {
            return error;
        }
        std::thread serving([&server] { server.Run(); });
        words.insert(words.begin(), {"--device", "unix:" + socket});
        const int status = Run(words);
        server.Stop();
        serving.join();
        return std::to_string(status) + "\n" + m_out.str() + m_err.str();
    }
};

TEST_F(Replay, CommandsGetTheRecordedAnswers) {
    SimOptions options;
    options.initialCount = 4711;
    options.initialSleepTime = 45000;
    options.mainboardIdentity = 0x0001020445019a0b;
    const auto recorded = std::make_shared<SimKeyboard>(options);
    const std::filesystem::path trace = m_folder.path() / "trace.txt";
    ASSERT_EQ(Served(recorded, {"--trace=" + trace.string(), "probe"}).substr(0, 2), "0\n");

    std::string error;
    std::optional<SimReplay> replay = SimReplay::ReadFile(trace, error);
    ASSERT_TRUE(replay) << error;
    const auto replaying = std::make_shared<SimKeyboard>();
    std::ostringstream unanswered;
    replaying->AnswerFrom(ReplayAnswers(std::move(*replay), unanswered));
    // In another order than recorded, one session each.
    for (const std::vector<std::string>& words :
         {std::vector<std::string>{"version"}, {"sleep", "get"}, {"count"}}) {
        SCOPED_TRACE(words[0]);
        EXPECT_EQ(Served(replaying, words), Served(recorded, words));
    }
    EXPECT_EQ(unanswered.str(), "");
}

}  // namespace
}  // namespace lumora
