#include "editors/dialogs/mul_key_tab.h"

#include <QKeyEvent>
#include <QListWidget>
#include <QMouseEvent>
#include <QShowEvent>
#include <QTabBar>
#include <QTabWidget>
#include <QWindow>

#include "editors/dialogs/editor_look.h"
#include "editors/dialogs/grid_rows.h"
#include "editors/dialogs/mul_key_tab_media.h"
#include "editors/dialogs/mul_key_tab_shortcut.h"
#include "editors/dialogs/mul_key_tab_text.h"
#include "editors/dialogs/tab_caption_style.h"
#include "keymap/key_map_store.h"
#include "keymap/picture/mul_key_layout.h"
#include "platform/ui/dialog_builder.h"
#include "platform/ui/tab_bar_accessible.h"
#include "resources/catalogue.h"
#include "resources/control_texts.h"
#include "resources/dialog_templates.h"
#include "resources/ids/assignment_window_ids.h"
#include "resources/ids/message_ids.h"

using namespace lumora;

namespace {

constexpr int kMediaTab = 0;
constexpr int kShortcutTab = 1;
constexpr int kCustomTextTab = 2;
// The captions of the tabs, in tab order: "Media", "Shortcut", "Custom".
constexpr int kTabCaptions[] = {kMessageMediaTab, kMessageShortcutTab, kMessageCustomTextTab};
// The pages fill the tab control below its tabs, inside its frame.
constexpr QMargins kPageMargins(1, 21, 1, 1);

// The focus is in the editor of a grid's cell, not on a grid itself.
bool IsEditingACell(const QWidget* focus) {
    for (const QWidget* above = focus != nullptr ? focus->parentWidget() : nullptr;
         above != nullptr; above = above->parentWidget()) {
        if (qobject_cast<const QAbstractItemView*>(above) != nullptr) {
            return true;
        }
    }
    return false;
}

}  // namespace

CMulKeyTab::CMulKeyTab(CMulKeyLayout& picture, const QString& caption)
    : QDialog(&picture), m_caption(caption), m_picture(picture), m_tabStyle(new TabCaptionStyle) {
    // Before the tab control is made, so that its tab bar gets the interface.
    UseTabBarAccessibility();
    setWindowFlags(kEditorWindowFlags);
    BuildDialog(*this, FindDialogTemplate(assignment_window_ids::kTemplate));
    m_tab = FindControlAs<QTabWidget>(*this, assignment_window_ids::kTabControl);
    // Made after the tab control, so that it is destroyed after it too.
    m_tabStyle->setParent(this);
    connect(m_tab, &QTabWidget::currentChanged, this, &CMulKeyTab::OnSelchangeTab);
    new KeyPreTranslation(*this);
}

void CMulKeyTab::showEvent(QShowEvent* event) {
    // The window opens once; a window restored from the task bar is no new opening.
    if (!event->spontaneous() && m_tab1 == nullptr) {
        OnInitDialog();
    }
    QDialog::showEvent(event);
}

void CMulKeyTab::OnInitDialog() {
    // A title bar shows one line: the label's line breaks become spaces there.
    setWindowTitle(QString(m_caption).replace(u'\n', u' '));
    ShowControlTexts(*this, assignment_window_ids::kTemplate);
    QTabBar& tabs = *m_tab->tabBar();
    // Each tab at least a third of the tab control wide, and as high as the
    // pages leave room for. The sizes apply as tabs are added, so they come
    // first.
    m_tabStyle->setTabSize(m_tab->width() / 3, kPageMargins.top());
    tabs.setStyle(m_tabStyle);
    tabs.setExpanding(false);
    tabs.setUsesScrollButtons(false);
    for (const int message : kTabCaptions) {
        tabs.addTab(LoadString(message));
    }
    m_tab->setCurrentIndex(kMediaTab);
    m_tab1 = new CMulKeyTab_1(*this, *m_tab);
    m_tab2 = new CMulKeyTab_2(*this, *m_tab);
    m_tab3 = new CMulKeyTab_3(*this, *m_tab);
    for (QWidget* page : std::initializer_list<QWidget*>{m_tab1, m_tab2, m_tab3}) {
        page->setGeometry(PageRect());
    }
    m_tab1->show();
    m_tab2->hide();
    m_tab3->hide();
    ReselectAssignment();
}

QRect CMulKeyTab::PageRect() const {
    return m_tab->rect().marginsRemoved(kPageMargins);
}

void CMulKeyTab::ReselectAssignment() {
    const int key = SelectedKeyIndex();
    if (key == -1) {
        return;
    }
    const KeyAssignment& assignment = g_keyAssignments[key];
    const int row = static_cast<int>(assignment.row);
    switch (assignment.kind) {
        case AssignMedia:
            m_tab->setCurrentIndex(kMediaTab);
            m_tab1->list().setCurrentRow(row);
            m_tab1->list().setFocus();
            break;
        case AssignShortcut:
            m_tab->setCurrentIndex(kShortcutTab);
            MarkRow(m_tab2->grid(), row);
            break;
        case AssignCustomText:
            m_tab->setCurrentIndex(kCustomTextTab);
            MarkRow(m_tab3->grid(), row);
            break;
        default:
            break;
    }
}

void CMulKeyTab::OnSelchangeTab() {
    const int selected = m_tab->currentIndex();
    QWidget* pages[] = {m_tab1, m_tab2, m_tab3};
    // Tabs are added before the pages exist.
    if (selected < 0 || selected >= static_cast<int>(std::size(pages)) ||
        pages[selected] == nullptr) {
        return;
    }
    for (int index = 0; index < static_cast<int>(std::size(pages)); ++index) {
        pages[index]->setGeometry(PageRect());
        pages[index]->setVisible(index == selected);
    }
}

void CMulKeyTab::ClearSelectedKey() {
    const int key = SelectedKeyIndex();
    if (key != -1) {
        ClearKeyAssignment(key);
        RepaintSelectedKey();
    }
    PostCloseRequest();
}

void CMulKeyTab::RepaintSelectedKey() {
    m_picture.RepaintKey(g_selectedKeyId);
}

int CMulKeyTab::layoutIndex() const {
    return m_picture.m_layoutIndex;
}

void CMulKeyTab::PostCloseRequest() {
    QMetaObject::invokeMethod(
        this, [this] { close(); }, Qt::QueuedConnection);
}

bool CMulKeyTab::PreTranslateKey(QKeyEvent& event, const HeldModifiers&) {
    if (!IsEscapeOrEnterPress(event)) {
        return false;
    }
    if (event.key() == Qt::Key_Escape) {
        // The cell's editor ends the edit itself, without keeping the text.
        if (IsEditingACell(focusWidget())) {
            return false;
        }
        reject();
    }
    return true;
}

void CMulKeyTab::done(int) {
    // The custom text page keeps its rows by its close, which must come before
    // the modal run ends.
    if (m_tab3 != nullptr) {
        m_tab3->close();
    }
    QDialog::done(QDialog::Rejected);
}

void CMulKeyTab::paintEvent(QPaintEvent*) {
    PaintBlackBackground(*this);
}

void CMulKeyTab::mousePressEvent(QMouseEvent* event) {
    // A press on the tab control or a page that none of their controls took
    // comes here too, and stays there.
    if (event->button() == Qt::LeftButton && childAt(event->position().toPoint()) == nullptr) {
        OnLButtonDown();
    }
}

void CMulKeyTab::OnLButtonDown() {
    // As if the caption bar had been pressed there.
    if (QWindow* window = windowHandle()) {
        window->startSystemMove();
    }
}
