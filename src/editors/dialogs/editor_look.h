#pragma once

#include <QColor>
#include <QFont>
#include <QString>

class QAbstractItemView;
class QPainter;
class QSize;
class QWidget;

namespace lumora {

// The assignment window and the shortcut editor: a caption bar with a close
// box, a fixed size, so neither minimise nor maximise.
inline constexpr Qt::WindowFlags kEditorWindowFlags =
    Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;

// The look shared by the assignment window, its pages and the shortcut editor.

// Fills the whole client area of window with black; called from its paint event.
void PaintBlackBackground(QWidget& window);

// White text on black in a list or grid, and its selection as clear without
// the focus as with it: the row that a window opens with must show.
void UseWhiteOnBlack(QAbstractItemView& view);

// White text for a line on the black background.
void UseWhiteText(QWidget& line);

// Arial at pixels, regular; smaller when the widest line of text would not fit
// roomWidth, so that a long translation ("Personnalisation") keeps its ends.
QFont FittedArialFont(const QString& text, int pixels, int roomWidth);

// An owner-drawn button of the editors: black behind a rounded face fading down
// from teal (pressed, or the shortcut editor's selected slot) or light grey, and
// the button's text in black Arial 16 px centred on (w / 2, h / 2 + 2).
void PaintEditorButton(QPainter& painter, const QSize& size, const QString& text, bool teal);

}  // namespace lumora
