/*
 * Runs the assignment window modally on the stack until it closes.
 */
#include "editors/dialogs/tab_host_runner.h"

#include "editors/dialogs/mul_key_tab.h"

void RunAssignmentTabHost(CMulKeyLayout& picture, const QString& caption) {
    CMulKeyTab host(picture, caption);
    host.exec();
}
