#include "device/hidapi_transport.h"

#include <hidapi.h>
#include <unistd.h>

#include <filesystem>

namespace lumora {

namespace {

// A failed transfer on a node that no longer exists means the keyboard was
// unplugged; otherwise the system refused it.
IoResult FailureOf(const std::string& path) {
    std::error_code error;
    return std::filesystem::exists(path, error) ? IoResult::Failed : IoResult::Gone;
}

// Two handles on the same node, one per direction, as hidapi's handles are
// not safe to share between a reading and a writing thread.
class HidapiConnection : public HidConnection {
public:
    HidapiConnection(std::string path, hid_device* reader, hid_device* writer)
        : m_path(std::move(path)), m_reader(reader), m_writer(writer) {}
    ~HidapiConnection() override {
        hid_close(m_reader);
        hid_close(m_writer);
    }

    IoResult Write(const Report& report) override {
        int written = hid_write(m_writer, report.data(), report.size());
        return written == static_cast<int>(report.size()) ? IoResult::Ok : FailureOf(m_path);
    }

    IoResult Read(Report& report, std::chrono::milliseconds timeout) override {
        report.fill(0);
        int got = hid_read_timeout(m_reader, report.data(), report.size(),
                                   static_cast<int>(timeout.count()));
        if (got > 0) {
            return IoResult::Ok;
        }
        return got == 0 ? IoResult::Timeout : FailureOf(m_path);
    }

private:
    std::string m_path;
    hid_device* m_reader;
    hid_device* m_writer;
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
            interfaces.push_back(std::move(info));
        }
        hid_free_enumeration(list);
        return interfaces;
    }

    std::unique_ptr<HidConnection> Open(const std::string& path) override {
        hid_device* reader = hid_open_path(path.c_str());
        hid_device* writer = reader != nullptr ? hid_open_path(path.c_str()) : nullptr;
        if (writer == nullptr) {
            if (reader != nullptr) {
                hid_close(reader);
            }
            return nullptr;
        }
        return std::make_unique<HidapiConnection>(path, reader, writer);
    }
};

}  // namespace

std::unique_ptr<HidTransport> MakeHidapiTransport() {
    return std::make_unique<HidapiTransport>();
}

}  // namespace lumora
