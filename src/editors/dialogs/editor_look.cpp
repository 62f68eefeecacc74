#include "editors/dialogs/editor_look.h"

#include <QAbstractItemView>
#include <QFontMetrics>
#include <QPainter>
#include <QWidget>

#include <algorithm>

#include "keymap/picture/button_face.h"
#include "platform/ui/program_colours.h"

namespace lumora {
namespace {

constexpr int kButtonTextPixels = 16;
constexpr int kButtonTextDrop = 2;
// Below this a text is no longer read at a glance; it is clipped instead.
constexpr int kSmallestPixels = 9;
// Kept free on either side of a button's text, where the rounded face darkens.
constexpr int kTextSideMargin = 3;

}  // namespace

void PaintBlackBackground(QWidget& window) {
    QPainter painter(&window);
    painter.fillRect(window.rect(), Qt::black);
}

void UseWhiteOnBlack(QAbstractItemView& view) {
    QPalette palette = view.palette();
    palette.setColor(QPalette::Base, Qt::black);
    palette.setColor(QPalette::Text, Qt::white);
    for (const QPalette::ColorRole role : {QPalette::Highlight, QPalette::HighlightedText}) {
        palette.setColor(QPalette::Inactive, role, palette.color(QPalette::Active, role));
    }
    view.setPalette(palette);
}

void UseWhiteText(QWidget& line) {
    QPalette palette = line.palette();
    palette.setColor(QPalette::WindowText, Qt::white);
    line.setPalette(palette);
}

QFont FittedArialFont(const QString& text, int pixels, int roomWidth) {
    QFont font(QStringLiteral("Arial"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixels);
    // A slot's legend can keep a second line; the widest line decides.
    const int needed = QFontMetrics(font).size(0, text).width();
    if (needed > roomWidth && roomWidth > 0) {
        font.setPixelSize(std::max(kSmallestPixels, pixels * roomWidth / needed));
    }
    return font;
}

void PaintEditorButton(QPainter& painter, const QSize& size, const QString& text, bool teal) {
    PaintButtonFace(painter, size, teal ? kPanelCyan : kButtonGrey, FaceFade::Downwards);
    painter.save();
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setFont(FittedArialFont(text, kButtonTextPixels, size.width() - 2 * kTextSideMargin));
    painter.setPen(Qt::black);
    const QPoint centre(size.width() / 2, size.height() / 2 + kButtonTextDrop);
    const QRect around(centre.x() - size.width(), centre.y() - size.height(), 2 * size.width(),
                       2 * size.height());
    painter.drawText(around, Qt::AlignCenter, text);
    painter.restore();
}

}  // namespace lumora
