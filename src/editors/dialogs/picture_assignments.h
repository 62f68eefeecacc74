#pragma once

#include <QString>

class CMulKeyLayout;

// What the assignment editors tell the keyboard picture that Config opens.

// What the key with this index carries, in words: the media function's name in the
// user's language, the shortcut row's text or the custom text row. Empty for a key
// without an assignment or with a row outside its page.
QString AssignedContent(int keyIndex);

// Readies the picture for Config: the shortcut and custom text rows as app.ini holds
// them (which the keys' names quote), the names' content from AssignedContent, and
// the assignment window for a click on a key.
void ConnectAssignmentEditors(CMulKeyLayout& picture);
