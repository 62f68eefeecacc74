#include "device/found_transport.h"

#include <optional>

namespace lumora {

namespace {

class FoundTransport : public HidTransport {
public:
    FoundTransport(std::unique_ptr<HidTransport> inner, HidInterfaceInfo found)
        : m_inner(std::move(inner)), m_found(std::move(found)) {}

    std::vector<HidInterfaceInfo> Enumerate() override {
        if (m_found) {
            std::vector<HidInterfaceInfo> listed{std::move(*m_found)};
            m_found.reset();
            return listed;
        }
        return m_inner->Enumerate();
    }

    std::unique_ptr<HidConnection> Open(const std::string& path) override {
        return m_inner->Open(path);
    }

    bool SharedAcrossProcesses() const override { return m_inner->SharedAcrossProcesses(); }

private:
    const std::unique_ptr<HidTransport> m_inner;
    std::optional<HidInterfaceInfo> m_found;  // until the first search has listed it
};

}  // namespace

std::unique_ptr<HidTransport> MakeFoundTransport(std::unique_ptr<HidTransport> inner,
                                                 HidInterfaceInfo found) {
    return std::make_unique<FoundTransport>(std::move(inner), std::move(found));
}

}  // namespace lumora
