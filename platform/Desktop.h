#pragma once
// What the windows ask of the desktop: the clock, the work area and the regional settings. The
// program uses SystemDesktop(); a test hands in its own answers.

#include <QRect>
#include <QString>
#include <functional>

#include "NumberText.h"
#include "Printing.h"
#include "Regional.h"

namespace platform {

struct TDesktop {
    std::function<calc::TMoment()> Now;
    /** The screen less the task bar, in the desktop's coordinates. */
    std::function<QRect()> WorkArea;
    std::function<calc::TRegionalSettings()> RegionalSettings;
    /** Opens a file or address with its registered program (see Shell.h); false on failure. */
    std::function<bool(const QString& target, const QString& mimeType)> Open;
    /** The folder of the running program, ending with a separator. */
    std::function<QString()> ProgramFolder;
    std::function<bool(const QString& path)> FileExists;
    TPrinting Printing;
};

TDesktop SystemDesktop();

/** Where a window of outer size `outer` goes to stand in the middle of the work area `work`
    (halves truncated toward zero), but never with its top-left corner above or left of the work
    area: a window larger than the work area keeps its title bar and menu within reach. */
QPoint CentreInWorkArea(const QRect& work, const QSize& outer);

/** The regional settings from Qt's view of the system locale: numbers as LC_NUMERIC says,
    dates and times as LC_TIME says (LC_ALL and LANG taking part as usual). */
calc::TRegionalSettings ReadRegionalSettings();

}  // namespace platform
