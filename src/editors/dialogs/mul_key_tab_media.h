#pragma once

#include "editors/dialogs/assignment_page.h"

class QListWidget;

// The media page of the assignment window (template 145): the sixteen media
// functions as icons with their names; OK gives the chosen one to the selected
// key. Nothing of it is kept in app.ini.
class CMulKeyTab_1 : public lumora::AssignmentPage {
    Q_OBJECT

public:
    CMulKeyTab_1(lumora::AssignmentHost& host, QWidget& tabControl);

    // The host selects the key's function again in it when it opens.
    QListWidget& list() const { return *m_list; }

protected:
    void OnOK() override;

private:
    void OnInitDialog();

    QListWidget* m_list;
};
