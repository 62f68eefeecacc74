#pragma once

#include <QString>

namespace lumora {

class DeviceLink;

// What the user must put right before the panel can talk to the keyboard, as
// sentences in the current language that name the fix, one a line: a keyboard that
// is attached but could not be opened (by this user, above all), and a handshake text
// that app.ini does not give; and, when handshakeUnanswered, what may hold a silent
// keyboard and how it comes back. Empty when nothing is wrong. Reads app.ini.
QString SetupProblemText(const DeviceLink& link, bool handshakeUnanswered);

}  // namespace lumora
