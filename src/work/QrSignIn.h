#pragma once

#include <QString>

#include <functional>

class Screen;

// Signing in for a working day by the job's QR code, the same from an application
// list and from an application's detail. The code's text is the job code, "&" and
// the working date; the first two parts are sent.
namespace QrSignIn {

// From `screen`: refuses a day other than today; otherwise presents the scanner and,
// once it has been dismissed, checks the text it read against the expected job code
// and sends the sign-in. When the service confirms, `confirmed` runs (tied to the
// screen's lifetime) after the success display.
void start(Screen *screen, const QString &day, const QString &expectedJobCode, std::function<void()> confirmed);

}  // namespace QrSignIn
