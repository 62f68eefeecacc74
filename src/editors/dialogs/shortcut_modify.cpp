#include "editors/dialogs/shortcut_modify.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QLabel>
#include <algorithm>

#include "editors/capture/editor_key_capture.h"
#include "editors/core/editor_key_table.h"
#include "editors/dialogs/editor_look.h"
#include "platform/ui/dialog_builder.h"
#include "platform/ui/focus_mark.h"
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
    setWindowTitle(LoadString(kMessageShortcutEditorTitle));
    const QString steering = LoadString(kMessageShortcutEditorKeys);
    setAccessibleDescription(steering);
    auto* line = FindControlAs<QLabel>(*this, shortcut_editor_ids::kSteeringLine);
    line->setText(steering);
    UseWhiteText(*line);
    for (int slot = 0; slot < kEditorSlotCount; ++slot) {
        auto* button = FindControlAs<QAbstractButton>(*this, shortcut_editor_ids::SlotButton(slot));
        // The selected slot holds the keyboard focus, so that assistive technology
        // follows it; Tab never reaches a slot, it goes into one.
        button->setFocusPolicy(Qt::ClickFocus);
        connect(button, &QAbstractButton::clicked, this, [this, slot] { SelectSlot(slot); });
        ShowSlot(slot);
    }
    auto* ok = FindControlAs<QAbstractButton>(*this, shortcut_editor_ids::kOkButton);
    ok->setFocusPolicy(Qt::NoFocus);
    ok->setText(LoadString(kMessageOk));
    connect(ok, &QAbstractButton::clicked, this, &CShortcutModify::OnOK);
    new KeyPreTranslation(*this);
    SelectSlot(m_composition.selectedSlot());
}

void CShortcutModify::SelectSlot(int slot) {
    m_composition.SelectSlot(slot);
    for (int other = 0; other < kEditorSlotCount; ++other) {
        FindControl(*this, shortcut_editor_ids::SlotButton(other))->update();
    }
    // Moving the focus tells assistive technology which slot the keys go to now.
    FindControl(*this, shortcut_editor_ids::SlotButton(slot))->setFocus(Qt::OtherFocusReason);
}

bool CShortcutModify::PreTranslateKey(QKeyEvent& event, const HeldModifiers& held) {
    if (TakeSteeringKey(event, held)) {
        return true;
    }
    // Their release is taken below like any other key's.
    if (IsEscapeOrEnterPress(event)) {
        return true;
    }
    // No press reaches the slot with the focus, which would take Space as a click.
    if (event.type() != QEvent::KeyRelease) {
        return true;
    }
    // X11 repeats a held key as releases and presses; only the last counts.
    if (!event.isAutoRepeat()) {
        TakeReleasedKey(event, held);
    }
    return true;
}

bool CShortcutModify::TakeSteeringKey(const QKeyEvent& event, const HeldModifiers& held) {
    const EditorSteering steering = EditorSteeringOfPress(event, held);
    if (steering != EditorSteering::None) {
        m_steering = true;
        m_steeringKeys.insert(event.key());
        Steer(steering);
        return true;
    }
    if (event.type() != QEvent::KeyRelease) {
        return false;
    }
    // A key that steered stays no slot key when Alt is let go before it.
    if (m_steeringKeys.erase(event.key()) > 0) {
        return true;
    }
    if (!m_steering) {
        return false;
    }
    m_steering = held.alt;
    return true;
}

void CShortcutModify::Steer(EditorSteering steering) {
    const int slot = m_composition.selectedSlot();
    switch (steering) {
        case EditorSteering::PreviousSlot:
            SelectSlot(std::max(slot - 1, 0));
            break;
        case EditorSteering::NextSlot:
            SelectSlot(std::min(slot + 1, kEditorSlotCount - 1));
            break;
        case EditorSteering::Accept:
            OnOK();
            break;
        case EditorSteering::Cancel:
            reject();
            break;
        case EditorSteering::None:
            break;
    }
}

void CShortcutModify::TakeReleasedKey(const QKeyEvent& release, const HeldModifiers& held) {
    const int keyIndex = EditorKeyOfRelease(release, held);
    if (keyIndex == -1) {
        ShowMessageBox(this, LoadString(kMessageKeyNotFound));
        return;
    }
    m_composition.TakeKey(keyIndex, m_layoutIndex);
    ShowSlot(m_composition.selectedSlot());
}

// A slot shows its key's legend; assistive technology names it by its number and
// that legend on one line, or as the empty slot it is.
void CShortcutModify::ShowSlot(int slot) {
    const QString label = QString::fromStdString(m_composition.editorSlots()[slot].label);
    auto* button = FindControlAs<QAbstractButton>(*this, shortcut_editor_ids::SlotButton(slot));
    button->setText(label);
    button->setAccessibleName(label.isEmpty()
                                  ? FormatMessage(LoadString(kMessageEmptySlotName), {slot + 1})
                                  : FormatMessage(LoadString(kMessageFilledSlotName),
                                                  {slot + 1, QString(label).replace(u'\n', u' ')}));
}

void CShortcutModify::OnOK() {
    accept();
}

void CShortcutModify::paintEvent(QPaintEvent*) {
    PaintBlackBackground(*this);
}

void CShortcutModify::OnDrawItem(int controlId, QPainter& painter, const QRect& rect,
                                 unsigned state) {
    // The selected slot, where the keys go, stays marked in the pressed colour
    // and carries the focus mark.
    const bool selectedSlot =
        controlId == shortcut_editor_ids::SlotButton(m_composition.selectedSlot());
    PaintEditorButton(painter, rect.size(),
                      FindControlAs<QAbstractButton>(*this, controlId)->text(),
                      (state & DrawItemPressed) || selectedSlot);
    if (selectedSlot) {
        DrawFocusMark(painter, rect);
    }
}
