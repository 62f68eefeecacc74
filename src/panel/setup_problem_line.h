#pragma once

#include <QLabel>

namespace lumora {

// A line at the foot of a dialog built from a template that names a set-up problem
// and its fix; the dialog grows to show it and shrinks back once the problem is gone.
class SetupProblemLine : public QLabel {
    Q_OBJECT

public:
    // Created after the dialog's controls, below them.
    explicit SetupProblemLine(QWidget& dialog);

    // Empty text: no problem, no line.
    void ShowProblem(const QString& text);

private:
    QWidget& m_dialog;
    int m_templateHeight;
    int m_margin;
};

}  // namespace lumora
