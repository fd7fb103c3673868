// The information window and the menu commands, with the desktop's answers substituted.
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QtTest>
#include <utility>

#include "ui/Pictures.h"
#include "ui/Typefaces.h"
#include "app/Startup.h"
#include "ui/UAbout.h"
#include "ui/UMain.h"
#include "Version.h"
#include "WidgetTestSupport.h"

using namespace testing_support;

namespace {

// The maker's data as the windows show them, spelled out.
const QString kEmail = "info@brennomar.example";
const QString kWebsite = "http://www.brennomar.example/";
const QString kPdfReaderHost = "get.adobe.com";

struct TOpened {
    QString target, type;
};

}  // namespace

class AboutAndMenuTest : public QObject {
    Q_OBJECT

    QList<TOpened> opened;
    bool openSucceeds = true;
    bool answerLater = false;  // a desktop whose helper hangs: the answers wait in `unanswered`
    QList<std::function<void(bool)>> unanswered;
    QStringList existingFiles;
    QRect workArea;  // the desktop's work area, as asked for at each showing

    platform::TDesktop Desktop() {
        platform::TDesktop d = FakeDesktop();
        d.WorkArea = [this] { return workArea; };
        d.Open = [this](const QString& target, const QString& type, const std::function<void(bool)>& done) {
            opened.append({target, type});
            if (answerLater) unanswered.append(done);
            else done(openSucceeds);
        };
        d.FileExists = [this](const QString& path) { return existingFiles.contains(path); };
        return d;
    }
    QAction* Action(const char* name) { return FMain->findChild<QAction*>(name); }

    /** Chooses a menu item of the calculator window, or clicks a link of the information window. */
    void Use(const QString& how) {
        if (auto* label = FAbout->findChild<QLabel*>(how)) {
            FAbout->show();
            QTest::mouseClick(label, Qt::LeftButton);
        } else {
            Action(how.toLatin1())->trigger();
        }
    }

    /** The desktop's late answer to the request made `index`-th. */
    void Answer(int index, bool succeeded) {
        const auto done = std::exchange(unanswered[index], nullptr);
        if (done) done(succeeded);
    }

private slots:
    void initTestCase() {
        ui::LoadPictures();
        ui::UseFreeTypefaces();
    }
    void init() {
        opened.clear();
        openSucceeds = true;
        existingFiles.clear();
        workArea = QRect(0, 0, 1024, 738);
        FMain = new TFMain(Desktop());
        FAbout = new TFAbout(Desktop());
        app::ConnectWindows(*FMain, *FAbout);
        FMain->show();
        QVERIFY(QTest::qWaitForWindowExposed(FMain));
    }
    void cleanup() {
        // A request the test left unanswered is answered, as the desktop does at its deadline.
        answerLater = false;
        for (int i = 0; i < unanswered.size(); ++i) Answer(i, true);
        unanswered.clear();
        app::ShutDown();
    }

    void aboutCentresOverTheCalculator_data() {
        QTest::addColumn<QPoint>("mainAt");
        QTest::addColumn<bool>("keptOnScreen");
        QTest::newRow("top left") << QPoint(0, 0) << false;
        QTest::newRow("middle") << QPoint(280, 120) << false;
        QTest::newRow("moved right and down") << QPoint(600, 400) << false;
        // Centred it would start left of and above the screen: the first showing puts it at 0, 0.
        QTest::newRow("partly off screen") << QPoint(-200, -300) << true;
    }
    void aboutCentresOverTheCalculator() {
        QFETCH(QPoint, mainAt);
        QFETCH(bool, keptOnScreen);
        FMain->move(mainAt);
        const QRect main = FMain->frameGeometry();
        Action("Brennomarbv1")->trigger();
        QVERIFY(FAbout->isVisible());
        if (keptOnScreen) QCOMPARE(FAbout->frameGeometry().topLeft(), QPoint(0, 0));
        else
            QVERIFY2(EqualMargins(FAbout->frameGeometry(), main),
                     qPrintable(Describe(FAbout->frameGeometry(), main)));

        // "OK" hides it; the next showing centres again, without keeping it on the screen.
        QTest::mouseClick(FAbout->findChild<QPushButton*>("Button1"), Qt::LeftButton);
        QVERIFY(!FAbout->isVisible());
        Action("Brennomarbv1")->trigger();
        QVERIFY2(EqualMargins(FAbout->frameGeometry(), main),
                 qPrintable(Describe(FAbout->frameGeometry(), main)));
    }

    // The first showing raises a window centred above or left of the work area to its edge, a
    // panel's edge included; on the other sides it stays centred, even where it reaches under a
    // panel. Centred, the information window's frame starts 50 pixels right of the calculator
    // window's frame and 88 below it (offscreen frames of 2 pixels included).
    void aboutKeptInsideTheWorkArea_data() {
        QTest::addColumn<QRect>("work");
        QTest::addColumn<QPoint>("mainAt");
        QTest::addColumn<QPoint>("expected");
        const QRect left(60, 0, 964, 768), top(0, 30, 1024, 738), right(0, 0, 964, 768),
            bottom(0, 0, 1024, 700);
        QTest::newRow("panel on the left, centred left of it") << left << QPoint(0, 200) << QPoint(60, 288);
        QTest::newRow("panel on the left, centred a pixel left of it")
            << left << QPoint(9, 200) << QPoint(60, 288);
        QTest::newRow("panel on the left, centred on its edge") << left << QPoint(10, 200) << QPoint(60, 288);
        QTest::newRow("panel on the left, centred a pixel right of it")
            << left << QPoint(11, 200) << QPoint(61, 288);
        QTest::newRow("panel on the left, centred left of the screen")
            << left << QPoint(-200, 200) << QPoint(60, 288);
        QTest::newRow("panel at the top, centred above it") << top << QPoint(100, -200) << QPoint(150, 30);
        QTest::newRow("panel at the top, centred a pixel above it")
            << top << QPoint(100, -59) << QPoint(150, 30);
        QTest::newRow("panel at the top, centred on its edge") << top << QPoint(100, -58) << QPoint(150, 30);
        QTest::newRow("panel at the top, centred a pixel below it")
            << top << QPoint(100, -57) << QPoint(150, 31);
        QTest::newRow("panels at the top and left, centred above the screen")
            << QRect(60, 30, 964, 738) << QPoint(-200, -300) << QPoint(60, 30);
        QTest::newRow("panel on the right, centred under it")
            << right << QPoint(700, 200) << QPoint(750, 288);
        QTest::newRow("panel at the bottom, centred under it")
            << bottom << QPoint(200, 500) << QPoint(250, 588);
    }
    void aboutKeptInsideTheWorkArea() {
        QFETCH(QRect, work);
        QFETCH(QPoint, mainAt);
        QFETCH(QPoint, expected);
        workArea = work;
        FMain->move(mainAt);
        Action("Brennomarbv1")->trigger();
        QVERIFY(FAbout->isVisible());
        QCOMPARE(FAbout->frameGeometry().topLeft(), expected);
    }

    // The offscreen platform frames its windows (2 pixels each side), as a window manager would.
    void aboutHasItsOuterSizeOnceFramed() {
        QVERIFY(!FMain->windowHandle()->frameMargins().isNull());
        Action("Brennomarbv1")->trigger();
        QVERIFY(QTest::qWaitForWindowExposed(FAbout));
        QTRY_COMPARE(FAbout->windowHandle()->frameGeometry().size(), QSize(367, 354));
        const QRect main = FMain->windowHandle()->frameGeometry();
        const QRect about = FAbout->windowHandle()->frameGeometry();
        QCOMPARE(about.topLeft(),
                 QPoint((main.width() - 367) / 2 + main.left(), (main.height() - 354) / 2 + main.top()));

        // The user's size stays between showings.
        FAbout->resize(400, 380);
        QTest::mouseClick(FAbout->findChild<QPushButton*>("Button1"), Qt::LeftButton);
        Action("Brennomarbv1")->trigger();
        QCOMPARE(FAbout->size(), QSize(400, 380));
    }

    void enterOnOkHidesTheInformationWindow() {
        Action("Brennomarbv1")->trigger();
        auto* ok = FAbout->findChild<QPushButton*>("Button1");
        ok->setFocus();
        QTest::keyClick(ok, Qt::Key_Return);
        QVERIFY(!FAbout->isVisible());
    }

    // Escape closes the information window as "OK" does, wherever the keyboard focus stands in it.
    void escapeHidesTheInformationWindow_data() {
        QTest::addColumn<QString>("focused");  // the object name of the focused control; empty: the window
        QTest::newRow("focus on OK") << "Button1";
        QTest::newRow("focus on the window itself") << "";
    }
    void escapeHidesTheInformationWindow() {
        QFETCH(QString, focused);
        Action("Brennomarbv1")->trigger();
        QVERIFY(QTest::qWaitForWindowActive(FAbout));
        QWidget* target =
            focused.isEmpty() ? static_cast<QWidget*>(FAbout) : FAbout->findChild<QWidget*>(focused);
        QVERIFY(target);
        target->setFocus();
        QTest::keyClick(target, Qt::Key_Escape);
        QVERIFY(!FAbout->isVisible());
        QVERIFY(FMain->isVisible());
        // Hidden, not destroyed: the Info command shows it again.
        Action("Brennomarbv1")->trigger();
        QVERIFY(FAbout->isVisible());
    }

    // The information window belongs to the calculator window: the window system knows it as
    // transient for it (a window manager minimises and restores it with it), and it goes when
    // the calculator window goes.
    void informationWindowBelongsToTheCalculator() {
        Action("Brennomarbv1")->trigger();
        QVERIFY(QTest::qWaitForWindowExposed(FAbout));
        QVERIFY(FAbout->isWindow());
        QCOMPARE(FAbout->windowHandle()->transientParent(), FMain->windowHandle());
        QVERIFY(FAbout->windowFlags() & Qt::WindowStaysOnTopHint);
        // (Minimising with a window manager: the end-to-end test test_information_window.py.)
        QPointer<TFAbout> about = FAbout;
        delete FMain;
        FMain = nullptr;
        QVERIFY(about.isNull());
        FAbout = nullptr;
    }

    void aboutAlreadyShownOnlyComesToTheFront() {
        Action("Brennomarbv1")->trigger();
        FAbout->move(10, 20);
        Action("Brennomarbv1")->trigger();
        QCOMPARE(FAbout->frameGeometry().topLeft(), QPoint(10, 20));
        QVERIFY(FAbout->isVisible());
    }

    void aboutWindowContents() {
        QCOMPARE(FAbout->windowTitle(), QString("Info PrismaKompas"));
        // Every text of the window, whole.
        const QList<std::pair<const char*, QString>> labels = {{"Label3", "PrismaKompas"},
                                                               {"Label4", "Versie:"},
                                                               {"LVersionNr", QStringLiteral(PK_VERSION)},
                                                               {"LCopyright", "\u00A9 2024 Brennomar bv"},
                                                               {"Label5", "Brennomar bv"},
                                                               {"Label1", "Voorbeeldstraat 1"},
                                                               {"Label6", "1234 AB  Voorbeeldstad"},
                                                               {"Label7", "Tel. 000-0000000"},
                                                               {"Label8", "Fax. 000-0000001"},
                                                               {"Label9", "E-mail:"},
                                                               {"Label10", kEmail},
                                                               {"LWebpage", kWebsite}};
        for (const auto& [name, text] : labels) {
            const auto* label = FAbout->findChild<QLabel*>(name);
            QVERIFY2(label, name);
            QCOMPARE(label->text(), text);
        }
        QCOMPARE(FAbout->findChild<QPushButton*>("Button1")->text(), QString("OK"));
        QVERIFY(FAbout->windowFlags() & Qt::WindowStaysOnTopHint);
        QCOMPARE(FAbout->size(), QSize(367, 354));
    }

    void menuStructure() {
        auto* bar = FMain->findChild<QMenuBar*>("MainMenu1");
        QVERIFY(bar);
        QStringList seen;
        for (QAction* top : bar->actions()) {
            seen << top->text();
            for (QAction* item : top->menu()->actions())
                if (item->isVisible()) seen << "  " + (item->isSeparator() ? QString("-") : item->text());
            // One item has a key of its own: copying the advice.
            for (QAction* item : top->menu()->actions())
                QCOMPARE(item->shortcut(), item->objectName() == "AdviesKopieren1"
                                               ? QKeySequence("Ctrl+Shift+C")
                                               : QKeySequence());
        }
        QCOMPARE(seen,
                 QStringList({"&Programma", "  &Print", "  Advies &kopi\u00EBren", "  -", "  &Afsluiten",
                              "&Documentatie", "  &Slab-off", "  &Richtlijnen onderzoek Slab-off", "  -",
                              "  &Aniseikonie", "&Info", "  &PrismaKompas", "  -",
                              "  &Bezoek web-site Brennomar", "  &E-mail Brennomar"}));
        QVERIFY(!Action("Prijslijstslaboff1")->isVisible());
    }

    void documents_data() {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("file");
        QTest::newRow("slab-off") << "Slaboff1"
                                  << "slab_off.pdf";
        QTest::newRow("guidelines") << "RichtlijnenonderzoekSlaboff1"
                                    << "Richtlijnen onderzoek Slab off.pdf";
        QTest::newRow("aniseikonia") << "Aniseikonia1"
                                     << "aniseikonie.pdf";
        QTest::newRow("price list") << "Prijslijstslaboff1"
                                    << "prijslijst_slab_off.pdf";
    }
    void documents() {
        QFETCH(QString, action);
        QFETCH(QString, file);
        const QString path = "/opt/prismakompas/" + file;

        // Missing: the message ends with the folder and its separator; nothing is opened.
        TSeenBox missing;
        AnswerNextBox(missing);
        Action(action.toLatin1())->trigger();
        QCOMPARE(missing.title, QString("Information"));
        QCOMPARE(missing.text,
                 "Kan het bestand \"" + file + "\" niet vinden in de folder /opt/prismakompas/");
        QVERIFY(opened.isEmpty());

        // Present, opened by the PDF viewer: the whole path as one target.
        existingFiles << path;
        Action(action.toLatin1())->trigger();
        QCOMPARE(opened.size(), 1);
        QCOMPARE(opened[0].target, path);
        QCOMPARE(opened[0].type, QString("application/pdf"));

        // Present, no viewer.
        openSucceeds = false;
        TSeenBox noViewer;
        AnswerNextBox(noViewer);
        Action(action.toLatin1())->trigger();
        QCOMPARE(noViewer.text,
                 "De file \"" + file +
                     "\" kon niet geopend worden. Mischien heeft U niet de "
                     "Acrobat Reader op Uw computer. Deze is gratis te downloaden van de web-site " +
                     kPdfReaderHost);
    }

    void links_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("failure");
        const QString web = "De web-site kan niet geopend worden.";
        const QString mail = "Het mail-programma kon niet geopend worden.";
        QTest::newRow("menu web-site") << "WebsiteBrennomarBV1" << kWebsite << "x-scheme-handler/http" << web;
        QTest::newRow("menu e-mail") << "EmailBrennomar1"
                                     << "mailto:" + kEmail << "x-scheme-handler/mailto" << mail;
        QTest::newRow("info web-site") << "LWebpage" << kWebsite << "x-scheme-handler/http" << web;
        QTest::newRow("info e-mail") << "Label10"
                                     << "mailto:" + kEmail << "x-scheme-handler/mailto" << mail;
    }
    void links() {
        QFETCH(QString, how);
        QFETCH(QString, target);
        QFETCH(QString, type);
        QFETCH(QString, failure);
        const auto act = [&] {
            if (auto* label = FAbout->findChild<QLabel*>(how)) {
                FAbout->show();
                QTest::mouseClick(label, Qt::LeftButton);
            } else {
                Action(how.toLatin1())->trigger();
            }
        };
        act();
        QCOMPARE(opened.size(), 1);
        QCOMPARE(opened[0].target, target);
        QCOMPARE(opened[0].type, type);
        openSucceeds = false;
        TSeenBox box;
        AnswerNextBox(box);
        act();
        QCOMPARE(box.text, failure);
        QCOMPARE(box.icon, QMessageBox::Information);
    }

    // While the desktop's helper has not answered, another click on the same document or link
    // starts nothing: one request, and later one message, however often the user clicks.
    void repeatedClickWhileTheDesktopHangs_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("target");
        QTest::newRow("document") << "Slaboff1"
                                  << "/opt/prismakompas/slab_off.pdf";
        QTest::newRow("menu web-site") << "WebsiteBrennomarBV1" << kWebsite;
        QTest::newRow("menu e-mail") << "EmailBrennomar1"
                                     << "mailto:" + kEmail;
        QTest::newRow("info web-site") << "LWebpage" << kWebsite;
        QTest::newRow("info e-mail") << "Label10"
                                     << "mailto:" + kEmail;
    }
    void repeatedClickWhileTheDesktopHangs() {
        QFETCH(QString, how);
        QFETCH(QString, target);
        existingFiles << "/opt/prismakompas/slab_off.pdf";
        answerLater = true;
        for (int click = 0; click < 3; ++click) Use(how);
        QCOMPARE(opened.size(), 1);
        QCOMPARE(opened[0].target, target);

        // The answer comes: one message; after it the next click asks the desktop again.
        TSeenBox box;
        AnswerNextBox(box);
        Answer(0, false);
        QVERIFY(box.seen);
        Use(how);
        QCOMPARE(opened.size(), 2);
        Answer(1, true);
    }

    // Each document and each link waits on its own: one that hangs holds up no other. The web-site
    // is one link, from the menu or from the information window.
    void otherDocumentsAndLinksAreNotHeldUp() {
        existingFiles << "/opt/prismakompas/slab_off.pdf"
                      << "/opt/prismakompas/aniseikonie.pdf";
        answerLater = true;
        Use("Slaboff1");
        Use("Aniseikonia1");
        Use("WebsiteBrennomarBV1");
        Use("LWebpage");
        Use("Label10");
        QStringList targets;
        for (const TOpened& o : std::as_const(opened)) targets << o.target;
        QCOMPARE(targets, QStringList({"/opt/prismakompas/slab_off.pdf", "/opt/prismakompas/aniseikonie.pdf",
                                       kWebsite, "mailto:" + kEmail}));
    }

    void afsluitenEndsTheProgram() {
        Action("Brennomarbv1")->trigger();  // an open information window does not keep it alive
        QTimer::singleShot(50, [] { FMain->findChild<QAction*>("Afsluiten1")->trigger(); });
        QTimer::singleShot(60000, [] { QCoreApplication::exit(7); });  // only so that a hang ends
        QCOMPARE(QApplication::exec(), 0);
        QVERIFY(!FMain->isVisible());
    }
};

QTEST_MAIN(AboutAndMenuTest)
#include "AboutAndMenuTest.moc"
