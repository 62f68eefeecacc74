#include "panel/panel_accessibility.h"

#include <QAccessibleWidget>
#include <QSlider>

#include <algorithm>
#include <cmath>

#include "panel/lock_limit.h"
#include "panel/lumora_dlg.h"
#include "panel/number_text.h"
#include "platform/ui/accessible_factory.h"
#include "resources/catalogue.h"
#include "resources/ids/main_panel_ids.h"
#include "resources/ids/message_ids.h"

namespace lumora {
namespace {

// A read-only value: the count on the gauge, out of the lock limit.
class GaugeAccessible final : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    GaugeAccessible(QWidget* gauge, const CLumoraDlg& panel)
        : QAccessibleWidget(gauge, QAccessible::ProgressBar), m_panel(panel) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::ValueInterface) {
            return static_cast<QAccessibleValueInterface*>(this);
        }
        return QAccessibleWidget::interface_cast(type);
    }
    // The button it is drawn on is disabled so that it takes no clicks; what it
    // shows is available all the same, and Tab passes it by.
    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.disabled = false;
        state.readOnly = true;
        state.focusable = false;
        return state;
    }
    QString text(QAccessible::Text type) const override {
        if (type == QAccessible::Value) {
            return FormatMessage(LoadString(kMessageTouchCountValue),
                                 {NumberText(Count()), NumberText(m_panel.m_lockLimit)});
        }
        return QAccessibleWidget::text(type);
    }

    QVariant currentValue() const override { return static_cast<double>(Count()); }
    void setCurrentValue(const QVariant&) override {}
    QVariant maximumValue() const override { return static_cast<double>(m_panel.m_lockLimit); }
    QVariant minimumValue() const override { return 0.0; }
    QVariant minimumStepSize() const override { return 1.0; }

private:
    float Count() const { return m_panel.link().touchCount(); }

    const CLumoraDlg& m_panel;
};

// The slider's positions in clicks: position 1 (top) is the highest limit.
class LimitSliderAccessible final : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit LimitSliderAccessible(QSlider* slider)
        : QAccessibleWidget(slider, QAccessible::Slider), m_slider(*slider) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::ValueInterface) {
            return static_cast<QAccessibleValueInterface*>(this);
        }
        return QAccessibleWidget::interface_cast(type);
    }
    QString text(QAccessible::Text type) const override {
        if (type == QAccessible::Value) {
            return NumberText(LockLimitAt(m_slider.value()));
        }
        return QAccessibleWidget::text(type);
    }

    QVariant currentValue() const override {
        return static_cast<double>(LockLimitAt(m_slider.value()));
    }
    // The position nearest to the limit asked for.
    void setCurrentValue(const QVariant& value) override {
        const double steps = std::round(value.toDouble() / kClicksPerStep);
        m_slider.setValue(std::clamp(kLimitSliderMax + 1 - static_cast<int>(steps), kLimitSliderMin,
                                     kLimitSliderMax));
    }
    QVariant maximumValue() const override {
        return static_cast<double>(LockLimitAt(kLimitSliderMin));
    }
    QVariant minimumValue() const override {
        return static_cast<double>(LockLimitAt(kLimitSliderMax));
    }
    QVariant minimumStepSize() const override { return kClicksPerStep; }

private:
    static constexpr double kClicksPerStep =
        LockLimitAt(kLimitSliderMax - 1) - LockLimitAt(kLimitSliderMax);

    QSlider& m_slider;
};

QAccessibleInterface* PanelControlAccessible(const QString&, QObject* object) {
    auto* control = qobject_cast<QWidget*>(object);
    auto* panel = control != nullptr ? qobject_cast<CLumoraDlg*>(control->parentWidget()) : nullptr;
    if (panel == nullptr) {
        return nullptr;
    }
    switch (control->property("controlId").toInt()) {
        case main_panel_ids::kGauge:
            return new GaugeAccessible(control, *panel);
        case main_panel_ids::kLimitSlider:
            if (auto* slider = qobject_cast<QSlider*>(control)) {
                return new LimitSliderAccessible(slider);
            }
            return nullptr;
        default:
            return nullptr;
    }
}

}  // namespace

void InstallPanelAccessibility() {
    InstallAccessibleFactory(PanelControlAccessible);
}

void AnnounceGaugeChange(QWidget& gauge) {
    // Without a screen reader there is nobody to tell.
    if (!QAccessible::isActive()) {
        return;
    }
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&gauge);
    QAccessibleValueInterface* value =
        accessible != nullptr ? accessible->valueInterface() : nullptr;
    if (value == nullptr) {
        return;
    }
    QAccessibleValueChangeEvent event(&gauge, value->currentValue());
    QAccessible::updateAccessibility(&event);
}

}  // namespace lumora
