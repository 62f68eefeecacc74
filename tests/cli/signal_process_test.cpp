// The built lumoractl and lumora-sim as separate processes: a stop signal in
// the middle of a flash, the silent keyboard it leaves behind, and the replug
// (SIGUSR1 to lumora-sim) that brings it back. Every wait reads a pipe.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "resources/catalogue_sentence.h"
#include "resources/ids/message_ids.h"
#include "temp_folder.h"

extern char** environ;

namespace {

// Only a guard against a hang: every answer comes within milliseconds.
constexpr int kTimeoutMs = 20000;
constexpr char kImage[] = "segment2_000102044501a20a.bin";
// 64 blocks, each acknowledged one latency of the simulator (20 ms) later:
// the transfer outlasts the test's reaction to its header by far.
constexpr std::size_t kImageSize = 64 * 1024;
// The transfer header of the image's 65536 bytes as the keyboard traces it:
// once it has arrived, the keyboard takes what follows as image data.
constexpr std::string_view kHeaderLine = "> 01 13 00 00 01 00 ";
// What lumoractl says when it stopped the transfer, around the block's number.
constexpr std::string_view kStoppedSentenceBegins = "Stopped during block ";
constexpr std::string_view kStoppedSentenceEnds =
    ": the mainboard was not updated. The keyboard may wait for the rest of the transfer and "
    "answer nothing until it is unplugged and plugged in again.\n";

// What a child writes to one pipe, read as it comes.
class Output {
public:
    Output() { EXPECT_EQ(::pipe2(m_ends, O_CLOEXEC), 0); }
    ~Output() {
        for (const int end : m_ends) {
            if (end >= 0) {
                ::close(end);
            }
        }
    }
    Output(const Output&) = delete;
    Output& operator=(const Output&) = delete;

    int WriteEnd() const { return m_ends[1]; }
    // Once the child holds the write end, the end of the output is its close.
    void CloseWriteEnd() {
        ::close(m_ends[1]);
        m_ends[1] = -1;
    }
    const std::string& text() const { return m_text; }
    bool ended() const { return m_ended; }

    // Reads what the pipe holds now; false once it ended.
    bool ReadAvailable() {
        char buffer[4096];
        const ssize_t got = ::read(m_ends[0], buffer, sizeof(buffer));
        if (got > 0) {
            m_text.append(buffer, static_cast<std::size_t>(got));
        } else if (got == 0 || errno != EINTR) {
            m_ended = true;
        }
        return !m_ended;
    }
    int ReadEnd() const { return m_ends[0]; }

private:
    int m_ends[2] = {-1, -1};
    std::string m_text;
    bool m_ended = false;
};

// Reads every output that is still open until done() holds; false when
// nothing came for kTimeoutMs. Reading them all keeps every child from
// blocking on a full pipe while the test waits for one of them.
template <typename Done>
bool ReadUntil(const std::vector<Output*>& outputs, Done done) {
    while (!done()) {
        std::vector<pollfd> watched;
        std::vector<Output*> open;
        for (Output* output : outputs) {
            if (!output->ended()) {
                watched.push_back({output->ReadEnd(), POLLIN, 0});
                open.push_back(output);
            }
        }
        if (watched.empty() || ::poll(watched.data(), watched.size(), kTimeoutMs) <= 0) {
            return false;
        }
        for (std::size_t i = 0; i < watched.size(); ++i) {
            if (watched[i].revents != 0) {
                open[i]->ReadAvailable();
            }
        }
    }
    return true;
}

// A started program; one still running when the test ends is killed and
// waited for, so that a failed assertion leaves no process behind.
class Child {
public:
    // Runs program with standard output to /dev/null and standard error to err.
    Child(const std::filesystem::path& program, const std::vector<std::string>& arguments,
          Output& err) {
        std::vector<char*> argv{const_cast<char*>(program.c_str())};
        for (const std::string& argument : arguments) {
            argv.push_back(const_cast<char*>(argument.c_str()));
        }
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_adddup2(&actions, err.WriteEnd(), STDERR_FILENO);
        EXPECT_EQ(::posix_spawn(&m_pid, program.c_str(), &actions, nullptr, argv.data(), environ),
                  0);
        posix_spawn_file_actions_destroy(&actions);
        err.CloseWriteEnd();
    }
    ~Child() {
        Signal(SIGKILL);
        Wait();
    }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    // Never once the child is waited for: its number may be another's then.
    void Signal(int signal) const {
        if (m_pid > 0) {
            ::kill(m_pid, signal);
        }
    }
    // Waits until the child ends (or, with WUNTRACED, stops); its wait status.
    int Wait(int options = 0) {
        if (m_pid <= 0) {
            return m_status;
        }
        int status = 0;
        while (::waitpid(m_pid, &status, options) < 0 && errno == EINTR) {
        }
        if (!WIFSTOPPED(status)) {
            m_pid = 0;
            m_status = status;
        }
        return status;
    }

private:
    pid_t m_pid = 0;
    int m_status = 0;  // once ended
};

// How a flash in the middle of its transfer is stopped, and how lumoractl ends.
struct StopCase {
    const char* name;
    void (*stop)(Child& flash);
    int signal;         // lumoractl ends with status 128 + signal ...
    bool endsBySignal;  // ... or by the signal itself, at once
};

void Terminate(Child& flash) {
    flash.Signal(SIGTERM);
}

// Two SIGINTs must arrive as two: a second one sent while the first is still
// pending would merge with it. Linux delivers the lower-numbered of two
// pending signals first, so once lumoractl is seen stopped by SIGSTOP it has
// taken the SIGINT; the next, sent while it stands still, is one of its own
// and comes while lumoractl still runs.
void InterruptTwice(Child& flash) {
    flash.Signal(SIGINT);
    flash.Signal(SIGSTOP);
    if (WIFSTOPPED(flash.Wait(WUNTRACED))) {
        flash.Signal(SIGINT);
        flash.Signal(SIGCONT);
    }
}

// ThreadSanitizer takes each signal in a handler of its own and calls ours
// later; two of one kind that come before that are merged into one.
#if defined(__SANITIZE_THREAD__)
constexpr bool kSignalsMayMerge = true;
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
constexpr bool kSignalsMayMerge = true;
#else
constexpr bool kSignalsMayMerge = false;
#endif
#else
constexpr bool kSignalsMayMerge = false;
#endif

const StopCase kStopCases[] = {
    {"Sigterm", Terminate, SIGTERM, false},
    {"SigintTwice", InterruptTwice, SIGINT, true},
};

class SignalProcess : public testing::TestWithParam<StopCase> {
protected:
    void SetUp() override {
        // lumoractl keeps its files beside its executable when app.ini lies there.
        ASSERT_TRUE(std::filesystem::copy_file(LUMORACTL_EXECUTABLE, m_lumoractl));
        std::ofstream(m_folder.path() / "app.ini") << "[device]\nhandshake=LumoraDemo2026\n";
        std::ofstream(m_folder.path() / kImage) << std::string(kImageSize, '\x5a');
        // No administrator's app.ini of this machine.
        ::setenv("XDG_CONFIG_DIRS", (m_folder.path() / "no-config").c_str(), 1);

        m_sim.emplace(LUMORA_SIM_EXECUTABLE,
                      std::vector<std::string>{"--listen", "unix:" + m_socket.string(), "--latency",
                                               "20", "--trace"},
                      m_simTrace);
        ASSERT_TRUE(SimTraces("# lumora-sim listening on unix:" + m_socket.string() + "\n"))
            << m_simTrace.text();
    }

    void TearDown() override {
        if (!m_sim) {
            return;
        }
        m_sim->Signal(SIGTERM);
        EXPECT_TRUE(ReadUntil({&m_simTrace}, [&] { return m_simTrace.ended(); }));
        const int status = m_sim->Wait();
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    }

    // Waits for text in the simulator's trace, later than any it waited for
    // before.
    bool SimTraces(std::string_view text) {
        std::size_t at = std::string::npos;
        const bool traced = ReadUntil({&m_simTrace}, [&] {
            at = m_simTrace.text().find(text, m_simSeen);
            return at != std::string::npos;
        });
        m_simSeen = traced ? at + text.size() : m_simSeen;
        return traced;
    }

    // Starts lumoractl on the simulated keyboard.
    std::unique_ptr<Child> Start(std::vector<std::string> arguments, Output& err) {
        arguments.insert(arguments.begin(), {"--device", "unix:" + m_socket.string()});
        return std::make_unique<Child>(m_lumoractl, arguments, err);
    }

    // Reads err while the child runs and waits for its end; its wait status.
    int Finish(Child& child, Output& err) {
        EXPECT_TRUE(ReadUntil({&err, &m_simTrace}, [&] { return err.ended(); }));
        return child.Wait();
    }

    // One run of lumoractl: its wait status, its standard error in m_err.
    int Run(const std::vector<std::string>& arguments) {
        Output err;
        const std::unique_ptr<Child> child = Start(arguments, err);
        const int status = Finish(*child, err);
        m_err = err.text();
        return status;
    }

    std::string ImagePath() const { return (m_folder.path() / kImage).string(); }

    TempFolder m_folder;
    const std::filesystem::path m_lumoractl = m_folder.path() / "lumoractl";
    const std::filesystem::path m_socket = m_folder.path() / "k.sock";
    Output m_simTrace;
    std::size_t m_simSeen = 0;
    std::optional<Child> m_sim;
    std::string m_err;
};

bool SaysStopped(const std::string& err) {
    const std::size_t begin = err.find(kStoppedSentenceBegins);
    return begin != std::string::npos && err.find(kStoppedSentenceEnds, begin) != std::string::npos;
}

// The end of a long trace, for a failure's message.
std::string Tail(const std::string& text) {
    constexpr std::size_t kShown = 2000;
    return text.size() > kShown ? text.substr(text.size() - kShown) : text;
}

int Exited(int status) {
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST_P(SignalProcess, StopsAFlashAndAReplugBringsTheKeyboardBack) {
    const StopCase& c = GetParam();
    if (c.endsBySignal && kSignalsMayMerge) {
        GTEST_SKIP() << "two signals of one kind may arrive as one under ThreadSanitizer";
    }
    {
        Output err;
        const std::unique_ptr<Child> flash = Start({"flash", ImagePath()}, err);
        ASSERT_TRUE(SimTraces(kHeaderLine)) << Tail(m_simTrace.text());
        c.stop(*flash);
        const int status = Finish(*flash, err);
        if (c.endsBySignal) {
            EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == c.signal) << status;
        } else {
            EXPECT_EQ(Exited(status), 128 + c.signal);
            EXPECT_TRUE(SaysStopped(err.text())) << err.text();
            EXPECT_FALSE(std::filesystem::exists(m_folder.path() / "temp"));
        }
    }

    // The keyboard waits for the rest of the image and takes the handshake for it.
    EXPECT_EQ(Exited(Run({"count"})), 1);
    EXPECT_EQ(m_err, lumora::CatalogueSentence(lumora::kMessageHandshakeUnanswered, "") + "\n");

    m_sim->Signal(SIGUSR1);
    ASSERT_TRUE(SimTraces("# keyboard unplugged and plugged in again\n"))
        << Tail(m_simTrace.text());
    EXPECT_EQ(Exited(Run({"flash", ImagePath()})), 0) << m_err;
    EXPECT_EQ(Exited(Run({"layout", "upload"})), 0) << m_err;
}

INSTANTIATE_TEST_SUITE_P(Cli, SignalProcess, testing::ValuesIn(kStopCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
