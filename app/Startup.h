#pragma once
// The start-up sequence: splash, application title, the windows, then the event loop.

#include <functional>
#include <optional>
#include <string>

#include "app/CommandLine.h"
#include "platform/Desktop.h"
#include "texts/Maker.h"

class TFAbout;
class TFIntro;
class TFMain;

class QApplication;

/** The windows of the running program: the splash while it shows, then the calculator window
    and the information window (hidden until asked for). Only the start-up sequence sets them. */
extern TFIntro* FIntro;
extern TFMain* FMain;
extern TFAbout* FAbout;

namespace app {

struct TStartupOptions {
    platform::TDesktop Desktop = platform::SystemDesktop();
    int SplashMilliseconds = maker::kSplashMilliseconds;
    /** Called once the calculator window exists. */
    std::function<void(TFMain*)> AfterStartUp;
    /** A prescription to fill in once the calculator window shows, from the command line, or the
        message why the one handed over could not be read. */
    std::optional<THandedLink> Link;
};

/** Shows the splash until the time is up or a key is typed, destroys it, sets the application
    title and shows the calculator window; the information window stays hidden. Both are made
    while the splash waits, unseen, so that the calculator window follows the splash at once. */
void StartUp(const TStartupOptions& options);

/** Gives each window what it needs of the other: the information window belongs to the
    calculator window and centres over it; the calculator window's Info command shows it. */
void ConnectWindows(TFMain& main, TFAbout& about);

/** Destroys the windows that StartUp created. */
void ShutDown();

/** StartUp, then the event loop until the calculator window closes; returns the exit code. */
int Run(QApplication& application, const TStartupOptions& options);

}  // namespace app
