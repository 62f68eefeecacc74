#include "panel/setup_problem_line.h"

#include "platform/ui/dialog_builder.h"
#include "platform/ui/program_colours.h"
#include "platform/ui/status_line.h"

namespace lumora {
namespace {

// The margin of the templates' controls, in dialog units.
constexpr int kMarginDu = 7;

}  // namespace

SetupProblemLine::SetupProblemLine(QWidget& dialog)
    : QLabel(&dialog),
      m_dialog(dialog),
      m_templateHeight(dialog.height()),
      m_margin(DialogUnitsToPixels(QRect(0, 0, kMarginDu, 0), dialog.font()).width()) {
    setObjectName(QStringLiteral("setupProblem"));
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
    // The user may want to copy a path or a command from it.
    setTextInteractionFlags(Qt::TextSelectableByMouse);
    QPalette colours = palette();
    colours.setColor(QPalette::WindowText, kResetRed);
    setPalette(colours);
    setGeometry(m_margin, m_templateHeight, dialog.width() - 2 * m_margin, 0);
    hide();
    MakeStatusLine(*this);
}

void SetupProblemLine::ShowProblem(const QString& text) {
    if (text != this->text()) {
        setText(text);
        AnnounceStatusChange(*this);
    }
    const int height = text.isEmpty() ? 0 : heightForWidth(width());
    resize(width(), height);
    setVisible(!text.isEmpty());
    m_dialog.setFixedHeight(m_templateHeight + (text.isEmpty() ? 0 : height + m_margin));
}

}  // namespace lumora
