#pragma once

#include <QDialog>
#include <QString>

#include "editors/dialogs/assignment_host.h"
#include "editors/dialogs/key_pre_translation.h"

class CMulKeyLayout;
class CMulKeyTab_1;
class CMulKeyTab_2;
class CMulKeyTab_3;
class QTabWidget;

namespace lumora {
class TabCaptionStyle;
}

// The assignment window (template 144) that a click on a key of the keyboard
// picture opens for the selected key (g_selectedKeyId): tabs for a media
// function, a shortcut and a custom text, each with its page, opened on the
// page of what the key carries with that row marked. Each page's OK assigns
// and closes the window, CANCEL clears the key of any kind. However the window
// closes, the custom text page saves its rows before the modal run ends.
// Escape closes the window as its close box does, the key left as it was,
// except that it first ends an edit in a grid cell; Enter does nothing
// anywhere inside. A press on the window's own background moves it. Created
// by the picture for one modal run.
class CMulKeyTab : public QDialog, public lumora::KeyPreTranslator, public lumora::AssignmentHost {
    Q_OBJECT

public:
    // caption: "Current Custom Button:" and the selected key's legend. The
    // picture must outlive the window.
    CMulKeyTab(CMulKeyLayout& picture, const QString& caption);

    // The pages' side of the window.
    void ClearSelectedKey() override;
    void RepaintSelectedKey() override;
    void PostCloseRequest() override;
    int layoutIndex() const override;

    bool PreTranslateKey(QKeyEvent& event, const lumora::HeldModifiers& held) override;

    // The end of the modal run, however it comes.
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void OnInitDialog();
    void OnSelchangeTab();
    void OnLButtonDown();
    void ReselectAssignment();
    QRect PageRect() const;

    QString m_caption;
    CMulKeyLayout& m_picture;
    QTabWidget* m_tab;
    CMulKeyTab_1* m_tab1 = nullptr;
    CMulKeyTab_2* m_tab2 = nullptr;
    CMulKeyTab_3* m_tab3 = nullptr;
    lumora::TabCaptionStyle* m_tabStyle;
};
