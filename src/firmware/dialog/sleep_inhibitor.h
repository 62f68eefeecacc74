#pragma once

#include <QDBusUnixFileDescriptor>

// Keeps the computer from suspending or shutting down while it lives, so that a
// firmware transfer is never cut off half-way. Asks logind for a blocking inhibitor
// and holds the descriptor it returns: the inhibitor lasts while the descriptor is
// open. Without a system bus or logind it holds nothing and the transfer goes ahead.
class SleepInhibitor {
public:
    SleepInhibitor();
    // Closing the descriptor releases the inhibitor.
    ~SleepInhibitor() = default;
    SleepInhibitor(const SleepInhibitor&) = delete;
    SleepInhibitor& operator=(const SleepInhibitor&) = delete;

    bool held() const { return m_descriptor.isValid(); }

private:
    QDBusUnixFileDescriptor m_descriptor;
};
