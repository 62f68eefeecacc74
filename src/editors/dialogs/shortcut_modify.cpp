#include "editors/dialogs/shortcut_modify.h"

#include <QAbstractButton>
#include <QKeyEvent>

#include "editors/capture/editor_key_capture.h"
#include "editors/core/editor_key_table.h"
#include "editors/dialogs/editor_look.h"
#include "platform/ui/dialog_builder.h"
#include "platform/ui/message_box.h"
#include "resources/catalogue.h"
#include "resources/dialog_templates.h"

using namespace lumora;

namespace {

constexpr int kTemplate = 149;
constexpr int kFirstSlotButton = 1060;
constexpr int kOkButton = 1;

}  // namespace

CShortcutModify::CShortcutModify(int layoutIndex, QWidget& parent)
    : QDialog(&parent), m_layoutIndex(layoutIndex) {
    setWindowFlags(kEditorWindowFlags);
    BuildDialog(*this, FindDialogTemplate(kTemplate));
    for (int slot = 0; slot < kEditorSlotCount; ++slot) {
        auto* button = FindControlAs<QAbstractButton>(*this, kFirstSlotButton + slot);
        button->setFocusPolicy(Qt::NoFocus);
        connect(button, &QAbstractButton::clicked, this, [this, slot] { OnSlotClicked(slot); });
    }
    auto* ok = FindControlAs<QAbstractButton>(*this, kOkButton);
    ok->setFocusPolicy(Qt::NoFocus);
    connect(ok, &QAbstractButton::clicked, this, &CShortcutModify::OnOK);
    new KeyPreTranslation(*this);
}

void CShortcutModify::OnSlotClicked(int slot) {
    m_composition.SelectSlot(slot);
    for (int other = 0; other < kEditorSlotCount; ++other) {
        FindControl(*this, kFirstSlotButton + other)->update();
    }
}

bool CShortcutModify::PreTranslateKey(QKeyEvent& event, const HeldModifiers& held) {
    // Their release is taken below like any other key's.
    if (IsEscapeOrEnterPress(event)) {
        return true;
    }
    if (event.type() != QEvent::KeyRelease) {
        return false;
    }
    // X11 repeats a held key as releases and presses; only the last counts.
    if (!event.isAutoRepeat()) {
        TakeReleasedKey(event, held);
    }
    return true;
}

void CShortcutModify::TakeReleasedKey(const QKeyEvent& release, const HeldModifiers& held) {
    const int keyIndex = EditorKeyOfRelease(release, held);
    if (keyIndex == -1) {
        ShowMessageBox(this, LoadString(kKeyNotFoundMessage));
        return;
    }
    m_composition.TakeKey(keyIndex, m_layoutIndex);
    const int slot = m_composition.selectedSlot();
    FindControlAs<QAbstractButton>(*this, kFirstSlotButton + slot)
        ->setText(QString::fromStdString(m_composition.editorSlots()[slot].label));
}

void CShortcutModify::OnOK() {
    accept();
}

void CShortcutModify::paintEvent(QPaintEvent*) {
    PaintBlackBackground(*this);
}

void CShortcutModify::OnDrawItem(int controlId, QPainter& painter, const QRect& rect,
                                 unsigned state) {
    // The selected slot stays marked in the pressed colour.
    const bool selectedSlot = controlId == kFirstSlotButton + m_composition.selectedSlot();
    PaintEditorButton(painter, rect.size(),
                      FindControlAs<QAbstractButton>(*this, controlId)->text(),
                      (state & DrawItemPressed) || selectedSlot);
}
