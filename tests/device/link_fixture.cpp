#include "link_fixture.h"

#include <unistd.h>

#include <chrono>
#include <thread>

#include "platform/program_folder.h"
#include "platform/settings_file.h"

namespace lumora::test {

LinkTest::LinkTest() {
    static int serial = 0;
    m_folder = std::filesystem::temp_directory_path() /
               ("lumora-device-" + std::to_string(getpid()) + "-" + std::to_string(++serial));
    std::filesystem::create_directories(m_folder);
    SetProgramFolderOverride(m_folder);
    SetHandshakeSetting(kTestHandshake);
}

LinkTest::~LinkTest() {
    m_link.reset();
    SetProgramFolderOverride({});
    std::filesystem::remove_all(m_folder);
}

void LinkTest::Open(std::vector<HidInterfaceInfo> interfaces) {
    m_link = std::make_unique<DeviceLink>(MakeFakeTransport(m_keyboard, std::move(interfaces)));
    m_link->FindDevice();
}

void LinkTest::SetHandshakeSetting(const std::string& text) {
    ASSERT_TRUE(SettingsFile::App().WriteString("device", "handshake", text));
}

bool Eventually(const std::function<bool()>& condition) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

}  // namespace lumora::test
