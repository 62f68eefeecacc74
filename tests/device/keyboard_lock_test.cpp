// Two links on one keyboard that other programs can reach take turns: each
// exchange, and each procedure, holds the keyboard's lock.
#include <gtest/gtest.h>

#include <cstdlib>

#include "device/report_frame.h"
#include "link_fixture.h"

namespace lumora::test {
namespace {

class KeyboardLockTest : public LinkTest {
protected:
    KeyboardLockTest() {
        // The lock files go to a runtime folder of this test's own.
        const char* old = std::getenv("XDG_RUNTIME_DIR");
        m_oldRuntime = old != nullptr ? old : "";
        std::filesystem::create_directories(m_folder / "run");
        std::filesystem::permissions(m_folder / "run", std::filesystem::perms::owner_all);
        setenv("XDG_RUNTIME_DIR", (m_folder / "run").c_str(), 1);
    }
    ~KeyboardLockTest() override {
        m_other.reset();
        m_link.reset();
        if (m_oldRuntime.empty()) {
            unsetenv("XDG_RUNTIME_DIR");
        } else {
            setenv("XDG_RUNTIME_DIR", m_oldRuntime.c_str(), 1);
        }
    }
    // Each link gets a line of its own to the keyboard at the same path.
    std::unique_ptr<DeviceLink> OpenShared(std::shared_ptr<FakeKeyboard> keyboard) {
        auto link = std::make_unique<DeviceLink>(
            MakeFakeTransport(std::move(keyboard), {KeyboardInterface(kKeyboardPath)}, true));
        link->FindDevice();
        return link;
    }

    std::string m_oldRuntime;
    std::unique_ptr<DeviceLink> m_other;
};

TEST_F(KeyboardLockTest, ExchangeWaitsForAProcedureOfAnotherLinkThenNamesItsHolder) {
    auto otherLine = std::make_shared<FakeKeyboard>();
    m_link = OpenShared(m_keyboard);
    m_other = OpenShared(otherLine);
    m_other->SetKeyboardLockWait(std::chrono::milliseconds(0));
    {
        auto procedure = m_link->LockExchange();
        ASSERT_TRUE(procedure.held());
        EXPECT_TRUE(m_link->SendPlainCommand(CMD_READ_COUNT));
        EXPECT_FALSE(m_other->SendPlainCommand(CMD_READ_COUNT));
        const LinkError error = HidLink::lastError();
        EXPECT_EQ(error.failure, LinkFailure::InUse);
        EXPECT_NE(error.detail.find("(pid " + std::to_string(getpid()) + ")"), std::string::npos)
            << error.detail;
    }
    EXPECT_TRUE(otherLine->Written().empty());
    EXPECT_TRUE(m_other->SendPlainCommand(CMD_READ_COUNT));
}

TEST_F(KeyboardLockTest, AKeyboardOnlyThisProgramReachesTakesNoLock) {
    Open();
    auto procedure = m_link->LockExchange();
    auto other = std::make_unique<DeviceLink>(
        MakeFakeTransport(m_keyboard, {KeyboardInterface(kKeyboardPath)}));
    other->FindDevice();
    EXPECT_TRUE(other->LockExchange(std::chrono::milliseconds(0)).held());
    EXPECT_FALSE(std::filesystem::exists(m_folder / "run" / "lumora"));
}

}  // namespace
}  // namespace lumora::test
