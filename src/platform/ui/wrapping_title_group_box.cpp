#include "platform/ui/wrapping_title_group_box.h"

#include <QStyleOptionGroupBox>
#include <QStylePainter>
#include <QTextLayout>
#include <algorithm>
#include <cmath>

namespace lumora {
namespace {

struct WrappedText {
    QStringList lines;
    qreal widest = 0;
};

// text broken at word boundaries into lines at most width wide; a word wider
// than that stays whole on a line of its own.
WrappedText Wrap(const QString& text, const QFont& font, int width) {
    WrappedText wrapped;
    if (text.isEmpty()) {
        return wrapped;
    }
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        wrapped.lines << text.mid(line.textStart(), line.textLength()).trimmed();
        wrapped.widest = std::max(wrapped.widest, line.naturalTextWidth());
    }
    layout.endLayout();
    return wrapped;
}

}  // namespace

void WrappingTitleGroupBox::SetWrappedTitle(const QString& title) {
    setTitle(title);
    QWidget* dialog = parentWidget();
    if (dialog == nullptr) {
        return;
    }
    if (m_templateHeight < 0) {
        m_templateHeight = height();
    }
    const QRect box = geometry();
    QList<QWidget*> contents;
    int top = box.bottom();
    int lowest = box.top();
    int sideInset = box.width();
    for (QWidget* control : dialog->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (control != this && !control->isWindow() && box.contains(control->geometry())) {
            contents << control;
            top = std::min(top, control->y());
            lowest = std::max(lowest, control->geometry().bottom());
            sideInset = std::min(sideInset, control->x() - box.x());
        }
    }
    if (contents.isEmpty()) {
        return;
    }
    // As the template placed them: the room it left above and below the controls.
    const int templateTop = top - m_contentShift - box.top();
    const int templateGap = box.top() + m_templateHeight - 1 - (lowest - m_contentShift);
    // Below the frame lowered by the added lines, and clear of the whole title.
    const int wanted = std::max(AddedHeight(), TitleRect().bottom() + 1 - templateTop);
    const int shift = std::max(0, wanted) - m_contentShift;
    for (QWidget* control : contents) {
        control->move(control->x(), control->y() + shift);
    }
    m_contentShift += shift;
    const int bottom = lowest + shift + std::min(sideInset, templateGap);
    setFixedHeight(std::max(m_templateHeight, bottom - box.top() + 1));
}

QRect WrappingTitleGroupBox::TitleRect() const {
    const QStyleOptionGroupBox option = LastLineOption();
    const QRect lastLine =
        style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, this);
    const int widest = static_cast<int>(std::ceil(Wrap(title(), font(), RoomAcross()).widest));
    return {lastLine.left(), lastLine.top(), std::max(lastLine.width(), widest),
            lastLine.height() + AddedHeight()};
}

bool WrappingTitleGroupBox::TitleFitsAcross() const {
    return Wrap(title(), font(), RoomAcross()).widest <= RoomAcross();
}

void WrappingTitleGroupBox::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    const QStyleOptionGroupBox option = LastLineOption();
    const QStringList lines = TitleLines();
    if (lines.size() > 1) {
        QRect above = TitleRect();
        above.setHeight(AddedHeight());
        const Qt::Alignment across = option.textAlignment & Qt::AlignHorizontal_Mask;
        painter.drawItemText(above, int(across | Qt::AlignTop | Qt::TextShowMnemonic), palette(),
                             isEnabled(), lines.mid(0, lines.size() - 1).join(QLatin1Char('\n')),
                             QPalette::WindowText);
    }
    painter.translate(0, AddedHeight());
    painter.drawComplexControl(QStyle::CC_GroupBox, option);
}

QStringList WrappingTitleGroupBox::TitleLines() const {
    return Wrap(title(), font(), RoomAcross()).lines;
}

int WrappingTitleGroupBox::AddedHeight() const {
    return std::max<int>(0, TitleLines().size() - 1) * fontMetrics().lineSpacing();
}

QStyleOptionGroupBox WrappingTitleGroupBox::LastLineOption() const {
    QStyleOptionGroupBox option;
    initStyleOption(&option);
    const QStringList lines = TitleLines();
    if (!lines.isEmpty()) {
        option.text = lines.last();
    }
    option.rect.setHeight(height() - AddedHeight());
    return option;
}

int WrappingTitleGroupBox::RoomAcross() const {
    QStyleOptionGroupBox option;
    initStyleOption(&option);
    const QRect label =
        style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, this);
    // As much room on the right of the title as the style leaves on its left.
    return width() - 2 * std::max(0, label.left());
}

}  // namespace lumora
