#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace lumora {

// The title of a message box without a caption of its own: the application's
// name, set once at start-up (the main window's title).
void SetApplicationName(const QString& name);

// Shows text in a modal message box owned by owner, with an OK button only and
// no icon, titled with caption or else the application's name; returns when it
// is closed (QMessageBox::Ok). Callable from any thread: a worker's box is shown
// on the user-interface thread while the worker waits, so that thread must not
// be waiting for the worker meanwhile.
int ShowMessageBox(QWidget* owner, const QString& text, const QString& caption = {});

// Replaces every message box (tests): while set, the hook is called on the
// user-interface thread with the text and title instead, and the box counts as
// closed at once. An empty hook restores the real boxes.
using MessageBoxHook = std::function<void(const QString& text, const QString& title)>;
void SetMessageBoxHook(MessageBoxHook hook);

}  // namespace lumora
