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
#include "resources/ids/message_ids.h"
#include "resources/ids/shortcut_editor_ids.h"

using namespace lumora;

CShortcutModify::CShortcutModify(int layoutIndex, QWidget& parent)
    : QDialog(&parent), m_layoutIndex(layoutIndex) {
    setWindowFlags(kEditorWindowFlags);
    BuildDialog(*this, FindDialogTemplate(shortcut_editor_ids::kTemplate));
    for (int slot = 0; slot < kEditorSlotCount; ++slot) {
        auto* button = FindControlAs<QAbstractButton>(*this, shortcut_editor_ids::SlotButton(slot));
        button->setFocusPolicy(Qt::NoFocus);
        connect(button, &QAbstractButton::clicked, this, [this, slot] { OnSlotClicked(slot); });
    }
    auto* ok = FindControlAs<QAbstractButton>(*this, shortcut_editor_ids::kOkButton);
    ok->setFocusPolicy(Qt::NoFocus);
    connect(ok, &QAbstractButton::clicked, this, &CShortcutModify::OnOK);
    new KeyPreTranslation(*this);
}

void CShortcutModify::OnSlotClicked(int slot) {
    m_composition.SelectSlot(slot);
    for (int other = 0; other < kEditorSlotCount; ++other) {
        FindControl(*this, shortcut_editor_ids::SlotButton(other))->update();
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
        ShowMessageBox(this, LoadString(kMessageKeyNotFound));
        return;
    }
    m_composition.TakeKey(keyIndex, m_layoutIndex);
    const int slot = m_composition.selectedSlot();
    FindControlAs<QAbstractButton>(*this, shortcut_editor_ids::SlotButton(slot))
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
    const bool selectedSlot =
        controlId == shortcut_editor_ids::SlotButton(m_composition.selectedSlot());
    PaintEditorButton(painter, rect.size(),
                      FindControlAs<QAbstractButton>(*this, controlId)->text(),
                      (state & DrawItemPressed) || selectedSlot);
}
