#include "device/hid_system_transport.h"

#include <fcntl.h>
#include <hidapi.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <mutex>

#include "device/interruptible_wait.h"
#include "device/keyboard_identity.h"
#include "device/usb_location.h"

namespace lumora {

namespace {

// A failed transfer on a node that no longer exists means the keyboard was
// unplugged; otherwise the system refused it.
IoResult FailureOf(const std::string& path) {
    std::error_code error;
    return std::filesystem::exists(path, error) ? IoResult::Failed : IoResult::Gone;
}

// hidapi's wide strings hold UTF-32 code points on Linux.
std::string Utf8(const wchar_t* text) {
    std::string utf8;
    for (; text != nullptr && *text != L'\0'; ++text) {
        const auto code = static_cast<std::uint32_t>(*text);
        const int tail = code < 0x80 ? 0 : code < 0x800 ? 1 : code < 0x10000 ? 2 : 3;
        constexpr std::uint8_t kLead[] = {0x00, 0xC0, 0xE0, 0xF0};
        utf8 += static_cast<char>(kLead[tail] | code >> (6 * tail));
        for (int i = tail - 1; i >= 0; --i) {
            utf8 += static_cast<char>(0x80 | ((code >> (6 * i)) & 0x3F));
        }
    }
    return utf8;
}

// The keyboard's hidraw node, read and written directly: a read blocks in
// poll together with the interrupt event, so the read thread needs no time
// slices. hidapi finds the nodes; its own reads cannot be interrupted.
class HidrawConnection : public HidConnection {
public:
    HidrawConnection(std::string path, int fd) : m_path(std::move(path)), m_fd(fd) {}
    ~HidrawConnection() override { close(m_fd); }

    IoResult Write(const Report& report) override {
        ssize_t written;
        do {
            written = write(m_fd, report.data(), report.size());
        } while (written < 0 && errno == EINTR);
        if (written == static_cast<ssize_t>(report.size())) {
            return IoResult::Ok;
        }
        std::lock_guard lock(m_errorMutex);
        m_writeError = written < 0 ? std::strerror(errno) : "the report was written only in part";
        return FailureOf(m_path);
    }

    IoResult Read(Report& report, std::chrono::milliseconds timeout) override {
        report.fill(0);
        for (;;) {
            switch (m_wait.WaitReadable(m_fd, timeout)) {
                case InterruptibleWait::Outcome::Readable:
                    break;
                case InterruptibleWait::Outcome::Timeout:
                    return IoResult::Timeout;
                case InterruptibleWait::Outcome::Interrupted:
                    return IoResult::Interrupted;
                case InterruptibleWait::Outcome::Hangup:
                case InterruptibleWait::Outcome::Failed:
                    return FailureOf(m_path);
            }
            ssize_t got = read(m_fd, report.data(), report.size());
            if (got > 0) {
                return IoResult::Ok;
            }
            if (got < 0 && errno != EAGAIN && errno != EINTR) {
                return FailureOf(m_path);
            }
        }
    }

    void Interrupt() override { m_wait.Interrupt(); }

    std::string WriteError() const override {
        std::lock_guard lock(m_errorMutex);
        return m_writeError;
    }

private:
    std::string m_path;
    int m_fd;
    InterruptibleWait m_wait;
    mutable std::mutex m_errorMutex;
    std::string m_writeError;
};

class HidapiTransport : public HidTransport {
public:
    HidapiTransport() { hid_init(); }

    std::vector<HidInterfaceInfo> Enumerate() override {
        std::vector<HidInterfaceInfo> interfaces;
        hid_device_info* list = hid_enumerate(0, 0);
        for (hid_device_info* item = list; item != nullptr; item = item->next) {
            HidInterfaceInfo info;
            info.path = item->path;
            info.vendorId = item->vendor_id;
            info.productId = item->product_id;
            info.version = item->release_number;
            info.accessible = access(item->path, R_OK | W_OK) == 0;
            info.serialNumber = Utf8(item->serial_number);
            // Only keyboards are ever shown with their place; working it out
            // for every mouse and touchpad would slow each search.
            if (IsKeyboard(info)) {
                info.location = UsbLocation(item->path);
            }
            interfaces.push_back(std::move(info));
        }
        hid_free_enumeration(list);
        return interfaces;
    }

    std::unique_ptr<HidConnection> Open(const std::string& path) override {
        int fd = open(path.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) {
            return nullptr;
        }
        return std::make_unique<HidrawConnection>(path, fd);
    }
};

}  // namespace

std::unique_ptr<HidTransport> MakeSystemHidTransport() {
    return std::make_unique<HidapiTransport>();
}

}  // namespace lumora
