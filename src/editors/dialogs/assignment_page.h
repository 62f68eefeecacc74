#pragma once

#include <QWidget>

#include <functional>

#include "editors/dialogs/assignment_host.h"
#include "platform/ui/owner_draw_button.h"

namespace lumora {

// What the three pages of the assignment window share: each is built from its
// template as a child of the tab control, on black, with rounded buttons; OK
// (1103) is the page's own, CANCEL (1104) clears the selected key of any kind
// through the host, which then closes.
class AssignmentPage : public QWidget, public OwnerDrawHost {
    Q_OBJECT

public:
    void OnDrawItem(int controlId, QPainter& painter, const QRect& rect, unsigned state) override;

protected:
    // The host must outlive the page (it owns it through the tab control).
    AssignmentPage(AssignmentHost& host, int templateId, QWidget& tabControl);

    AssignmentHost& host() const { return m_host; }
    // A button's caption from the catalogue, and the handler of its click.
    void SetUpButton(int controlId, int message, std::function<void()> onClick);

    // Assigns the page's choice to the selected key and closes the host.
    virtual void OnOK() = 0;

    void paintEvent(QPaintEvent* event) override;

private:
    void OnCancel();

    AssignmentHost& m_host;
};

}  // namespace lumora
