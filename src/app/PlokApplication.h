#pragma once

class AppDelegate;
class AppWindow;
class IncomingUrls;

// Builds the application (window, delegate, launch gate, incoming URLs) and runs it.
namespace PlokApplication {

// Process-wide setup shared by the app and the tests: names, fonts.
void configure();
// Qt's own texts and formats (its dialogs, file sizes, dates and type names, network
// errors) in the app's language, Chinese (China), in two steps.
// Before the QApplication is built: Qt's reading of the system locale is Chinese
// (China). The environment, the C library and child processes are left as they are.
void prepareSystemLocale();
// Afterwards: the default locale Chinese (China) and Qt's Chinese translations. False
// when the translations are not installed or the system locale was read before
// prepareSystemLocale().
bool installLocale();
// What later starts hand to the running app: a link opens on its window, and the
// window (a start without a link too) comes forward.
void serveLaterStarts(IncomingUrls &incoming, AppWindow &window, AppDelegate &delegate);
int run(int argc, char **argv);

}  // namespace PlokApplication
