#include "platform/ui/focus_ring.h"

#include <QApplication>
#include <QEvent>
#include <QPainter>
#include <QWidget>

#include "platform/ui/focus_mark.h"

namespace lumora {
namespace {

// A clear pane over the whole control that lets every click through and paints
// nothing but the mark.
class FocusRing final : public QWidget {
public:
    explicit FocusRing(QWidget& control) : QWidget(&control), m_control(control) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::NoFocus);
        control.installEventFilter(this);
        connect(qApp, &QApplication::focusChanged, this, [this] { Follow(); });
        Follow();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &m_control &&
            (event->type() == QEvent::Resize || event->type() == QEvent::Show)) {
            Follow();
        }
        return false;
    }

    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        DrawFocusMark(painter, rect());
    }

private:
    // The focus widget is the one with the focus in the active window only.
    void Follow() {
        const QWidget* focus = QApplication::focusWidget();
        setGeometry(m_control.rect());
        // Scroll bars and the like come after the pane among the control's children.
        raise();
        setVisible(focus != nullptr && (focus == &m_control || m_control.isAncestorOf(focus)));
    }

    QWidget& m_control;
};

}  // namespace

void AddFocusRing(QWidget& control) {
    new FocusRing(control);
}

}  // namespace lumora
