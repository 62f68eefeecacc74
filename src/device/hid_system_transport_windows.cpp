#include "device/hid_system_transport.h"

// windows.h first: the HID and SetupAPI headers build on its types.
#include <windows.h>

// MinGW's hidsdi.h declares the HID functions without C linkage.
extern "C" {
#include <hidsdi.h>
}
#include <setupapi.h>

#include <algorithm>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "device/keyboard_identity.h"
#include "device/windows_io_result.h"
#include "device/windows_text.h"

namespace lumora {

namespace {

// A handle that is closed once, when its owner goes.
class OwnedHandle {
public:
    OwnedHandle() = default;
    explicit OwnedHandle(HANDLE handle)
        : m_handle(handle == INVALID_HANDLE_VALUE ? nullptr : handle) {}
    ~OwnedHandle() {
        if (m_handle != nullptr) {
            CloseHandle(m_handle);
        }
    }
    OwnedHandle(OwnedHandle&& other) noexcept : m_handle(std::exchange(other.m_handle, nullptr)) {}
    OwnedHandle& operator=(OwnedHandle&&) = delete;
    OwnedHandle(const OwnedHandle&) = delete;
    OwnedHandle& operator=(const OwnedHandle&) = delete;

    HANDLE get() const { return m_handle; }
    explicit operator bool() const { return m_handle != nullptr; }

private:
    HANDLE m_handle = nullptr;
};

// Opens an interface, shared with every other program that reads or writes
// it; access 0 only asks for its attributes.
OwnedHandle OpenInterface(const std::wstring& path, DWORD access, DWORD flags) {
    return OwnedHandle(CreateFileW(path.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                   nullptr, OPEN_EXISTING, flags, nullptr));
}

OwnedHandle ManualResetEvent() {
    return OwnedHandle(CreateEventW(nullptr, TRUE, FALSE, nullptr));
}

DWORD WaitMilliseconds(std::chrono::milliseconds timeout) {
    if (timeout < std::chrono::milliseconds::zero()) {
        return INFINITE;
    }
    // INFINITE is the largest value; a finite wait stays below it.
    return static_cast<DWORD>(
        std::min<std::chrono::milliseconds::rep>(timeout.count(), INFINITE - 1));
}

// An overlapped transfer's record with its own manual-reset event.
struct Transfer {
    OwnedHandle event = ManualResetEvent();
    OVERLAPPED overlapped{};
    Report buffer{};

    // A fresh record for the next transfer, its event not signalled.
    OVERLAPPED* Begin() {
        overlapped = OVERLAPPED{};
        overlapped.hEvent = event.get();
        ResetEvent(event.get());
        return &overlapped;
    }
};

// The keyboard's interface opened for overlapped reading and writing. A read
// stays pending across calls: a Read that times out leaves it, with its
// buffer, to the next Read, so no report is lost between calls. Interrupt
// signals an event that every wait also waits for, and cancels the transfers
// under way.
class WindowsHidConnection : public HidConnection {
public:
    explicit WindowsHidConnection(OwnedHandle device) : m_device(std::move(device)) {}

    ~WindowsHidConnection() override {
        // The system writes into the read's buffer until the read has ended.
        if (m_readPending) {
            CancelIoEx(m_device.get(), &m_read.overlapped);
            DWORD transferred = 0;
            GetOverlappedResult(m_device.get(), &m_read.overlapped, &transferred, TRUE);
        }
    }

    bool Ready() const { return m_interrupt && m_read.event && m_write.event; }

    IoResult Write(const Report& report) override {
        std::lock_guard lock(m_writeMutex);
        m_write.buffer = report;
        DWORD written = 0;
        DWORD error = ERROR_SUCCESS;
        if (!WriteFile(m_device.get(), m_write.buffer.data(), kReportSize, nullptr,
                       m_write.Begin()) &&
            GetLastError() != ERROR_IO_PENDING) {
            error = GetLastError();
        } else if (!Await(m_write, INFINITE)) {
            // The write was cancelled; its end has been waited for.
            return IoResult::Interrupted;
        } else if (!GetOverlappedResult(m_device.get(), &m_write.overlapped, &written, FALSE)) {
            error = GetLastError();
        }
        if (error == ERROR_SUCCESS && written == kReportSize) {
            return IoResult::Ok;
        }
        std::lock_guard errorLock(m_errorMutex);
        m_writeError = error == ERROR_SUCCESS ? "the report was written only in part"
                                              : WindowsErrorText(error);
        return error == ERROR_SUCCESS ? IoResult::Failed
                                      : WindowsTransferResult(error, Interrupted());
    }

    IoResult Read(Report& report, std::chrono::milliseconds timeout) override {
        std::lock_guard lock(m_readMutex);
        report.fill(0);
        for (;;) {
            if (Interrupted()) {
                return IoResult::Interrupted;
            }
            if (!m_readPending) {
                if (!ReadFile(m_device.get(), m_read.buffer.data(), kReportSize, nullptr,
                              m_read.Begin()) &&
                    GetLastError() != ERROR_IO_PENDING) {
                    return WindowsTransferResult(GetLastError(), Interrupted());
                }
                m_readPending = true;
            }
            HANDLE events[] = {m_interrupt.get(), m_read.event.get()};
            switch (WaitForMultipleObjects(2, events, FALSE, WaitMilliseconds(timeout))) {
                case WAIT_OBJECT_0:
                    // Interrupt cancelled the read; the destructor waits for its end.
                    return IoResult::Interrupted;
                case WAIT_OBJECT_0 + 1:
                    break;
                case WAIT_TIMEOUT:
                    return IoResult::Timeout;
                default:
                    return IoResult::Failed;
            }
            m_readPending = false;
            DWORD got = 0;
            if (!GetOverlappedResult(m_device.get(), &m_read.overlapped, &got, FALSE)) {
                return WindowsTransferResult(GetLastError(), Interrupted());
            }
            if (got > 0) {
                std::copy_n(m_read.buffer.begin(), std::min<DWORD>(got, kReportSize),
                            report.begin());
                return IoResult::Ok;
            }
        }
    }

    void Interrupt() override {
        SetEvent(m_interrupt.get());
        CancelIoEx(m_device.get(), nullptr);
    }

    std::string WriteError() const override {
        std::lock_guard lock(m_errorMutex);
        return m_writeError;
    }

private:
    bool Interrupted() const { return WaitForSingleObject(m_interrupt.get(), 0) == WAIT_OBJECT_0; }

    // Waits for transfer to end (true) or for Interrupt (false, once the
    // cancelled transfer has ended).
    bool Await(Transfer& transfer, DWORD milliseconds) {
        HANDLE events[] = {transfer.event.get(), m_interrupt.get()};
        if (WaitForMultipleObjects(2, events, FALSE, milliseconds) == WAIT_OBJECT_0) {
            return true;
        }
        CancelIoEx(m_device.get(), &transfer.overlapped);
        DWORD transferred = 0;
        GetOverlappedResult(m_device.get(), &transfer.overlapped, &transferred, TRUE);
        return false;
    }

    OwnedHandle m_device;
    OwnedHandle m_interrupt = ManualResetEvent();
    std::mutex m_readMutex;
    Transfer m_read;
    bool m_readPending = false;
    std::mutex m_writeMutex;
    Transfer m_write;
    mutable std::mutex m_errorMutex;
    std::string m_writeError;
};

// The device path of one interface of a device set, from its detail record:
// the first call gives the record's size, the second fills it.
std::optional<std::wstring> InterfacePath(HDEVINFO set, SP_DEVICE_INTERFACE_DATA& interfaceData) {
    DWORD size = 0;
    SetupDiGetDeviceInterfaceDetailW(set, &interfaceData, nullptr, 0, &size, nullptr);
    if (size < sizeof(SP_DEVICE_INTERFACE_DETAIL_DATA_W)) {
        return std::nullopt;
    }
    // DWORDs keep the record aligned as its first member needs.
    std::vector<DWORD> record((size + sizeof(DWORD) - 1) / sizeof(DWORD));
    auto* detail = reinterpret_cast<SP_DEVICE_INTERFACE_DETAIL_DATA_W*>(record.data());
    detail->cbSize = sizeof(SP_DEVICE_INTERFACE_DETAIL_DATA_W);
    if (!SetupDiGetDeviceInterfaceDetailW(set, &interfaceData, detail, size, nullptr, nullptr)) {
        return std::nullopt;
    }
    return std::wstring(detail->DevicePath);
}

std::string SerialNumber(HANDLE query) {
    // A USB string descriptor holds at most 126 characters.
    wchar_t serial[128] = {};
    if (!HidD_GetSerialNumberString(query, serial, sizeof(serial) - sizeof(wchar_t))) {
        return {};
    }
    return Utf8FromWide(serial);
}

// The interface at path as enumeration shows it; nothing when its attributes
// cannot be read.
std::optional<HidInterfaceInfo> Describe(const std::wstring& path) {
    const OwnedHandle query = OpenInterface(path, 0, 0);
    HIDD_ATTRIBUTES attributes{};
    attributes.Size = sizeof(attributes);
    if (!query || !HidD_GetAttributes(query.get(), &attributes)) {
        return std::nullopt;
    }
    HidInterfaceInfo info;
    info.path = Utf8FromWide(path);
    info.vendorId = attributes.VendorID;
    info.productId = attributes.ProductID;
    info.version = attributes.VersionNumber;
    // Only keyboards are asked for their serial number and tried for access:
    // asking every mouse and touchpad would slow each search.
    if (IsKeyboard(info)) {
        info.serialNumber = SerialNumber(query.get());
        const bool opened = static_cast<bool>(OpenInterface(path, GENERIC_READ | GENERIC_WRITE, 0));
        info.accessible = opened || GetLastError() != kWindowsAccessDenied;
    }
    return info;
}

class WindowsHidTransport : public HidTransport {
public:
    std::vector<HidInterfaceInfo> Enumerate() override {
        std::vector<HidInterfaceInfo> interfaces;
        GUID hidClass;
        HidD_GetHidGuid(&hidClass);
        HDEVINFO set = SetupDiGetClassDevsW(&hidClass, nullptr, nullptr,
                                            DIGCF_PRESENT | DIGCF_DEVICEINTERFACE);
        if (set == INVALID_HANDLE_VALUE) {
            return interfaces;
        }
        SP_DEVICE_INTERFACE_DATA interfaceData{};
        interfaceData.cbSize = sizeof(interfaceData);
        for (DWORD index = 0;
             SetupDiEnumDeviceInterfaces(set, nullptr, &hidClass, index, &interfaceData); ++index) {
            const std::optional<std::wstring> path = InterfacePath(set, interfaceData);
            std::optional<HidInterfaceInfo> info = path ? Describe(*path) : std::nullopt;
            if (info) {
                interfaces.push_back(std::move(*info));
            }
        }
        SetupDiDestroyDeviceInfoList(set);
        return interfaces;
    }

    std::unique_ptr<HidConnection> Open(const std::string& path) override {
        OwnedHandle device =
            OpenInterface(WideFromUtf8(path), GENERIC_READ | GENERIC_WRITE, FILE_FLAG_OVERLAPPED);
        if (!device) {
            return nullptr;
        }
        auto connection = std::make_unique<WindowsHidConnection>(std::move(device));
        if (!connection->Ready()) {
            return nullptr;
        }
        return connection;
    }
};

}  // namespace

std::unique_ptr<HidTransport> MakeSystemHidTransport() {
    return std::make_unique<WindowsHidTransport>();
}

}  // namespace lumora
