#include "keymap/picture/key_painter.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

#include "keymap/picture/button_face.h"
#include "keymap/picture/kind_colour.h"
#include "platform/ui/program_colours.h"

namespace lumora {
namespace {

constexpr int kLabelPixels = 16;
// Legends wider or taller than their key at 16 px ("Prt Sc\nSys Rq", the three lines
// of "Impr\nécran\nSyst") would lose their edges; they shrink to fit, down to this.
constexpr int kSmallestLabelPixels = 9;
// Kept free on either side, where the face's rounded edge darkens.
constexpr int kLabelSideMargin = 2;
const QColor kDisabledGrey{0x55, 0x55, 0x55};

QFont LabelFont(const QString& label, const QSize& keySize, double scale) {
    QFont font(QStringLiteral("Arial"));
    font.setStyleHint(QFont::SansSerif);
    const QSize room(keySize.width() - 2 * kLabelSideMargin, keySize.height());
    const int smallest = std::max(1, qRound(kSmallestLabelPixels * scale));
    for (int pixels = qRound(kLabelPixels * scale); pixels >= smallest; --pixels) {
        font.setPixelSize(pixels);
        const QSize needed = QFontMetrics(font).size(0, label);
        if (needed.width() <= room.width() && needed.height() <= room.height()) {
            break;
        }
    }
    return font;
}

}  // namespace

void PaintKey(QPainter& painter, const QSize& size, const QString& label, KeyState state,
              std::uint32_t kind, double scale) {
    switch (state) {
        case KeyState::Pressed:
        case KeyState::Selected:
            PaintButtonFace(painter, size, kPanelCyan, FaceFade::Downwards);
            break;
        case KeyState::Disabled:
            PaintButtonFace(painter, size, kDisabledGrey, FaceFade::Upwards);
            break;
        case KeyState::Normal:
            PaintButtonFace(painter, size, kButtonGrey, FaceFade::Downwards);
            break;
    }
    painter.save();
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setFont(LabelFont(label, size, scale));
    painter.setPen(KindColour(kind));
    // Every line centred, the block of lines centred on (w / 2, h / 2).
    const int centreX = size.width() / 2;
    const int centreY = size.height() / 2;
    const QRect around(centreX - size.width(), centreY - size.height(), 2 * size.width(),
                       2 * size.height());
    painter.drawText(around, Qt::AlignCenter, label);
    painter.restore();
}

}  // namespace lumora
