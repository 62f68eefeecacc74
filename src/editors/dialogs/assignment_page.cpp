#include "editors/dialogs/assignment_page.h"

#include <QAbstractButton>

#include "editors/dialogs/editor_look.h"
#include "platform/ui/dialog_builder.h"
#include "resources/catalogue.h"
#include "resources/dialog_templates.h"

namespace lumora {
namespace {

constexpr int kOkButton = 1103;
constexpr int kCancelButton = 1104;
constexpr int kOkMessage = 332;
constexpr int kCancelMessage = 333;

}  // namespace

AssignmentPage::AssignmentPage(AssignmentHost& host, int templateId, QWidget& tabControl)
    : QWidget(&tabControl), m_host(host) {
    BuildDialog(*this, FindDialogTemplate(templateId));
    SetUpButton(kOkButton, kOkMessage, [this] { OnOK(); });
    SetUpButton(kCancelButton, kCancelMessage, [this] { OnCancel(); });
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
