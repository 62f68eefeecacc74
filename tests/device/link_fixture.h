#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>

#include "device/device_link.h"
#include "fake_keyboard.h"
#include "platform/debug_output.h"

namespace lumora::test {

inline constexpr char kKeyboardPath[] = "/dev/hidraw7";
inline constexpr char kTestHandshake[] = "Test-Handshake";

// A fresh link on a fake keyboard, with a program folder of its own whose
// app.ini holds a valid handshake text.
class LinkTest : public testing::Test {
protected:
    LinkTest();
    ~LinkTest() override;

    // Creates the link on these interfaces and searches once.
    void Open(std::vector<HidInterfaceInfo> interfaces = {KeyboardInterface(kKeyboardPath)});
    void SetHandshakeSetting(const std::string& text);

    std::filesystem::path m_folder;
    DebugCapture m_debug;
    std::shared_ptr<FakeKeyboard> m_keyboard = std::make_shared<FakeKeyboard>();
    std::unique_ptr<DeviceLink> m_link;
};

// True once condition holds; gives up after a generous safety time-out.
bool Eventually(const std::function<bool()>& condition);

}  // namespace lumora::test
