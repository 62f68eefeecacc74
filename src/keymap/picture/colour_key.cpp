/*
 * Paints the legend of the key colours. For each of four assignment kinds, it paints a sample key
 * labelled "A" through PaintKey, then that colour's catalogue name in white. The area is split
 * into four equal columns, one entry each.
 */
#include "keymap/picture/colour_key.h"

#include <QPainter>

#include <algorithm>
#include <array>
#include <cstdint>

#include "keymap/key_map_types.h"
#include "keymap/picture/key_painter.h"
#include "resources/catalogue.h"
#include "resources/ids/message_ids.h"

namespace lumora {
namespace {

struct ColourKeyEntry {
    std::uint32_t kind;
    int message;
};

constexpr std::array<ColourKeyEntry, 4> kEntries = {{
    {AssignMedia, kMessageColourKeyMedia},
    {AssignShortcut, kMessageColourKeyShortcut},
    {AssignCustomText, kMessageColourKeyCustomText},
    {AssignNone, kMessageColourKeyUnassigned},
}};

constexpr int kNamePixels = 14;

}  // namespace

void PaintColourKey(QPainter& painter, const QRect& area, const QSize& sampleSize, double scale) {
    painter.save();
    QFont font(QStringLiteral("Arial"));
    font.setStyleHint(QFont::SansSerif);
    // The scaled size never drops below 1 pixel. At scale 0.5, 14 pixels become 7.
    font.setPixelSize(std::max(1, qRound(kNamePixels * scale)));
    painter.setFont(font);
    // Integer division: an area 803 wide gives entries of 200, and the 3 leftover pixels at the
    // right stay empty.
    const int entryWidth = area.width() / int(kEntries.size());
    // The gap is a third of the sample's height, left on both sides of the name.
    const int gap = sampleSize.height() / 3;
    for (int i = 0; i < int(kEntries.size()); ++i) {
        const QPoint sampleAt(area.left() + i * entryWidth,
                              area.top() + (area.height() - sampleSize.height()) / 2);
        // A separate save and restore keeps the translation to this sample, so the name below is
        // placed in the area's coordinates.
        painter.save();
        painter.translate(sampleAt);
        PaintKey(painter, sampleSize, QStringLiteral("A"), KeyState::Normal, kEntries[i].kind,
                 scale);
        painter.restore();
        // The name takes the rest of the column. Example: a column of 200, a sample 40 wide and 30
        // tall, and a gap of 10 leave 140 pixels.
        const QRect nameRect(sampleAt.x() + sampleSize.width() + gap, area.top(),
                             entryWidth - sampleSize.width() - 2 * gap, area.height());
        painter.setPen(Qt::white);
        painter.drawText(nameRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap,
                         LoadString(kEntries[i].message));
    }
    painter.restore();
}

}  // namespace lumora
