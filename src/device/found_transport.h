#pragma once

#include <memory>
#include <mutex>

#include "device/transport.h"

namespace lumora {

// A connection an enumeration left open to one keyboard, waiting for the link
// that will talk to it. Copies of a target share it; the first to take it has
// it, and any later one connects anew.
class OpenedConnection {
public:
    explicit OpenedConnection(std::unique_ptr<HidConnection> connection)
        : m_connection(std::move(connection)) {}
    std::unique_ptr<HidConnection> Take() {
        std::lock_guard lock(m_mutex);
        return std::move(m_connection);
    }

private:
    std::mutex m_mutex;
    std::unique_ptr<HidConnection> m_connection;
};

// Reaches one keyboard that an earlier enumeration already found: the first
// search lists that interface without asking inner, and the first open of it
// takes opened when the enumeration left a connection (null: none), so a link
// handed a found keyboard neither enumerates nor connects again. Later
// searches and opens (after the keyboard restarted) go to inner.
std::unique_ptr<HidTransport> MakeFoundTransport(std::unique_ptr<HidTransport> inner,
                                                 HidInterfaceInfo found,
                                                 std::unique_ptr<HidConnection> opened = nullptr);

}  // namespace lumora
