#pragma once

#include <memory>

// Keeps the computer from suspending or shutting down while it lives, so that a
// firmware transfer is never cut off half-way. On Linux it asks logind for a
// blocking inhibitor and holds the descriptor it returns (the inhibitor lasts
// while the descriptor is open); without a system bus or logind it holds
// nothing and the transfer goes ahead. On Windows it marks the system as
// required for the thread that made it, which must be the one that ends it.
class SleepInhibitor {
public:
    SleepInhibitor();
    // Releases the inhibitor.
    ~SleepInhibitor();
    SleepInhibitor(const SleepInhibitor&) = delete;
    SleepInhibitor& operator=(const SleepInhibitor&) = delete;

    bool held() const { return m_hold != nullptr; }

private:
    // What the system gives for the inhibitor.
    struct Hold;
    std::unique_ptr<Hold> m_hold;
};
