// A prescription pasted or dropped into the calculator window as text, and the advice copied to
// the clipboard: Ctrl+V, the context menus' paste, drops of text and of text files, and
// "Advies kopiëren". The clipboard is the platform's own (offscreen: the program's).
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>

#include "ui/Pictures.h"
#include "ui/Typefaces.h"
#include "ui/MessageBoxes.h"
#include "ui/UMain.h"
#include "WidgetTestSupport.h"

using namespace testing_support;

namespace {

const QString kLink =
    "od.sph=2.00&od.cyl=0&od.ax=180&od.add=2.50&os.sph=-1.00&os.cyl=0&os.ax=180&os.add=2.50&depth=10";
const QString kLensData = "SPH=+2.00;-1.00\r\nCYL=0.00;0.00\r\nAX=180;180\r\nADD=2.50;2.50\r\n";
const int kLongest = 16384;

const QStringList kStartFields = {"0", "0", "180", "0", "0", "0", "180", "0", "10"};
const QStringList kLinkFields = {"2,00", "0", "180", "2,50", "-1,00", "0", "180", "2,50", "10"};
const QStringList kLensDataFields = {"+2,00", "0,00", "180", "2,50", "-1,00", "0,00", "180", "2,50", "10"};
const QStringList kStartResult = {"0", "base up", "0", "base up",
                                  "Onder 1.5 prisma dioptrie gewoonlijk geen slab-off nodig"};
const QStringList kWorkedResult = {"0,0", "base up", "3,0", "base up", "Geen commentaar"};

const QString kNoPrescription =
    "De tekst is geen brilrecept. Plak de tekst van een link met het brilrecept (od.sph=...) of de regels "
    "lensgegevens (SPH=, CYL=, AX= en ADD=). Er is niets ingevuld of berekend.";
const QString kAxisMissing =
    "De lensgegevens zijn niet compleet: \"AX\" ontbreekt voor het rechter of het linker oog. Er is niets "
    "ingevuld of berekend.";
const QString kTooLong =
    "De tekst is te lang (meer dan 16384 tekens) en is niet gelezen. Er is niets ingevuld of berekend.";
const QString kInputMessage =
    "Het brilrecept bevat niet alleen maar getallen.  Merk op dat bij een computer met Nederlandse "
    "instellingen een decimale komma moet worden gebruikt (3,5), terwijl bij een Amerikaanse instelling een "
    "decimale punt moet worden gebruikt (3.5).";

/** `text` with records the window has no field for, `length` characters in all. */
QString Padded(QString text, int length) {
    while (text.size() + 10 <= length) text += "JOB=1234\r\n";
    return text + QString(length - text.size(), QLatin1Char('\n'));
}

// -1: greyed, 1: current (the start result is current).
enum { kGreyed = -1, kCurrent = 1 };

}  // namespace

class HandOverTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TFMain> window;
    QTemporaryDir folder;

    QLineEdit* Field(const QString& name) { return window->findChild<QLineEdit*>(name); }
    QStringList FieldTexts() {
        QStringList texts;
        for (const char* name : kFields) texts << Field(name)->text();
        return texts;
    }
    /** The control a user starts from: a field with its whole text selected (as Tab leaves it),
        or the first kind. */
    QWidget* FocusOn(const QString& name) {
        QWidget* control =
            name.isEmpty() ? static_cast<QWidget*>(window->findChild<QRadioButton*>("RB1")) : Field(name);
        control->setFocus();
        if (auto* field = qobject_cast<QLineEdit*>(control)) field->selectAll();
        return control;
    }
    QString FileWith(const QByteArray& bytes) {
        static int count = 0;
        const QString path = folder.filePath(QString("recept-%1.txt").arg(++count));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) return {};
        return path;
    }
    /** The text of the message box that `act` showed, answered with OK (empty: none). The
        window shows its messages while the event is handled, so the box is open and closed
        before `act` returns. */
    QString MessageOf(const std::function<void()>& act) {
        QStringList texts;
        QTimer answer;
        connect(&answer, &QTimer::timeout, [&texts] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible()) return;
            texts << box->text();
            box->button(QMessageBox::Ok)->click();
        });
        answer.start(10);
        ++PendingAnswers();  // the boxes are this test's to answer
        act();
        --PendingAnswers();
        return texts.join(" | ");
    }
    void Outcome(const QStringList& fields, const QStringList& results, int state) {
        QCOMPARE(FieldTexts(), fields);
        QCOMPARE(ResultTexts(window.get()), results);
        QCOMPARE(ResultState(window.get()), state);
    }
    /** A text dragged over `target` and dropped; false when the target refused it. */
    bool Drop(QWidget* target, const QMimeData& data) {
        const QPoint at = target->rect().center();
        const Qt::DropActions offered = Qt::CopyAction | Qt::MoveAction;
        QDragEnterEvent enter(at, offered, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &enter);
        if (!enter.isAccepted()) return false;
        QDragMoveEvent move(at, offered, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &move);
        if (!move.isAccepted()) return false;
        QDropEvent drop(QPointF(at), offered, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &drop);
        return drop.isAccepted();
    }
    /** Clicks the item of the open context menu whose text is `item`, and
        gives the menu's items; closes the menu without a click when it has no such item. */
    static QStringList ClickInMenu(QMenu* menu, const QString& item) {
        QStringList items;
        QAction* chosen = nullptr;
        for (QAction* action : menu->actions()) {
            items << action->text();
            if (action->text() == item) chosen = action;
        }
        if (chosen) QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(chosen).center());
        else menu->close();
        return items;
    }
    /** Calls `use` with the next context menu once it is open (looked for every 10 ms, up to
        30 s): a menu that opens with its own event loop is used from within it. */
    static void WhenMenuOpens(std::function<void(QMenu*)> use) {
        auto* look = new QTimer(QCoreApplication::instance());
        auto tries = std::make_shared<int>(3000);
        connect(look, &QTimer::timeout, [look, tries, use] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu && --*tries > 0) return;
            look->deleteLater();
            look->stop();
            if (menu) use(menu);
        });
        look->start(10);
    }

private slots:
    void initTestCase() {
        QVERIFY(folder.isValid());
        ui::LoadPictures();
        ui::UseFreeTypefaces();
        ui::SetApplicationTitle("PrismaKompas");
    }
    void init() {
        window = std::make_unique<TFMain>(FakeDesktop(Dutch()));
        window->show();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
    }
    void cleanup() { window.reset(); }

    // Ctrl+V with the focus on the first kind (outside every field) or in a field.
    void pasteKeys_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("field");  // empty: outside every field
        QTest::addColumn<QStringList>("fields");
        QTest::addColumn<QStringList>("results");
        QTest::addColumn<int>("state");
        QTest::addColumn<QString>("message");
        const QString lf = QString(kLensData).replace("\r\n", "\n");
        const QString unknownRecords = "JOB=4711\r\nDO=B\r\n" + kLensData + "IPD=32.00;32.00\r\n";
        const QString axisMissing = QString(kLensData).replace("AX=180;180", "AX=180");
        // clang-format off
        QTest::newRow("link text") << kLink << "" << kLinkFields << kWorkedResult << +kCurrent << "";
        QTest::newRow("link text with # and a line end") << "#" + kLink + "\n" << "" << kLinkFields << kWorkedResult << +kCurrent << "";
        QTest::newRow("lens data CR LF") << kLensData << "" << kLensDataFields << kWorkedResult << +kCurrent << "";
        QTest::newRow("lens data LF") << lf << "" << kLensDataFields << kWorkedResult << +kCurrent << "";
        QTest::newRow("lens data with unknown records") << unknownRecords << "" << kLensDataFields << kWorkedResult << +kCurrent << "";
        QTest::newRow("lens data, left axis missing") << axisMissing << "" << kStartFields << kStartResult << +kCurrent << kAxisMissing;
        QTest::newRow("empty text") << "" << "" << kStartFields << kStartResult << +kCurrent << kNoPrescription;
        QTest::newRow("no prescription") << "Beste collega,\nhierbij het recept.\n" << "" << kStartFields << kStartResult << +kCurrent << kNoPrescription;
        QTest::newRow("exactly the longest") << Padded(kLensData, kLongest) << "" << kLensDataFields << kWorkedResult << +kCurrent << "";
        QTest::newRow("one past the longest") << Padded(kLensData, kLongest + 1) << "" << kStartFields << kStartResult << +kCurrent << kTooLong;
        QTest::newRow("link text into a field") << kLink << "EAsOS" << kLinkFields << kWorkedResult << +kCurrent << "";
        QTest::newRow("lens data into a field") << kLensData << "ESOD" << kLensDataFields << kWorkedResult << +kCurrent << "";
        QTest::newRow("lens data, axis missing, into a field") << axisMissing << "Eh" << kStartFields << kStartResult << +kCurrent << kAxisMissing;
        QTest::newRow("a number into a field is ordinary") << "2,5" << "ESOD"
            << QStringList{"2,5", "0", "180", "0", "0", "0", "180", "0", "10"} << kStartResult << +kGreyed << "";
        QTest::newRow("a word into a field is ordinary") << "recept" << "Eh"
            << QStringList{"0", "0", "180", "0", "0", "0", "180", "0", "recept"} << kStartResult << +kGreyed << "";
        // clang-format on
    }
    void pasteKeys() {
        QFETCH(QString, text);
        QFETCH(QString, field);
        QFETCH(QStringList, fields);
        QFETCH(QStringList, results);
        QFETCH(int, state);
        QFETCH(QString, message);
        QGuiApplication::clipboard()->setText(text);
        QWidget* control = FocusOn(field);
        QCOMPARE(MessageOf([control] { QTest::keyClick(control, Qt::Key_V, Qt::ControlModifier); }), message);
        Outcome(fields, results, state);
    }

    // A field's own context menu: its paste passes a prescription on; other text it pastes.
    void fieldMenuPaste_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("fields");
        QTest::addColumn<int>("state");
        QTest::newRow("lens data") << kLensData << kLensDataFields << +kCurrent;
        QTest::newRow("a number is ordinary")
            << "-1,25" << QStringList{"0", "0", "180", "0", "-1,25", "0", "180", "0", "10"} << +kGreyed;
    }
    void fieldMenuPaste() {
        QFETCH(QString, text);
        QFETCH(QStringList, fields);
        QFETCH(int, state);
        QGuiApplication::clipboard()->setText(text);
        QLineEdit* field = Field("ESOS");
        FocusOn("ESOS");
        QContextMenuEvent menuKey(QContextMenuEvent::Keyboard, field->rect().center(),
                                  field->mapToGlobal(field->rect().center()));
        QApplication::sendEvent(field, &menuKey);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QVERIFY(menu);
        // Qt's own item (in English: the test loads no translation of Qt's texts).
        const QStringList items = ClickInMenu(menu, "&Paste");
        QVERIFY2(!menu->isVisible(), qPrintable(items.join(", ")));
        QCOMPARE(FieldTexts(), fields);
        QCOMPARE(ResultState(window.get()), state);
    }

    // Outside the fields the window's context menu offers "Plakken" (a touch screen has no Ctrl+V).
    void windowMenuPastes() {
        QGuiApplication::clipboard()->setText(kLink);
        QStringList items;
        WhenMenuOpens([&items](QMenu* menu) { items = ClickInMenu(menu, "&Plakken"); });
        QWidget* caption = window->findChild<QLabel*>("LSlabOD");
        QContextMenuEvent click(QContextMenuEvent::Mouse, caption->rect().center(),
                                caption->mapToGlobal(caption->rect().center()));
        QApplication::sendEvent(caption, &click);
        QCOMPARE(items, QStringList({"&Plakken"}));
        Outcome(kLinkFields, kWorkedResult, kCurrent);
    }

    // Drops: a file or any text outside the fields, a file or a whole prescription on a field;
    // ordinary text dropped on a field is the field's own.
    void drop_data() {
        QTest::addColumn<QString>("target");  // a field, or the window
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QStringList>("fields");
        QTest::addColumn<QStringList>("results");
        QTest::addColumn<QString>("message");
        const QByteArray lensData = kLensData.toUtf8();
        const QByteArray none;
        // clang-format off
        QTest::newRow("text file on the window") << "" << lensData << "" << true << kLensDataFields << kWorkedResult << "";
        QTest::newRow("text file on a field") << "ECOD" << lensData << "" << true << kLensDataFields << kWorkedResult << "";
        QTest::newRow("file exactly the longest") << "" << Padded(kLensData, kLongest).toUtf8() << "" << true << kLensDataFields << kWorkedResult << "";
        QTest::newRow("file one past the longest") << "" << Padded(kLensData, kLongest + 1).toUtf8() << "" << true << kStartFields << kStartResult << kTooLong;
        QTest::newRow("file far past the longest") << "" << Padded(kLensData, 40 * kLongest).toUtf8() << "" << true << kStartFields << kStartResult << kTooLong;
        QTest::newRow("file of a letter") << "" << QByteArray("Beste collega,\r\n") << "" << true << kStartFields << kStartResult << kNoPrescription;
        QTest::newRow("link text on the window") << "" << none << kLink << true << kLinkFields << kWorkedResult << "";
        QTest::newRow("lens data text on a field") << "Eh" << none << kLensData << true << kLensDataFields << kWorkedResult << "";
        QTest::newRow("ordinary text on the window") << "" << none << "2,5" << true << kStartFields << kStartResult << kNoPrescription;
        // clang-format on
    }
    void drop() {
        QFETCH(QString, target);
        QFETCH(QByteArray, file);
        QFETCH(QString, text);
        QFETCH(bool, accepted);
        QFETCH(QStringList, fields);
        QFETCH(QStringList, results);
        QFETCH(QString, message);
        QMimeData data;
        if (!file.isNull()) {
            const QString path = FileWith(file);
            QVERIFY(!path.isEmpty());
            data.setUrls({QUrl::fromLocalFile(path)});
            data.setText(path);  // as a file manager offers it too
        } else {
            data.setText(text);
        }
        QWidget* over = target.isEmpty() ? static_cast<QWidget*>(window.get()) : Field(target);
        bool dropped = false;
        QCOMPARE(MessageOf([&] { dropped = Drop(over, data); }), message);
        QCOMPARE(dropped, accepted);
        Outcome(fields, results, kCurrent);
    }

    void ordinaryTextDroppedOnAFieldIsTheFieldsOwn() {
        QLineEdit* field = Field("EAOD");
        field->clear();
        QMimeData data;
        data.setText("2,5");
        bool dropped = false;
        QCOMPARE(MessageOf([&] { dropped = Drop(field, data); }), QString());
        QVERIFY(dropped);
        QCOMPARE(FieldTexts(), QStringList({"0", "0", "180", "2,5", "0", "0", "180", "0", "10"}));
        QCOMPARE(ResultState(window.get()), kGreyed);
    }

    void dropWithoutTextOrFileIsRefused() {
        QMimeData data;
        data.setImageData(QImage(4, 4, QImage::Format_RGB32));
        QCOMPARE(MessageOf([&] { QVERIFY(!Drop(window.get(), data)); }), QString());
        Outcome(kStartFields, kStartResult, kCurrent);
    }

    // "Advies kopiëren" (Ctrl+Shift+C, also from a field): the worked example typed, its greyed
    // result calculated first, the advice on the clipboard whole; nothing copied when the fields
    // do not calculate.
    void copyAdvice_data() {
        QTest::addColumn<QString>("depth");
        QTest::addColumn<QString>("how");  // the menu item, or the keys in a field
        QTest::addColumn<QString>("clipboard");
        QTest::addColumn<QString>("message");
        const QString advice =
            "PrismaKompas: slab-off advies\n"
            "OD: Sferische sterkte 2,00 D, Cylinder sterkte 0 D, As 180 graden, Additie 2,50 D\n"
            "OS: Sferische sterkte -1,00 D, Cylinder sterkte 0 D, As 180 graden, Additie 2,50 D\n"
            "Afstand leeshoogte - optisch centrum: %1 mm\n"
            "Soort slab-off: Standaard slab-off\n"
            "Slab-off OD: 0,0 \u0394 base up\n"
            "Slab-off OS: %2 \u0394 base up\n"
            "Commentaar: Geen commentaar\n";
        const QString untouched = "nog niets gekopieerd";
        // clang-format off
        QTest::newRow("menu") << "10" << "AdviesKopieren1" << advice.arg("10", "3,0") << "";
        QTest::newRow("keys in a field") << "12" << "EAOS" << advice.arg("12", "3,6") << "";
        QTest::newRow("keys on a kind") << "10" << "RB1" << advice.arg("10", "3,0") << "";
        QTest::newRow("point with Dutch settings: nothing copied") << "1.5" << "AdviesKopieren1" << untouched << kInputMessage;
        QTest::newRow("empty depth, keys: nothing copied") << "" << "Eh" << untouched << kInputMessage;
        // clang-format on
    }
    void copyAdvice() {
        QFETCH(QString, depth);
        QFETCH(QString, how);
        QFETCH(QString, clipboard);
        QFETCH(QString, message);
        QGuiApplication::clipboard()->setText("nog niets gekopieerd");
        const QStringList typed = {"2,00", "0", "180", "2,50", "-1,00", "0", "180", "2,50", depth};
        for (int i = 0; i < typed.size(); ++i) Field(kFields[static_cast<std::size_t>(i)])->setText(typed[i]);
        QCOMPARE(ResultState(window.get()), kGreyed);
        QAction* item = window->findChild<QAction*>("AdviesKopieren1");
        QWidget* control = window->findChild<QWidget*>(how);
        QCOMPARE(MessageOf([&] {
                     if (item->objectName() == how) item->trigger();
                     else {
                         control->setFocus();
                         QTest::keyClick(control, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
                     }
                 }),
                 message);
        QCOMPARE(QGuiApplication::clipboard()->text(), clipboard);
        QCOMPARE(ResultState(window.get()), message.isEmpty() ? kCurrent : kGreyed);
    }
};

QTEST_MAIN(HandOverTest)
#include "HandOverTest.moc"
