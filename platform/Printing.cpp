#include "platform/Printing.h"

#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QWidget>

#include "texts/Texts.h"

namespace platform {

namespace {

bool HasDefaultPrinter() { return !QPrinterInfo::defaultPrinter().isNull(); }

// The system's print dialog without its page choices. With CUPS, Qt shows "Pages from … to" and
// "Pages" even when page ranges are turned off (CUPS could pick the pages itself), and sets them
// up again each time the dialog is shown; so they are hidden after that, together with the page
// set (odd or even pages) that shares their group. "Print all" stays chosen.
class TCopiesDialog : public QPrintDialog {
public:
    using QPrintDialog::QPrintDialog;

    void setVisible(bool visible) override {
        QPrintDialog::setVisible(visible);
        if (!visible) return;
        if (auto* pages = findChild<QWidget*>(QStringLiteral("gbPrintRange"))) pages->hide();
    }
};

int AskCopies(QPrinter& printer, QWidget* parent) {
    TCopiesDialog dialog(&printer, parent);
    // Copies and collation only: no page range, no selection, no printing to a file.
    dialog.setOption(QAbstractPrintDialog::PrintToFile, false);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    dialog.setOption(QAbstractPrintDialog::PrintCollateCopies, true);
    if (dialog.exec() != QDialog::Accepted) return 0;
    return printer.copyCount();
}

}  // namespace

TPrinting SystemPrinting() { return {HasDefaultPrinter, AskCopies, {}}; }

QString PrintOnce(QPrinter& printer, QWidget* area) {
    printer.setDocName(QString());
    printer.setFullPage(true);  // the origin is the page's corner, not the printable area's
    QPainter painter;
    if (!painter.begin(&printer)) return QString::fromUtf8(texts::kPrintingFailed);
    const double scale = printer.resolution() / 96.0;
    painter.scale(scale, scale);
    area->render(&painter, QPoint(), QRegion(), QWidget::DrawChildren | QWidget::DrawWindowBackground);
    if (!painter.end()) return QString::fromUtf8(texts::kPrintingFailed);
    return {};
}

TWindowPrinter::TWindowPrinter(TPrinting printingServices) : printing(std::move(printingServices)) {}

TWindowPrinter::~TWindowPrinter() = default;

QString TWindowPrinter::Print(QWidget* area, QWidget* parent) {
    if (!printing.HasDefaultPrinter()) return QString::fromUtf8(texts::kNoDefaultPrinter);
    if (!printer) printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    const int chosen = printing.AskCopies(*printer, parent);
    if (chosen <= 0) return {};  // cancelled: the printer keeps the count chosen last
    QString error;
    printer->setCopyCount(1);
    for (int job = 1; job <= chosen && error.isEmpty(); ++job) {
        if (printing.BeforeJob) printing.BeforeJob(*printer, job);
        error = PrintOnce(*printer, area);
    }
    printer->setCopyCount(chosen);
    return error;
}

}  // namespace platform
