/*
 * Marks a label with a dynamic property so that a factory installed into Qt's accessibility gives
 * it an interface with the status bar role, reporting the label's text property as both name and
 * value. AnnounceStatusChange then sends a change event for each of the two.
 */
#include "platform/ui/status_line.h"

#include <QAccessibleWidget>
#include <QVariant>
#include <QWidget>

#include "platform/ui/accessible_factory.h"

namespace lumora {
namespace {

constexpr char kStatusLineProperty[] = "statusLine";

class StatusLineAccessible final : public QAccessibleWidget {
public:
    explicit StatusLineAccessible(QWidget* line)
        : QAccessibleWidget(line, QAccessible::StatusBar) {}

    QString text(QAccessible::Text type) const override {
        if (type == QAccessible::Name || type == QAccessible::Value) {
            // Read through the generic "text" property, so any widget that has one, such as a
            // QLabel, works.
            return widget()->property("text").toString();
        }
        return QAccessibleWidget::text(type);
    }
};

QAccessibleInterface* StatusLineFactory(const QString&, QObject* object) {
    auto* line = qobject_cast<QWidget*>(object);
    // An object without the property gets null, leaving it to the other factories and Qt's default
    // interfaces.
    return line != nullptr && line->property(kStatusLineProperty).toBool()
               ? new StatusLineAccessible(line)
               : nullptr;
}

}  // namespace

void MakeStatusLine(QWidget& line) {
    InstallAccessibleFactory(StatusLineFactory);
    line.setProperty(kStatusLineProperty, true);
    // An interface made before the line was marked gives way to the status bar.
    DropForeignInterface<StatusLineAccessible>(line);
}

void AnnounceStatusChange(QWidget& line) {
    // The interface reports the text under both name and value, so both change together and each
    // gets its event.
    QAccessibleEvent named(&line, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&named);
    QAccessibleValueChangeEvent valued(&line, line.property("text"));
    QAccessible::updateAccessibility(&valued);
}

}  // namespace lumora
