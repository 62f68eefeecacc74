#include "device/combined_transport.h"

#include <algorithm>
#include <map>

namespace lumora {

namespace {

class CombinedTransport : public HidTransport {
public:
    CombinedTransport(std::vector<std::unique_ptr<HidTransport>> parts, InterfaceFilter keep)
        : m_parts(std::move(parts)), m_keep(std::move(keep)) {}

    std::vector<HidInterfaceInfo> Enumerate() override {
        std::vector<HidInterfaceInfo> interfaces;
        m_owners.clear();
        for (const std::unique_ptr<HidTransport>& part : m_parts) {
            for (HidInterfaceInfo& info : part->Enumerate()) {
                if (!m_keep || m_keep(info)) {
                    m_owners.emplace(info.path, part.get());
                    interfaces.push_back(std::move(info));
                }
            }
        }
        return interfaces;
    }

    std::unique_ptr<HidConnection> Open(const std::string& path) override {
        const auto owner = m_owners.find(path);
        return owner == m_owners.end() ? nullptr : owner->second->Open(path);
    }

    std::unique_ptr<HidConnection> TakeOpened(const std::string& path) override {
        const auto owner = m_owners.find(path);
        return owner == m_owners.end() ? nullptr : owner->second->TakeOpened(path);
    }

    // Never asked of a mixture in practice: the in-process keyboard is
    // reached alone. Taking the lock whenever any part needs it is safe.
    bool SharedAcrossProcesses() const override {
        return std::ranges::any_of(m_parts,
                                   [](const auto& part) { return part->SharedAcrossProcesses(); });
    }

private:
    const std::vector<std::unique_ptr<HidTransport>> m_parts;
    const InterfaceFilter m_keep;
    // The part that listed each path in the last enumeration.
    std::map<std::string, HidTransport*> m_owners;
};

}  // namespace

std::unique_ptr<HidTransport> MakeCombinedTransport(
    std::vector<std::unique_ptr<HidTransport>> parts, InterfaceFilter keep) {
    return std::make_unique<CombinedTransport>(std::move(parts), std::move(keep));
}

}  // namespace lumora
