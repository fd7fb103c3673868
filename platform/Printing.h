#pragma once
// Printing an image of a window: one job of one page per copy.

#include <QString>
#include <functional>
#include <memory>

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

/** Prints a window in as many copies as the user asks in the print dialog. Each copy is a job
    of its own, so the printer driver is asked for one copy each time. The printer is made on
    first use and kept: the dialog shows 1 the first time and afterwards the count chosen last,
    also after a cancel. */
class TWindowPrinter {
public:
    explicit TWindowPrinter(TPrinting printing);
    ~TWindowPrinter();

    /** Asks for the copies (with `parent` as the dialog's owner) and prints `area` that often;
        stops at the first job that fails. Returns the message for the general error report
        (no default printer, a failed job), empty when printed or cancelled. */
    QString Print(QWidget* area, QWidget* parent);

private:
    TPrinting printing;
    std::unique_ptr<QPrinter> printer;
};

}  // namespace platform
