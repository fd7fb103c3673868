// Printing through a real CUPS queue (cups-pdf): started by tests/print/test_cups.py, whose
// fixtures make a queue of its own the default (or find that there is no default queue) before
// calling the matching test function.
#include <QDir>
#include <QFileInfo>
#include <QAction>
#include <QPrinter>
#include <QtTest>

#include "ui/Pictures.h"
#include "ui/Typefaces.h"
#include "ui/UMain.h"
#include "WidgetTestSupport.h"

using namespace testing_support;

class PrintCupsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TFMain> Window(int copies) {
        platform::TDesktop d = FakeDesktop();
        d.Printing = platform::SystemPrinting();
        // The dialog's answer, as if the user chose `copies` and pressed Print.
        d.Printing.AskCopies = [copies](QPrinter&, QWidget*) { return copies; };
        return std::make_unique<TFMain>(d);
    }

private slots:
    void initTestCase() {
        ui::LoadPictures();
        ui::UseFreeTypefaces();
        QGuiApplication::setApplicationDisplayName("PrismaKompas");
    }

    void threeCopiesAreThreeJobs() {
        const QDir out(qEnvironmentVariable("CUPS_PDF_OUT"));
        const int before = static_cast<int>(out.entryList({"*.pdf"}, QDir::Files).size());
        auto w = Window(3);
        w->show();
        w->findChild<QAction*>("Print1")->trigger();
        QTRY_COMPARE_WITH_TIMEOUT(static_cast<int>(out.entryList({"*.pdf"}, QDir::Files).size()), before + 3,
                                  60000);
    }

    void noDefaultQueue() {
        auto w = Window(1);
        TSeenBox box;
        AnswerNextBox(box);
        w->findChild<QAction*>("Print1")->trigger();
        QCOMPARE(box.title, QString("PrismaKompas"));
        QCOMPARE(box.text, QString("There is no default printer currently selected."));
    }
};

QTEST_MAIN(PrintCupsTest)
#include "PrintCupsTest.moc"
