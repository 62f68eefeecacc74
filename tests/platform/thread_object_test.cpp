#include "platform/thread_object.h"

#include <gtest/gtest.h>

#include <atomic>
#include <latch>
#include <string>
#include <thread>
#include <vector>

namespace lumora {
namespace {

std::atomic<int> g_alive{0};

// Holds heap memory, as the per-thread records do, so that a destructor run
// on freed storage would show.
struct Counted {
    Counted() { ++g_alive; }
    ~Counted() { --g_alive; }
    std::string text = std::string(200, 'x');
    std::vector<int> values = std::vector<int>(100, 7);
};

TEST(ThreadObject, EachThreadHasItsOwnUntilItEnds) {
    std::vector<Counted*> seen(16);
    // Every thread lives until all have taken theirs, so no two can share
    // an address.
    std::latch allTaken{static_cast<std::ptrdiff_t>(seen.size())};
    std::vector<std::jthread> threads;
    for (std::size_t i = 0; i < seen.size(); ++i) {
        threads.emplace_back([&seen, &allTaken, i] {
            Counted& mine = ThisThreadObject<Counted>();
            EXPECT_EQ(&ThisThreadObject<Counted>(), &mine);
            mine.text += std::to_string(i);
            seen[i] = &mine;
            allTaken.arrive_and_wait();
        });
    }
    threads.clear();  // joins: every thread has ended
    EXPECT_EQ(g_alive, 0);
    for (std::size_t i = 1; i < seen.size(); ++i) {
        EXPECT_NE(seen[i], seen[0]);
    }
}

}  // namespace
}  // namespace lumora
