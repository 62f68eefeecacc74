#pragma once

#include <QDialog>

#include <set>

#include "editors/capture/editor_steering_keys.h"
#include "editors/core/shortcut_composition.h"
#include "editors/dialogs/key_pre_translation.h"
#include "platform/ui/owner_draw_button.h"

// The shortcut editor (template 149), opened by MODIFY for the shortcut row
// the user chose: six slots, each taking the key that is let go on the PC
// keyboard while it is selected, shown with its legend in the picture's
// layout. OK accepts the six keys for the row, which the opener writes from
// composition(); the close box rejects them. Every key is captured, Escape,
// Enter, Tab and Space too, so Tab moves no focus and Space presses no button:
// the keyboard steers the editor by Alt combinations instead
// (editor_steering_keys.h), which the line under OK tells, as does the
// dialog's accessible description. The selected slot holds the keyboard focus,
// for assistive technology to follow, and carries the focus mark.
class CShortcutModify : public QDialog,
                        public lumora::OwnerDrawHost,
                        public lumora::KeyPreTranslator {
    Q_OBJECT

public:
    // layoutIndex: the picture's layout, for the slots' legends. Modal over
    // parent, which must outlive the editor.
    CShortcutModify(int layoutIndex, QWidget& parent);

    const lumora::ShortcutComposition& composition() const { return m_composition; }

    bool PreTranslateKey(QKeyEvent& event, const lumora::HeldModifiers& held) override;
    void OnDrawItem(int controlId, QPainter& painter, const QRect& rect, unsigned state) override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void SelectSlot(int slot);
    void OnOK();
    bool TakeSteeringKey(const QKeyEvent& event, const lumora::HeldModifiers& held);
    void Steer(lumora::EditorSteering steering);
    void TakeReleasedKey(const QKeyEvent& release, const lumora::HeldModifiers& held);
    void ShowSlot(int slot);

    int m_layoutIndex;
    lumora::ShortcutComposition m_composition;
    // An Alt combination steered the editor: the keys still down, Alt last,
    // are let go without being taken.
    bool m_steering = false;
    // The keys (Qt::Key) that steered and are still down.
    std::set<int> m_steeringKeys;
};
