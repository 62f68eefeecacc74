#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <vector>

#include "device/transport.h"

namespace lumora::test {

// Which command an output report belongs to: its own code, or for the data
// report after a handshake or rename command, that command's code (the
// keyboard answers both packets under the command's code).
class CommandTracker {
public:
    std::uint8_t CodeOf(const Report& report);

private:
    std::uint8_t m_awaitingData = 0;
};

// A scripted keyboard behind a fake transport: records every report written
// to it and answers each with what the responder returns. Writes can be held
// in flight, and the keyboard can vanish.
class FakeKeyboard {
public:
    using Responder = std::function<std::vector<Report>(const Report&)>;

    void SetResponder(Responder responder);
    // Answers every report with report id 1, its command's code and status 1
    // (the default).
    void AcceptAll();
    // Queues an input report nobody asked for.
    void Push(const Report& report);
    // While held, every Write blocks until released.
    void HoldWrites(bool hold);
    // Every later read and write fails with IoResult::Gone.
    void Unplug();
    // Every later write fails with this result (reads go on).
    void FailWrites(IoResult result);
    std::vector<Report> Written() const;
    // True when every queued input report has been read.
    bool Drained() const;

    // A new connection; input reports go only to the newest one, as each
    // opened hidraw node gets its own copy of them.
    int Attach();
    IoResult Write(const Report& report);
    IoResult Read(int connection, Report& report, std::chrono::milliseconds timeout);
    void Interrupt(int connection);

private:
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    Responder m_responder;  // empty: accept
    CommandTracker m_commands;
    std::deque<Report> m_input;
    std::vector<Report> m_written;
    bool m_holdWrites = false;
    bool m_gone = false;
    IoResult m_writeResult = IoResult::Ok;
    int m_newest = 0;
    std::set<int> m_interrupted;
};

// Lists the given interfaces; opening any of them reaches the keyboard. A
// shared one stands for a keyboard other programs can reach too, so its
// exchanges take the keyboard's lock.
std::unique_ptr<HidTransport> MakeFakeTransport(std::shared_ptr<FakeKeyboard> keyboard,
                                                std::vector<HidInterfaceInfo> interfaces,
                                                bool shared = false);

// The keyboard's identity on the given path.
HidInterfaceInfo KeyboardInterface(const std::string& path);

// A report of 17 bytes: head from byte 0 on, zeros, and last in byte 16.
Report Frame(std::initializer_list<std::uint8_t> head, std::uint8_t last = 0);

}  // namespace lumora::test
