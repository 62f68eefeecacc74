// picture_open_bench [--runs N]
//
// Opens the keyboard picture in the default layout N times (default 9) in one
// process and reports the time from the dialog's construction to the moment every
// shown key has been painted once: the first opening, which also loads the fonts,
// and the median and range of the others, as the picture opens again on every
// Config click.
#include <QApplication>
#include <QEvent>
#include <QEventLoop>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <set>
#include <vector>

#include "keymap/layout_names.h"
#include "keymap/picture/mul_key_layout.h"
#include "platform/ui/dialog_builder.h"
#include "resources/ids/keyboard_picture_ids.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kLastKey = lumora::keyboard_picture_ids::kPlaceholderKeyButton;
constexpr auto kGiveUp = std::chrono::seconds(10);

// Ends loop once every shown key of picture has had its first paint.
class KeyPaintProbe : public QObject {
public:
    KeyPaintProbe(CMulKeyLayout& picture, QEventLoop& loop) : m_picture(picture), m_loop(loop) {
        for (int id = lumora::keyboard_picture_ids::kFirstKeyButtonId; id <= kLastKey; ++id) {
            lumora::FindControl(picture, id)->installEventFilter(this);
        }
    }

    Clock::time_point allPainted;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            m_painted.insert(watched);
            if (allPainted == Clock::time_point{} && AllShownPainted()) {
                // The key's own paint runs after the filter; the loop ends behind it.
                QTimer::singleShot(0, &m_loop, [this] {
                    allPainted = Clock::now();
                    m_loop.quit();
                });
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool AllShownPainted() const {
        for (int id = lumora::keyboard_picture_ids::kFirstKeyButtonId; id <= kLastKey; ++id) {
            QWidget* key = lumora::FindControl(m_picture, id);
            if (key->isVisible() && !m_painted.contains(key)) {
                return false;
            }
        }
        return true;
    }

    CMulKeyLayout& m_picture;
    QEventLoop& m_loop;
    std::set<QObject*> m_painted;
};

// Milliseconds from construction to all keys painted; negative when they never were.
double OpenOnce() {
    const Clock::time_point start = Clock::now();
    CMulKeyLayout picture;
    picture.m_layoutIndex = lumora::LayoutIndexOf(lumora::kDefaultLayoutName);
    QEventLoop loop;
    KeyPaintProbe probe(picture, loop);
    QTimer::singleShot(kGiveUp, &loop, &QEventLoop::quit);
    picture.show();
    loop.exec();
    if (probe.allPainted == Clock::time_point{}) {
        return -1;
    }
    return std::chrono::duration<double, std::milli>(probe.allPainted - start).count();
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication application(argc, argv);
    int runs = 9;
    if (argc == 3 && std::strcmp(argv[1], "--runs") == 0) {
        runs = std::max(2, std::atoi(argv[2]));
    } else if (argc != 1) {
        std::fprintf(stderr, "usage: picture_open_bench [--runs N]\n");
        return 2;
    }
    std::vector<double> times;
    for (int run = 0; run < runs; ++run) {
        const double ms = OpenOnce();
        if (ms < 0) {
            std::fprintf(stderr, "the keys were not all painted within %lld s\n",
                         static_cast<long long>(kGiveUp.count()));
            return 1;
        }
        times.push_back(ms);
    }
    std::printf("opening the picture, construction to all keys painted:\n");
    std::printf("  first opening: %.1f ms\n", times.front());
    std::vector<double> again(times.begin() + 1, times.end());
    std::sort(again.begin(), again.end());
    std::printf("  later openings: %.1f ms median (%.1f-%.1f), %zu runs\n", again[again.size() / 2],
                again.front(), again.back(), again.size());
    return 0;
}
