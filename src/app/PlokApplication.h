#pragma once

// Builds the application (window, delegate, launch gate, incoming URLs) and runs it.
namespace PlokApplication {

// Process-wide setup shared by the app and the tests: names, fonts.
void configure();
// Loads Qt's Chinese texts; false when they are not installed.
bool installTranslations();
int run(int argc, char **argv);

}  // namespace PlokApplication
