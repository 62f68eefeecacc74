#pragma once

#include <QGroupBox>
#include <QStringList>

class QStyleOptionGroupBox;

namespace lumora {

// A group box of a dialog built from a template, whose title wraps at word
// boundaries instead of being cut at the box's edge. The style draws the
// frame and the title's last line as for a one-line title, lowered by the
// lines above it, which the box draws at the same place across. The template
// left room for one line: the controls inside the box (its siblings within
// its rectangle) move down by the added lines, and the box grows downward
// only as far as they would come closer to its bottom than to its sides
// or than the template placed them.
// The title stays the box's title, and so its accessible name.
class WrappingTitleGroupBox : public QGroupBox {
public:
    using QGroupBox::QGroupBox;

    // Sets the title and moves the controls inside the box to make room for it.
    void SetWrappedTitle(const QString& title);

    // Where the whole title shows, in the box's coordinates.
    QRect TitleRect() const;

    // True when no word of the title is wider than the room across the box.
    bool TitleFitsAcross() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QStringList TitleLines() const;
    int AddedHeight() const;
    // The style's option for a box whose title is the title's last line, as tall
    // as the box less the lines above; painted lowered by those lines.
    QStyleOptionGroupBox LastLineOption() const;
    int RoomAcross() const;

    int m_contentShift = 0;
    int m_templateHeight = -1;
};

}  // namespace lumora
