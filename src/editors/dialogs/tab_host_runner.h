#pragma once

#include <QString>

class CMulKeyLayout;

// What the keyboard picture runs for a click on a key (its openTabHost): the
// assignment window for the selected key, modal over the picture, with the
// caption the picture made ("Current Custom Button:" and the key's legend).
// Returns when the window has closed and saved the custom text rows.
void RunAssignmentTabHost(CMulKeyLayout& picture, const QString& caption);
