#include <QPainter>
#include <QPushButton>
#include <QSet>
#include <QWidget>
#include <QtTest>
#include <vector>

#include "platform/ui/dialog_builder.h"
#include "platform/ui/focus_mark.h"
#include "platform/ui/owner_draw_button.h"
#include "resources/dialog_templates.h"

namespace lumora {
namespace {

struct DrawCall {
    int controlId;
    unsigned state;
    QRect rect;
    bool antialiased;
};

// A dialog that records what its owner-drawn buttons ask it to paint.
class RecordingHost : public QWidget, public OwnerDrawHost {
public:
    void OnDrawItem(int controlId, QPainter& painter, const QRect& rect, unsigned state) override {
        calls.push_back({controlId, state, rect, painter.testRenderHint(QPainter::Antialiasing)});
    }
    std::vector<DrawCall> calls;
};

}  // namespace

class OwnerDrawButtonTest : public QObject {
    Q_OBJECT

private slots:
    // The host paints each button of the main panel with the button's id and state.
    void hostPaintsWithState() {
        RecordingHost host;
        QVERIFY(BuildDialog(host, FindDialogTemplate(102)));
        struct Case {
            int id;
            bool down;
            unsigned state;
        };
        const Case cases[] = {
            {1009, false, DrawItemDisabled},  // disabled in the template
            {1010, false, 0},
            {1010, true, DrawItemPressed},
            {1011, true, DrawItemPressed},
        };
        for (const Case& c : cases) {
            auto* button = FindControlAs<OwnerDrawButton>(host, c.id);
            QVERIFY(button != nullptr);
            button->setDown(c.down);
            host.calls.clear();
            button->grab();
            QCOMPARE(host.calls.size(), std::size_t{1});
            const DrawCall& call = host.calls.front();
            QCOMPARE(call.controlId, c.id);
            QCOMPARE(call.state & ~unsigned(DrawItemFocused), c.state);
            QCOMPARE(call.rect, button->rect());
            QVERIFY(call.antialiased);
        }
    }

    // With the keyboard focus a yellow ring runs along the edge, lined inside with
    // black, over what the host painted.
    void focusShowsAYellowRingLinedWithBlack() {
        RecordingHost host;
        auto* button = new OwnerDrawButton(1010, &host);
        button->setGeometry(0, 0, 80, 24);
        auto* other = new QPushButton(&host);
        other->setGeometry(0, 30, 80, 24);
        host.show();
        QVERIFY(QTest::qWaitForWindowActive(&host));
        // The colours down the left edge, kFocusMarkWidth pixels and the line inside.
        const auto columnColours = [&](int x) {
            QSet<QRgb> colours;
            const QImage image = button->grab().toImage();
            for (int y = kFocusMarkWidth + 1; y <= 20; ++y) {
                colours.insert(image.pixel(x, y));
            }
            return colours;
        };
        other->setFocus();
        QVERIFY(!columnColours(0).contains(kFocusMarkColour.rgb()));
        button->setFocus();
        for (int x = 0; x < kFocusMarkWidth; ++x) {
            QCOMPARE(columnColours(x), QSet<QRgb>{kFocusMarkColour.rgb()});
        }
        QCOMPARE(columnColours(kFocusMarkWidth), QSet<QRgb>{qRgb(0, 0, 0)});
    }

    // The host is found further up than the direct parent, e.g. a page inside a tab host.
    void hostIsFoundAmongAncestors() {
        RecordingHost host;
        QWidget page(&host);
        OwnerDrawButton button(1103, &page);
        button.resize(60, 20);
        button.setEnabled(false);
        button.grab();
        QCOMPARE(host.calls.size(), std::size_t{1});
        QCOMPARE(host.calls.front().controlId, 1103);
        QCOMPARE(host.calls.front().state, unsigned(DrawItemDisabled));
    }
};

}  // namespace lumora

QTEST_MAIN(lumora::OwnerDrawButtonTest)
#include "owner_draw_button_test.moc"
