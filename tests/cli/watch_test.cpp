// Station mode: keyboards plugged in one after another, each configured once.
#include "cli/watch_command.h"

#include <gtest/gtest.h>
#include <pthread.h>
#include <signal.h>
#include <QJsonDocument>
#include <QJsonObject>

#include <sstream>

#include "sim_fleet.h"

namespace lumora {
namespace {

// Reports the paths in turn; nothing ends the watch, as an interruption does.
class ScriptedHotplug : public HotplugSource {
public:
    explicit ScriptedHotplug(std::vector<std::optional<std::string>> events)
        : m_events(std::move(events)) {}

    std::optional<std::string> NextPlugged() override {
        if (m_next == m_events.size()) {
            ADD_FAILURE() << "the watch went on after it was ended";
            return std::nullopt;
        }
        return m_events[m_next++];
    }
    std::size_t Asked() const { return m_next; }

private:
    const std::vector<std::optional<std::string>> m_events;
    std::size_t m_next = 0;
};

class Watch : public testing::Test {
protected:
    Watch() {
        KeyboardCommand sleepSet;
        sleepSet.kind = KeyboardCommand::Kind::SleepSet;
        sleepSet.milliseconds = 60000;
        m_work = WorkOf(sleepSet);
    }
    int RunWatch(ScriptedHotplug& hotplug, bool json = false) {
        return lumora::RunWatch(m_fleet.Source(), hotplug, m_work, json, m_out);
    }
    std::uint32_t SleepTime(std::size_t keyboard) const {
        return m_fleet.keyboards[keyboard]->SleepTime();
    }

    test::SimFleet m_fleet{std::vector<SimOptions>(3)};
    SessionWork m_work;
    std::ostringstream m_out;
};

TEST_F(Watch, KeyboardsPluggedInTurnAreEachConfiguredOnce) {
    // Between them another HID device comes, which is passed over.
    ScriptedHotplug hotplug({"sim:0", "/dev/hidraw9", "sim:2", std::nullopt});
    EXPECT_EQ(RunWatch(hotplug), 0);
    EXPECT_EQ(m_out.str(),
              "sim:0 SIM0001: configured (Sleep time set to 60000 ms.)\n"
              "sim:2 SIM0003: configured (Sleep time set to 60000 ms.)\n");
    EXPECT_EQ(SleepTime(0), 60000u);
    EXPECT_EQ(SleepTime(1), 300000u);
    EXPECT_EQ(SleepTime(2), 60000u);
}

TEST_F(Watch, KeyboardUnpluggedMidWayIsNotConfigured) {
    SimOptions vanishing;
    vanishing.faults.unplugAfter = 3;  // takes the sleep time after the handshake, then goes
    m_fleet = test::SimFleet({{}, vanishing, {}});
    ScriptedHotplug hotplug({"sim:0", "sim:1", "sim:2", std::nullopt});
    EXPECT_EQ(RunWatch(hotplug), 1);
    EXPECT_EQ(m_out.str(),
              "sim:0 SIM0001: configured (Sleep time set to 60000 ms.)\n"
              "sim:1 SIM0002: not configured: Setting the sleep time failed: the keyboard was "
              "unplugged.\n"
              "sim:2 SIM0003: configured (Sleep time set to 60000 ms.)\n");
}

TEST_F(Watch, InterruptionEndsItAtOnce) {
    ScriptedHotplug hotplug({"sim:0", std::nullopt, "sim:1"});
    EXPECT_EQ(RunWatch(hotplug, true), 0);
    EXPECT_EQ(hotplug.Asked(), 2u);
    const QJsonObject line =
        QJsonDocument::fromJson(QByteArray::fromStdString(m_out.str())).object();
    EXPECT_EQ(line["serial"].toString(), "SIM0001");
    EXPECT_TRUE(line["ok"].toBool());
    EXPECT_EQ(SleepTime(1), 300000u);
}

bool Blocked(int signal) {
    sigset_t mask;
    pthread_sigmask(SIG_BLOCK, nullptr, &mask);
    return sigismember(&mask, signal) == 1;
}

// The stop signal reaches the source through its descriptor (sent to this
// thread, which the source made block it) and ends its wait at once; once the
// source is gone the signal ends the process again.
void ExpectStopSignalEndsTheWait(std::unique_ptr<HotplugSource> hotplug, int signal) {
    ASSERT_TRUE(Blocked(signal));
    pthread_kill(pthread_self(), signal);
    EXPECT_EQ(hotplug->NextPlugged(), std::nullopt);
    hotplug.reset();
    EXPECT_FALSE(Blocked(signal));
}

TEST(HotplugSources, UdevWaitEndsOnAStopSignal) {
    std::string error;
    std::unique_ptr<HotplugSource> hotplug = MakeSystemHotplug(error);
    if (hotplug == nullptr) {
        GTEST_SKIP() << error;
    }
    ExpectStopSignalEndsTheWait(std::move(hotplug), SIGINT);
}

TEST(HotplugSources, AnnouncingGivesThePathsUntilAStopSignal) {
    // The signal comes with a path still to give, or after the last one.
    for (const std::vector<std::string>& paths :
         {std::vector<std::string>{"sim:0", "sim:1"}, std::vector<std::string>{"sim:0"}}) {
        SCOPED_TRACE(paths.size());
        std::unique_ptr<HotplugSource> hotplug = MakeAnnouncingHotplug(paths);
        EXPECT_EQ(hotplug->NextPlugged(), "sim:0");
        ExpectStopSignalEndsTheWait(std::move(hotplug), SIGTERM);
    }
}

}  // namespace
}  // namespace lumora
