#include "sim/sim_server.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <thread>

#include "device/report_frame.h"
#include "sim_test_support.h"

namespace lumora {
namespace {

// Reads exactly size bytes, waiting at most a generous safety time.
bool ReadExactly(int fd, std::uint8_t* data, std::size_t size) {
    while (size > 0) {
        pollfd wait = {fd, POLLIN, 0};
        if (poll(&wait, 1, 10000) != 1) {
            return false;
        }
        const ssize_t got = recv(fd, data, size, 0);
        if (got <= 0) {
            return false;
        }
        data += got;
        size -= static_cast<std::size_t>(got);
    }
    return true;
}

int Connect(const std::string& path) {
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof(address.sun_path) - 1);
    if (connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

// A server on a socket of its own, running until the test ends.
class SimServerTest : public testing::Test {
protected:
    void Start(const SimOptions& options) {
        m_keyboard = std::make_shared<SimKeyboard>(options);
        m_server = std::make_unique<SimServer>(m_keyboard, nullptr);
        std::string error;
        ASSERT_TRUE(m_server->Listen(m_path, error)) << error;
        m_running = std::thread([this] { EXPECT_TRUE(m_server->Run()); });
    }
    void TearDown() override {
        if (m_running.joinable()) {
            m_server->Stop();
            m_running.join();
        }
    }
    // Connects and checks the keyboard's identity; -1 when that fails.
    int Greeted() const {
        const int fd = Connect(m_path);
        std::uint8_t hello[6];
        if (fd < 0 || !ReadExactly(fd, hello, sizeof(hello))) {
            return -1;
        }
        EXPECT_EQ(std::vector<std::uint8_t>(hello, hello + 6),
                  (std::vector<std::uint8_t>{0xC4, 0xBC, 0x50, 0x10, 0x00, 0x01}));
        return fd;
    }

    const std::string m_path = (std::filesystem::temp_directory_path() /
                                ("lumora_sim_test_" + std::to_string(getpid()) + ".sock"))
                                   .string();
    std::shared_ptr<SimKeyboard> m_keyboard;
    std::unique_ptr<SimServer> m_server;
    std::thread m_running;
};

TEST_F(SimServerTest, GreetsEachClientAndExchangesFrames) {
    SimOptions options;
    options.initialCount = 0x0102;
    options.faults.unplugAfter = 3;
    Start(options);

    // The third report unplugs the keyboard; the second client finds it again
    // with its count unchanged.
    for (int client = 0; client < 2; ++client) {
        SCOPED_TRACE(client);
        const int fd = Greeted();
        ASSERT_GE(fd, 0);
        const Report request = test::Command(0x02);
        // Written in two pieces: frames need not arrive in one piece.
        ASSERT_EQ(send(fd, request.data(), 5, 0), 5);
        ASSERT_EQ(send(fd, request.data() + 5, 12, 0), 12);
        Report answer{};
        ASSERT_TRUE(ReadExactly(fd, answer.data(), answer.size()));
        EXPECT_EQ(answer[1], 0x02);
        EXPECT_EQ(answer[4] | answer[5] << 8, 0x0102);
        if (client == 0) {
            ASSERT_EQ(send(fd, request.data(), request.size(), 0), 17);
            ASSERT_TRUE(ReadExactly(fd, answer.data(), answer.size()));
            ASSERT_EQ(send(fd, request.data(), request.size(), 0), 17);
            std::uint8_t byte;
            EXPECT_EQ(recv(fd, &byte, 1, 0), 0) << "the unplug closes the socket";
        }
        close(fd);
    }
}

// The configurator keeps its connection for its whole run; lumoractl must be
// served beside it, and each gets the answers to its own reports.
TEST_F(SimServerTest, ServesTwoClientsAtOnce) {
    Start({});
    const int first = Greeted();
    const int second = Greeted();
    ASSERT_GE(first, 0);
    ASSERT_GE(second, 0);
    const std::uint8_t codes[] = {0x02, 0x10};
    for (int round = 0; round < 2; ++round) {
        for (int fd : {second, first}) {
            const std::uint8_t code = codes[fd == first ? 0 : 1];
            const Report request = test::Command(code);
            ASSERT_EQ(send(fd, request.data(), request.size(), 0), 17);
            Report answer{};
            ASSERT_TRUE(ReadExactly(fd, answer.data(), answer.size()));
            EXPECT_EQ(answer[1], code);
        }
    }
    close(first);
    close(second);
}

// The keyboard's state is one for all clients: a client that connects while
// another is between a two-packet command's reports leaves it undisturbed.
TEST_F(SimServerTest, HalfDoneCommandSurvivesASecondClient) {
    Start({});
    const int first = Greeted();
    ASSERT_GE(first, 0);
    const auto accepted = [first](const Report& report) {
        Report answer{};
        return send(first, report.data(), report.size(), 0) == 17 &&
               ReadExactly(first, answer.data(), answer.size()) && answer[1] == CMD_HANDSHAKE &&
               answer[2] == 1;
    };
    ASSERT_TRUE(accepted(HandshakeCommand()));
    const int second = Greeted();
    ASSERT_GE(second, 0);
    EXPECT_TRUE(accepted(HandshakeData(kSimDemoHandshakeText)));
    close(second);
    close(first);
}

}  // namespace
}  // namespace lumora
