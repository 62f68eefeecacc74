#include "cli/watch_hotplug.h"

#include "cli/watch_stop.h"

namespace lumora {

namespace {

class AnnouncingHotplug : public HotplugSource {
public:
    explicit AnnouncingHotplug(std::vector<std::string> paths) : m_paths(std::move(paths)) {}

    std::optional<std::string> NextPlugged() override {
        if (m_stop->Take()) {
            return std::nullopt;
        }
        if (m_next < m_paths.size()) {
            return m_paths[m_next++];
        }
        m_stop->Wait();
        return std::nullopt;
    }

private:
    const std::vector<std::string> m_paths;
    std::size_t m_next = 0;
    const std::unique_ptr<WatchStop> m_stop = MakeWatchStop();
};

}  // namespace

std::unique_ptr<HotplugSource> MakeAnnouncingHotplug(std::vector<std::string> paths) {
    return std::make_unique<AnnouncingHotplug>(std::move(paths));
}

}  // namespace lumora
