#include "editors/dialogs/assignment_page.h"

#include <QAbstractButton>

#include "editors/dialogs/editor_look.h"
#include "platform/ui/dialog_builder.h"
#include "resources/catalogue.h"
#include "resources/control_texts.h"
#include "resources/dialog_templates.h"
#include "resources/ids/assignment_page_ids.h"
#include "resources/ids/message_ids.h"

namespace lumora {
AssignmentPage::AssignmentPage(AssignmentHost& host, int templateId, QWidget& tabControl)
    : QWidget(&tabControl), m_host(host) {
    BuildDialog(*this, FindDialogTemplate(templateId));
    SetUpButton(assignment_page_ids::kOkButton, kMessageOk, [this] { OnOK(); });
    SetUpButton(assignment_page_ids::kCancelButton, kMessageCancel, [this] { OnCancel(); });
    ShowControlTexts(*this, templateId);
}

void AssignmentPage::SetUpButton(int controlId, int message, std::function<void()> onClick) {
    auto* button = FindControlAs<QAbstractButton>(*this, controlId);
    button->setText(LoadString(message));
    connect(button, &QAbstractButton::clicked, this, std::move(onClick));
}

void AssignmentPage::OnCancel() {
    m_host.ClearSelectedKey();
}

void AssignmentPage::paintEvent(QPaintEvent*) {
    PaintBlackBackground(*this);
}

void AssignmentPage::OnDrawItem(int controlId, QPainter& painter, const QRect& rect,
                                unsigned state) {
    PaintEditorButton(painter, rect.size(),
                      FindControlAs<QAbstractButton>(*this, controlId)->text(),
                      state & DrawItemPressed);
}

}  // namespace lumora
