#include "sim/sim_server.h"

#include <filesystem>
#include <list>
#include <memory>
#include <thread>

#include "sim/sim_session.h"

namespace lumora {

SimServer::SimServer(std::shared_ptr<SimKeyboard> keyboard, WireTrace* trace)
    : m_keyboard(std::move(keyboard)), m_trace(trace) {}

SimServer::~SimServer() {
    if (m_listener.valid() && !m_address.tcp) {
        m_listener.Reset();
        std::error_code ignored;
        std::filesystem::remove(m_address.path, ignored);
    }
}

bool SimServer::Listen(const std::string& address, std::string& error) {
    EmulatorAddress wanted;
    if (!ParseEmulatorAddress(address, wanted, error) || !ListenStream(wanted, m_listener, error)) {
        return false;
    }
    m_address = wanted;
    return true;
}

bool SimServer::Run() {
    struct Client {
        std::thread thread;
        std::shared_ptr<std::atomic<bool>> done;
    };
    std::list<Client> clients;
    while (m_stop.WaitReadable(m_listener.handle(), std::chrono::milliseconds(-1)) ==
           InterruptibleWait::Outcome::Readable) {
        bool retry = false;
        StreamSocket client = AcceptStream(m_listener, retry);
        if (!client.valid()) {
            if (!retry) {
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
        clients.push_back({std::thread([this, client = std::move(client), done]() mutable {
                               Serve(std::move(client));
                               *done = true;
                           }),
                           done});
    }
    const bool stopped = m_stopped;
    if (!stopped) {
        Stop();  // ends the clients' loops
    }
    for (Client& c : clients) {
        c.thread.join();
    }
    return stopped;
}

void SimServer::Stop() {
    m_stopped = true;
    m_stop.Interrupt();
}

void SimServer::PowerCycle() {
    m_keyboard->PowerCycle();
    if (m_trace != nullptr) {
        m_trace->Note("keyboard unplugged and plugged in again");
    }
    std::lock_guard lock(m_clientsMutex);
    for (StreamSocket* client : m_clients) {
        client->ShutDown();
    }
}

namespace {

// A hang-up is read too: the read tells the end.
bool ClientMaySend(InterruptibleWait::Outcome outcome) {
    return outcome == InterruptibleWait::Outcome::Readable ||
           outcome == InterruptibleWait::Outcome::Hangup;
}

}  // namespace

void SimServer::Serve(StreamSocket client) {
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
    if (!client.SendAll(hello)) {
        return;
    }
    if (m_trace != nullptr) {
        m_trace->Note("client connected");
    }
    {
        std::lock_guard lock(m_clientsMutex);
        m_clients.insert(&client);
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
            if (result == IoResult::Gone || (result == IoResult::Ok && !client.SendAll(report))) {
                break;
            }
        }
        client.ShutDown();
    });

    Report frame{};
    std::size_t have = 0;
    while (ClientMaySend(m_stop.WaitReadable(client.handle(), std::chrono::milliseconds(-1)))) {
        std::size_t got = 0;
        const StreamSocket::Io received = client.Receive(std::span(frame).subspan(have), got);
        if (received == StreamSocket::Io::Again) {
            continue;
        }
        if (received != StreamSocket::Io::Ok) {
            break;
        }
        have += got;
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
        m_clients.erase(&client);
    }
    if (m_trace != nullptr) {
        m_trace->Note(m_keyboard->IsPlugged() ? "client closed" : "keyboard unplugged");
    }
}

}  // namespace lumora
