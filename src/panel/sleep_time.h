#pragma once

#include <QDialog>

class CLumoraDlg;

// The sleep time dialog (template 148): sends the chosen sleep time to the keyboard
// through the main panel and reads it back. Created once by the panel and reused;
// each opening starts again with "Never" selected.
class CSleepTime : public QDialog {
    Q_OBJECT

public:
    explicit CSleepTime(QWidget* parent = nullptr);

    // Fills the list again and runs the dialog modally.
    int DoModal();

    // Set before every opening.
    CLumoraDlg* m_pParent = nullptr;

private:
    void OnInitDialog();
    void OnSet();
    void OnRead();
};
