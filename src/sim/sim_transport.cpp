#include "sim/sim_transport.h"

#include <cstdio>

#include "sim/sim_session.h"

namespace lumora {

namespace {

class SimTransport : public HidTransport {
public:
    explicit SimTransport(std::vector<std::shared_ptr<SimKeyboard>> keyboards)
        : m_keyboards(std::move(keyboards)) {}

    std::vector<HidInterfaceInfo> Enumerate() override {
        std::vector<HidInterfaceInfo> interfaces;
        for (std::size_t i = 0; i < m_keyboards.size(); ++i) {
            if (m_keyboards[i]->IsPlugged()) {
                const SimOptions& options = m_keyboards[i]->Options();
                interfaces.push_back({SimInterfacePath(i), options.vendorId, options.productId,
                                      options.version, true, options.serialNumber});
            }
        }
        return interfaces;
    }

    std::unique_ptr<HidConnection> Open(const std::string& path) override {
        for (std::size_t i = 0; i < m_keyboards.size(); ++i) {
            if (path == SimInterfacePath(i) && m_keyboards[i]->IsPlugged()) {
                return std::make_unique<SimSession>(m_keyboards[i]);
            }
        }
        return nullptr;
    }

    // Only this process reaches an in-process keyboard.
    bool SharedAcrossProcesses() const override { return false; }

private:
    const std::vector<std::shared_ptr<SimKeyboard>> m_keyboards;
};

}  // namespace

std::string SimInterfacePath(std::size_t index) {
    return "sim:" + std::to_string(index);
}

std::unique_ptr<HidTransport> MakeSimulatedTransport(std::shared_ptr<SimKeyboard> keyboard) {
    return MakeSimulatedTransport(std::vector{std::move(keyboard)});
}

std::unique_ptr<HidTransport> MakeSimulatedTransport(
    std::vector<std::shared_ptr<SimKeyboard>> keyboards) {
    return std::make_unique<SimTransport>(std::move(keyboards));
}

std::vector<std::shared_ptr<SimKeyboard>> MakeSimulatedKeyboards(std::vector<SimOptions> options) {
    std::vector<std::shared_ptr<SimKeyboard>> keyboards;
    for (SimOptions& one : options) {
        char serial[16];
        std::snprintf(serial, sizeof(serial), "SIM%04zu", keyboards.size() + 1);
        one.serialNumber = serial;
        keyboards.push_back(std::make_shared<SimKeyboard>(std::move(one)));
    }
    return keyboards;
}

}  // namespace lumora
