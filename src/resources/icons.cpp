#include "resources/icons.h"

#include <QString>
#include <algorithm>
#include <array>

// The icons are compiled into this static library; the resource must be registered
// explicitly, since nothing else references its initialiser and the linker would drop it.
static void RegisterIconResource() {
    Q_INIT_RESOURCE(icons);
}

namespace lumora {
namespace {

struct IconFile {
    int id;
    const char* name;
};

// Ids 189 to 205 follow the media functions' message order; 196 does not exist.
constexpr std::array kIconFiles = {
    IconFile{128, "app"},         IconFile{189, "back"},      IconFile{190, "www_home"},
    IconFile{191, "calculator"},  IconFile{192, "email"},     IconFile{193, "forward"},
    IconFile{194, "my_computer"}, IconFile{195, "media"},     IconFile{197, "mute"},
    IconFile{198, "next_track"},  IconFile{199, "play"},      IconFile{200, "previous_track"},
    IconFile{201, "search"},      IconFile{202, "sleep"},     IconFile{203, "stop"},
    IconFile{204, "volume_down"}, IconFile{205, "volume_up"},
};

constexpr int kApplicationIconId = 128;

}  // namespace

QIcon ApplicationIcon() {
    return ResourceIcon(kApplicationIconId);
}

QIcon ResourceIcon(int id) {
    [[maybe_unused]] static const bool registered = (RegisterIconResource(), true);
    const auto found = std::ranges::find(kIconFiles, id, &IconFile::id);
    if (found == kIconFiles.end()) {
        return {};
    }
    return QIcon(QStringLiteral(":/icons/%1.svg").arg(QLatin1String(found->name)));
}

}  // namespace lumora
