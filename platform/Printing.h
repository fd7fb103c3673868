#pragma once
// Printing an image of a window: one job of one page per copy.

#include <QString>
#include <functional>

class QPrinter;
class QWidget;

namespace platform {

struct TPrinting {
    /** Whether the system has a default printer; no printer is consulted before printing. */
    std::function<bool()> HasDefaultPrinter;
    /** Shows the print dialog for `printer`; the number of copies chosen, 0 when cancelled. */
    std::function<int(QPrinter& printer, QWidget* parent)> AskCopies;
    /** Called before each job; a test uses it to send each job to a file of its own. */
    std::function<void(QPrinter& printer, int job)> BeforeJob;
};

TPrinting SystemPrinting();

/** Prints `area` once: one job of one page, with an empty document name, drawn at the page's
    top-left corner and scaled from 96 pixels per inch to the printer's resolution. Returns an
    error message, empty on success. */
QString PrintOnce(QPrinter& printer, QWidget* area);

}  // namespace platform
