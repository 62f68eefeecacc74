#include "app/main_window.h"

#include <QAbstractButton>

#include "app/catalogue.h"
#include "platform/ui/dialog_builder.h"
#include "resources/icons.h"

namespace lumora {
namespace {

constexpr int kMainTemplate = 102;
constexpr int kExitButton = 1010;

struct ControlCaption {
    int control;
    int message;
};

constexpr ControlCaption kCaptions[] = {
    {1009, 403}, {1012, 404}, {1011, 405}, {kExitButton, 406}, {1016, 407}};

}  // namespace

std::unique_ptr<QDialog> CreateMainWindow(const AppOptions& /*options*/) {
    auto dialog = std::make_unique<QDialog>();
    BuildDialog(*dialog, kMainTemplate);
    for (const ControlCaption& caption : kCaptions) {
        if (QWidget* control = FindControl(*dialog, caption.control)) {
            control->setProperty("text", LoadString(caption.message));
        }
    }
    // Until the main panel takes over, Exit is the one working control.
    if (auto* exit = qobject_cast<QAbstractButton*>(FindControl(*dialog, kExitButton))) {
        QObject::connect(exit, &QAbstractButton::clicked, dialog.get(), &QDialog::reject);
    }
    dialog->setWindowIcon(ApplicationIcon());
    return dialog;
}

}  // namespace lumora
