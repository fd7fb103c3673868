// Printing the calculator window, with the print dialog's answer substituted and a PDF printer.
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include "Fonts.h"
#include "UMain.h"
#include "WidgetTestSupport.h"

using namespace testing_support;

class PrintTest : public QObject {
    Q_OBJECT

    QTemporaryDir folder;
    int asked = 0;
    int countShownInDialog = 0;
    int answer = 0;
    QStringList jobs;

    std::unique_ptr<TFMain> Window(bool hasPrinter) {
        platform::TDesktop d = FakeDesktop();
        d.Printing.HasDefaultPrinter = [hasPrinter] { return hasPrinter; };
        d.Printing.AskCopies = [this](QPrinter& printer, QWidget*) {
            ++asked;
            countShownInDialog = printer.copyCount();
            printer.setOutputFormat(QPrinter::PdfFormat);
            return answer;
        };
        d.Printing.BeforeJob = [this](QPrinter& printer, int job) {
            const QString file = folder.filePath(QStringLiteral("job-%1-%2.pdf").arg(asked).arg(job));
            printer.setOutputFileName(file);
            jobs << file;
        };
        auto w = std::make_unique<TFMain>(d);
        w->show();
        return w;
    }

    static int Pages(const QString& pdf) {
        QProcess info;
        info.start("pdfinfo", {pdf});
        info.waitForFinished(10000);
        const QString out = QString::fromUtf8(info.readAllStandardOutput());
        static const QRegularExpression pages(R"(Pages:\s+(\d+))");
        const auto m = pages.match(out);
        return m.hasMatch() ? m.captured(1).toInt() : -1;
    }

    // The drawn area of the first page, in pixels at 96 per inch.
    static QRect DrawnArea(const QString& pdf) {
        const QString png = pdf + "-page";
        QProcess::execute("pdftoppm", {"-r", "96", "-png", "-singlefile", pdf, png});
        QImage page(png + ".png");
        QRect box;
        for (int y = 0; y < page.height(); ++y)
            for (int x = 0; x < page.width(); ++x)
                if (qGray(page.pixel(x, y)) < 250) box |= QRect(x, y, 1, 1);
        return box;
    }

private slots:
    void initTestCase() {
        SkipUnlessInstalled({"pdfinfo", "pdftoppm"});
        ui::PrepareResources();
        QGuiApplication::setApplicationDisplayName("PrismaKompas");
        QVERIFY(folder.isValid());
    }
    void init() {
        asked = 0;
        jobs.clear();
    }

    void noDefaultPrinter() {
        auto w = Window(false);
        TSeenBox box;
        AnswerNextBox(box);
        w->Print1Click();
        QCOMPARE(box.title, QString("PrismaKompas"));
        QCOMPARE(box.text, QString("There is no default printer currently selected."));
        QCOMPARE(box.icon, QMessageBox::Critical);
        QCOMPARE(asked, 0);
        QVERIFY(jobs.isEmpty());
    }

    void cancelledPrintsNothing() {
        auto w = Window(true);
        answer = 0;
        w->Print1Click();
        QCOMPARE(asked, 1);
        QVERIFY(jobs.isEmpty());
    }

    void copiesAreSeparateOnePageJobs() {
        auto w = Window(true);
        answer = 3;
        w->Print1Click();
        QCOMPARE(countShownInDialog, 1);
        QCOMPARE(jobs.size(), 3);
        for (const QString& job : jobs) QCOMPARE(Pages(job), 1);

        // The client area at its size in inches, from the page's top-left corner.
        const QRect drawn = DrawnArea(jobs.first());
        QVERIFY2(drawn.left() <= 1 && drawn.top() <= 1, qPrintable(QString("%1,%2").arg(drawn.left()).arg(drawn.top())));
        QVERIFY2(qAbs(drawn.width() - 464) <= 2, qPrintable(QString::number(drawn.width())));
        QVERIFY2(qAbs(drawn.height() - 508) <= 2, qPrintable(QString::number(drawn.height())));

        // The next time the dialog offers the count chosen last.
        answer = 1;
        w->Print1Click();
        QCOMPARE(countShownInDialog, 3);
        QCOMPARE(jobs.size(), 4);
    }
};

QTEST_MAIN(PrintTest)
#include "PrintTest.moc"
