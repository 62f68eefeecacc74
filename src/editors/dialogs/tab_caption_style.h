#pragma once

#include <QProxyStyle>

namespace lumora {

// The captions of the assignment window's tabs, drawn by the window itself:
// the style draws each tab's frame, and inside it, on black, the caption in
// Arial 14 px in the colour of the kind of assignment its page makes (tab 0
// media, 1 shortcut, 2 custom text). Every tab is at least the set width and
// exactly the set height.
class TabCaptionStyle : public QProxyStyle {
public:
    // Takes effect as tabs are added.
    void setTabSize(int minimumWidth, int height) {
        m_minimumTabWidth = minimumWidth;
        m_tabHeight = height;
    }

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override;
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget) const override;

private:
    int m_minimumTabWidth = 0;
    int m_tabHeight = 0;
};

}  // namespace lumora
