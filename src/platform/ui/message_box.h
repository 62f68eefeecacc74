#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace lumora {

// The texts every message box takes from the program, set once at start-up in the
// user's language: the title of a box without a caption of its own (the application's
// name, the main window's title) and the OK button's text.
void SetMessageBoxTexts(const QString& applicationName, const QString& okText);

// Shows text in a modal message box owned by owner, with an OK button only and no
// icon, titled with caption or else the application's name and wide enough to show
// its whole title; returns when it is closed (QMessageBox::Ok). When the owner is
// destroyed before or while the box shows, the box goes with it and the call returns
// as if OK had been pressed.
//
// Callable from any thread. A worker's box is shown on the user-interface thread
// while the worker waits, so the worker must hold nothing that thread may wait for
// (the device link's exchange lock above all), and that thread must not wait for the
// worker while its box may be open.
int ShowMessageBox(QWidget* owner, const QString& text, const QString& caption = {});

// What Enter answers in a question: nothing, or no (the safe answer).
enum class QuestionDefault { None, No };

// Asks text in a modal message box owned by owner, titled with the application's
// name, with two buttons, yesText and noText; by default neither is the default
// button, so that Enter alone answers nothing, or noText is. True only when yesText
// is clicked (Escape and the close box answer no). On the user-interface thread only.
// While a test's hook is set, the hook gets the text and the hook's answer is given.
bool AskMessageBox(QWidget* owner, const QString& text, const QString& yesText,
                   const QString& noText, QuestionDefault defaultAnswer = QuestionDefault::None);

// Replaces every message box (tests): while set, the hook is called on the
// user-interface thread with the text and title instead, the box counts as closed at
// once and every question is answered yes when questionsAnswerYes, no otherwise. An
// empty hook restores the real boxes.
using MessageBoxHook = std::function<void(const QString& text, const QString& title)>;
void SetMessageBoxHook(MessageBoxHook hook, bool questionsAnswerYes = false);

}  // namespace lumora
