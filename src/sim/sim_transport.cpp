#include "sim/sim_transport.h"

#include "sim/sim_session.h"

namespace lumora {

namespace {

class SimTransport : public HidTransport {
public:
    explicit SimTransport(std::shared_ptr<SimKeyboard> keyboard)
        : m_keyboard(std::move(keyboard)) {}

    std::vector<HidInterfaceInfo> Enumerate() override {
        if (!m_keyboard->IsPlugged()) {
            return {};
        }
        const SimOptions& options = m_keyboard->Options();
        return {{kSimInterfacePath, options.vendorId, options.productId, options.version, true}};
    }

    std::unique_ptr<HidConnection> Open(const std::string& path) override {
        if (path != kSimInterfacePath || !m_keyboard->IsPlugged()) {
            return nullptr;
        }
        return std::make_unique<SimSession>(m_keyboard);
    }

    // Only this process reaches an in-process keyboard.
    bool SharedAcrossProcesses() const override { return false; }

private:
    const std::shared_ptr<SimKeyboard> m_keyboard;
};

}  // namespace

std::unique_ptr<HidTransport> MakeSimulatedTransport(std::shared_ptr<SimKeyboard> keyboard) {
    return std::make_unique<SimTransport>(std::move(keyboard));
}

}  // namespace lumora
