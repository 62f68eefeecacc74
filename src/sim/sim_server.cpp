#include "sim/sim_server.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <list>
#include <memory>
#include <thread>

#include "device/interruptible_wait.h"
#include "sim/sim_session.h"

namespace lumora {

namespace {

bool SendAll(int fd, const std::uint8_t* data, std::size_t size) {
    while (size > 0) {
        const ssize_t sent = send(fd, data, size, MSG_NOSIGNAL);
        if (sent < 0 && errno == EINTR) {
            continue;
        }
        if (sent <= 0) {
            return false;
        }
        data += sent;
        size -= static_cast<std::size_t>(sent);
    }
    return true;
}

}  // namespace

SimServer::SimServer(std::shared_ptr<SimKeyboard> keyboard, WireTrace* trace)
    : m_keyboard(std::move(keyboard)), m_trace(trace) {
    if (pipe2(m_stopPipe, O_CLOEXEC) != 0) {
        m_stopPipe[0] = m_stopPipe[1] = -1;
    }
}

SimServer::~SimServer() {
    if (m_listenFd >= 0) {
        close(m_listenFd);
        unlink(m_socketPath.c_str());
    }
    for (int fd : m_stopPipe) {
        if (fd >= 0) {
            close(fd);
        }
    }
}

bool SimServer::Listen(const std::string& socketPath, std::string& error) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (socketPath.empty() || socketPath.size() >= sizeof(address.sun_path)) {
        error = "the socket path is empty or too long";
        return false;
    }
    std::memcpy(address.sun_path, socketPath.c_str(), socketPath.size() + 1);
    struct stat existing {};
    if (lstat(socketPath.c_str(), &existing) == 0) {
        if (!S_ISSOCK(existing.st_mode)) {
            error = socketPath + " exists and is not a socket";
            return false;
        }
        unlink(socketPath.c_str());
    }
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0 || m_stopPipe[0] < 0) {
        error = std::strerror(errno);
        if (fd >= 0) {
            close(fd);
        }
        return false;
    }
    if (bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0 ||
        listen(fd, 4) != 0) {
        error = std::strerror(errno);
        close(fd);
        return false;
    }
    m_listenFd = fd;
    m_socketPath = socketPath;
    return true;
}

bool SimServer::Run() {
    struct Client {
        std::thread thread;
        std::shared_ptr<std::atomic<bool>> done;
    };
    std::list<Client> clients;
    while (WaitReadableUnlessStopped(m_listenFd, m_stopPipe[0])) {
        const int client = accept4(m_listenFd, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0) {
            if (errno != EINTR && errno != ECONNABORTED) {
                break;
            }
            continue;
        }
        // Threads of clients that have gone are joined here, so they do not pile up.
        clients.remove_if([](Client& c) {
            if (!*c.done) {
                return false;
            }
            c.thread.join();
            return true;
        });
        auto done = std::make_shared<std::atomic<bool>>(false);
        clients.push_back({std::thread([this, client, done] {
                               Serve(client);
                               *done = true;
                           }),
                           done});
    }
    // The stop pipe stays readable once written, so this tells Stop from a failure.
    pollfd stop = {m_stopPipe[0], POLLIN, 0};
    const bool stopped = poll(&stop, 1, 0) == 1;
    if (!stopped) {
        Stop();  // ends the clients' loops
    }
    for (Client& c : clients) {
        c.thread.join();
    }
    return stopped;
}

void SimServer::Stop() {
    const char byte = 1;
    // Nothing to do when it fails: the pipe is already full of stop requests.
    [[maybe_unused]] const ssize_t written = write(m_stopPipe[1], &byte, 1);
}

void SimServer::PowerCycle() {
    m_keyboard->PowerCycle();
    if (m_trace != nullptr) {
        m_trace->Note("keyboard unplugged and plugged in again");
    }
    std::lock_guard lock(m_clientsMutex);
    for (int client : m_clients) {
        shutdown(client, SHUT_RDWR);
    }
}

void SimServer::Serve(int client) {
    // After an unplug fault the next client finds the keyboard plugged in
    // again; a keyboard that is plugged in is not disturbed.
    m_keyboard->Replug();
    const SimOptions& options = m_keyboard->Options();
    const std::uint16_t attributes[3] = {options.vendorId, options.productId, options.version};
    std::uint8_t hello[6];
    for (std::size_t i = 0; i < 3; ++i) {
        hello[2 * i] = static_cast<std::uint8_t>(attributes[i]);
        hello[2 * i + 1] = static_cast<std::uint8_t>(attributes[i] >> 8);
    }
    if (!SendAll(client, hello, sizeof(hello))) {
        close(client);
        return;
    }
    if (m_trace != nullptr) {
        m_trace->Note("client connected");
    }
    {
        std::lock_guard lock(m_clientsMutex);
        m_clients.insert(client);
    }

    auto session = std::make_unique<SimSession>(m_keyboard);
    SimSession* line = session.get();
    std::unique_ptr<HidConnection> connection = std::move(session);
    if (m_trace != nullptr) {
        connection = std::make_unique<TracingConnection>(std::move(connection), *m_trace);
    }

    // Answers go out on their own thread, so that they keep their latency
    // while the client goes on writing.
    std::thread writer([&] {
        Report report;
        for (;;) {
            const IoResult result = connection->Read(report, std::chrono::hours(1));
            if (result == IoResult::Gone ||
                (result == IoResult::Ok && !SendAll(client, report.data(), report.size()))) {
                break;
            }
        }
        shutdown(client, SHUT_RDWR);
    });

    Report frame{};
    std::size_t have = 0;
    while (WaitReadableUnlessStopped(client, m_stopPipe[0])) {
        const ssize_t got = recv(client, frame.data() + have, frame.size() - have, 0);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            break;
        }
        have += static_cast<std::size_t>(got);
        if (have == frame.size()) {
            have = 0;
            if (connection->Write(frame) == IoResult::Gone) {
                break;
            }
        }
    }
    line->Close();
    writer.join();
    {
        std::lock_guard lock(m_clientsMutex);
        m_clients.erase(client);
    }
    close(client);
    if (m_trace != nullptr) {
        m_trace->Note(m_keyboard->IsPlugged() ? "client closed" : "keyboard unplugged");
    }
}

}  // namespace lumora
