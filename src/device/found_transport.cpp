#include "device/found_transport.h"

#include <optional>

namespace lumora {

namespace {

class FoundTransport : public HidTransport {
public:
    FoundTransport(std::unique_ptr<HidTransport> inner, HidInterfaceInfo found,
                   std::unique_ptr<HidConnection> opened)
        : m_inner(std::move(inner)),
          m_openedPath(found.path),
          m_opened(std::move(opened)),
          m_found(std::move(found)) {}

    std::vector<HidInterfaceInfo> Enumerate() override {
        if (m_found) {
            std::vector<HidInterfaceInfo> listed{std::move(*m_found)};
            m_found.reset();
            return listed;
        }
        return m_inner->Enumerate();
    }

    std::unique_ptr<HidConnection> Open(const std::string& path) override {
        if (m_opened != nullptr && path == m_openedPath) {
            return std::move(m_opened);
        }
        return m_inner->Open(path);
    }

    bool SharedAcrossProcesses() const override { return m_inner->SharedAcrossProcesses(); }

private:
    const std::unique_ptr<HidTransport> m_inner;
    const std::string m_openedPath;
    std::unique_ptr<HidConnection> m_opened;  // until the first open of the found path
    std::optional<HidInterfaceInfo> m_found;  // until the first search has listed it
};

}  // namespace

std::unique_ptr<HidTransport> MakeFoundTransport(std::unique_ptr<HidTransport> inner,
                                                 HidInterfaceInfo found,
                                                 std::unique_ptr<HidConnection> opened) {
    return std::make_unique<FoundTransport>(std::move(inner), std::move(found), std::move(opened));
}

}  // namespace lumora
