#pragma once
// Starting without a display.

namespace app {

/** While it lives (around the making of the application object), Qt's messages are held back.
    When no display can be reached, Qt would print several lines about plug-ins and abort; instead
    the user gets one line that names the display tried and says that a graphical desktop is
    needed, and the process ends with exit code 1. Otherwise the held messages are passed on as
    they came when it ends. */
class TDisplayCheck {
public:
    TDisplayCheck();
    ~TDisplayCheck();
    TDisplayCheck(const TDisplayCheck&) = delete;
    TDisplayCheck& operator=(const TDisplayCheck&) = delete;
};

}  // namespace app
