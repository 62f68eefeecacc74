#pragma once

class QWidget;

namespace lumora {

// Lets screen readers read the main panel's gauge as a progress bar whose value is
// the touch count and whose maximum is the lock limit, and its slider's value as the
// lock limit in clicks rather than the slider's position. Once for the program;
// every panel calls it before it builds its window.
void InstallPanelAccessibility();

// Tells screen readers that the gauge's count or its limit changed.
void AnnounceGaugeChange(QWidget& gauge);

}  // namespace lumora
