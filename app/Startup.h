#pragma once
// The start-up sequence: splash, application title, the windows, then the event loop.

#include <functional>

#include "Desktop.h"

class TFMain;

class QApplication;

namespace app {

struct TStartupOptions {
    platform::TDesktop Desktop = platform::SystemDesktop();
    int SplashMilliseconds = 2000;
    /** Called once the calculator window exists. */
    std::function<void(TFMain*)> AfterStartUp;
};

/** Shows the splash until the time is up or a key is typed, destroys it, sets the application
    title and shows the calculator window; the information window stays hidden. Both are made
    while the splash waits, unseen, so that the calculator window follows the splash at once. */
void StartUp(const TStartupOptions& options);

/** Destroys the windows that StartUp created. */
void ShutDown();

/** StartUp, then the event loop until the calculator window closes; returns the exit code. */
int Run(QApplication& application, const TStartupOptions& options);

}  // namespace app
