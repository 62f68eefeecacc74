#include "keymap/picture/key_painter.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

#include "keymap/picture/button_face.h"
#include "keymap/picture/kind_colour.h"
#include "keymap/picture/legend_contrast.h"
#include "platform/ui/program_colours.h"

namespace lumora {
namespace {

constexpr int kLabelPixels = 16;
// Legends wider or taller than their plate at 16 px ("Prt Sc\nSys Rq", the three
// lines of "Impr\nécran\nSyst") would lose their edges; they shrink to fit, down to this.
constexpr int kSmallestLabelPixels = 9;
// Kept free on either side of the legend, inside its plate.
constexpr int kLabelSideMargin = 1;
const QColor kDisabledGrey{0x55, 0x55, 0x55};

// The plate under a legend leaves this much of the face showing around it, so that
// the face's state colour (teal when selected) stays in sight, also beside the focus
// mark (platform/ui/focus_mark.h: kFocusMarkWidth and its black line).
constexpr int kPlateInset = 6;
constexpr int kSmallestPlateInset = 5;
constexpr qreal kPlateCornerRadius = 3;
// The plates: dark under the bright kind colours, light under black.
const QColor kDarkPlate{0x00, 0x00, 0x00};
const QColor kLightPlate{0xD8, 0xD8, 0xD8};

QFont LabelFont(const QString& label, const QSize& room, double scale) {
    QFont font(QStringLiteral("Arial"));
    font.setStyleHint(QFont::SansSerif);
    const int smallest = std::max(1, qRound(kSmallestLabelPixels * scale));
    for (int pixels = qRound(kLabelPixels * scale); pixels >= smallest; --pixels) {
        font.setPixelSize(pixels);
        const QSize needed = QFontMetrics(font).size(0, label);
        if (needed.width() <= room.width() - 2 * kLabelSideMargin &&
            needed.height() <= room.height()) {
            break;
        }
    }
    return font;
}

}  // namespace

QColor LegendPlate(const QColor& legend) {
    return ContrastRatio(legend, kDarkPlate) >= ContrastRatio(legend, kLightPlate) ? kDarkPlate
                                                                                   : kLightPlate;
}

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
    const QColor legend = KindColour(kind);
    QRect room(QPoint(0, 0), size);
    painter.save();
    // A disabled key can carry nothing, so its legend stays on the dark face that
    // tells it apart.
    if (state != KeyState::Disabled) {
        const int inset = std::max(kSmallestPlateInset, qRound(kPlateInset * scale));
        room.adjust(inset, inset, -inset, -inset);
        painter.setRenderHint(QPainter::Antialiasing, true);
        QPainterPath plate;
        plate.addRoundedRect(QRectF(room), kPlateCornerRadius, kPlateCornerRadius);
        painter.fillPath(plate, LegendPlate(legend));
    }
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setFont(LabelFont(label, room.size(), scale));
    painter.setPen(legend);
    // Every line centred, the block of lines centred on (w / 2, h / 2).
    const int centreX = size.width() / 2;
    const int centreY = size.height() / 2;
    const QRect around(centreX - size.width(), centreY - size.height(), 2 * size.width(),
                       2 * size.height());
    painter.drawText(around, Qt::AlignCenter, label);
    painter.restore();
}

}  // namespace lumora
