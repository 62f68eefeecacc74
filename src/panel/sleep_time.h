#pragma once

#include <QDialog>

class CLumoraDlg;

// The sleep time dialog (template 148): sends the chosen sleep time to the keyboard
// through the main panel's device link and reads it back. Created once by the panel
// and reused; each opening starts again with "Never" selected.
class CSleepTime : public QDialog {
    Q_OBJECT

public:
    explicit CSleepTime(QWidget* parent = nullptr);

    // Set before every opening.
    CLumoraDlg* m_pParent = nullptr;

protected:
    // Every opening fills the list again.
    void showEvent(QShowEvent* event) override;

private:
    void OnInitDialog();
    void OnSet();
    void OnRead();
};
