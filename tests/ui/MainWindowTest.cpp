// The calculator window as a user meets it: typing, Enter, the kinds, the messages, the clock and
// where the window opens.
#include <QLineEdit>
#include <QRadioButton>
#include <QtTest>
#include <algorithm>
#include <cmath>

#include "ui/Pictures.h"
#include "ui/Typefaces.h"
#include "ui/MessageBoxes.h"
#include "ui/UMain.h"
#include "form/Fields.h"
#include "texts/Maker.h"
#include "WidgetTestSupport.h"

using namespace testing_support;

namespace {

// The input message as the window shows it (two blanks after the first full stop).
const QString kInputMessage =
    "Het brilrecept bevat niet alleen maar getallen.  Merk op dat bij een computer met Nederlandse "
    "instellingen "
    "een decimale komma moet worden gebruikt (3,5), terwijl bij een Amerikaanse instelling een decimale punt "
    "moet worden gebruikt (3.5).";

/** WCAG's relative luminance of a colour. */
double Luminance(QRgb rgb) {
    const auto linear = [](int channel) {
        const double c = channel / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(qRed(rgb)) + 0.7152 * linear(qGreen(rgb)) + 0.0722 * linear(qBlue(rgb));
}

/** How many pixels of `a` and `b` (pictures of one size) differ with a contrast of at least 3:1,
    WCAG's least contrast for a mark a user must see. */
int ClearlyDifferentPixels(const QImage& a, const QImage& b) {
    int count = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const double la = Luminance(a.pixel(x, y)), lb = Luminance(b.pixel(x, y));
            if ((std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05) >= 3.0) ++count;
        }
    return count;
}

}  // namespace

class MainWindowTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TFMain> window;

    QLineEdit* Field(const char* name) { return window->findChild<QLineEdit*>(name); }
    QLabel* Label(const char* name) { return window->findChild<QLabel*>(name); }
    QStringList Results() { return ResultTexts(window.get()); }
    int ResultState() { return testing_support::ResultState(window.get()); }
    void Fill(const QStringList& texts) {
        for (int i = 0; i < 9; ++i) Field(kFields[static_cast<std::size_t>(i)])->setText(texts[i]);
    }
    // The worked example: OD +2,00 add +2,50; OS -1,00 add +2,50; 10 mm.
    void FillWorkedExample(const QString& depth = "10") {
        Fill({"+2,00", "0", "180", "+2,50", "-1,00", "0", "180", "+2,50", depth});
    }
    void Make(form::TRegionalSettings settings = Dutch(), QRect work = QRect(0, 0, 1024, 738)) {
        window = std::make_unique<TFMain>(FakeDesktop(settings, work));
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }

private slots:
    void initTestCase() {
        ui::LoadPictures();
        ui::UseFreeTypefaces();
        ui::SetApplicationTitle("PrismaKompas");
    }
    void init() { Make(); }
    void cleanup() { window.reset(); }

    void startState() {
        QStringList texts;
        for (const char* name : kFields) texts << Field(name)->text();
        QCOMPARE(texts, QStringList({"0", "0", "180", "0", "0", "0", "180", "0", "10"}));
        QCOMPARE(Results(), QStringList({"0", "base up", "0", "base up",
                                         "Onder 1.5 prisma dioptrie gewoonlijk geen slab-off nodig"}));
        QCOMPARE(ResultState(), 1);
        QVERIFY(window->findChild<QRadioButton*>("RB1")->isChecked());
        QCOMPARE(QApplication::focusWidget(), window->findChild<QRadioButton*>("RB1"));
        QCOMPARE(window->findChild<QWidget*>("Client")->size(), QSize(464, 508));
    }

    void tabOrder() {
        QStringList order;
        QWidget* w = window->findChild<QRadioButton*>("RB1");
        for (int i = 0; i < 12; ++i) {
            order << w->objectName();
            w = w->nextInFocusChain();
            while (!(w->focusPolicy() & Qt::TabFocus) || !w->isVisible()) w = w->nextInFocusChain();
        }
        QCOMPARE(order, QStringList({"RB1", "ESOD", "ECOD", "EAsOD", "EAOD", "ESOS", "ECOS", "EAsOS", "EAOS",
                                     "Eh", "Button2", "Button1"}));
    }

    // Each row types into one field of a prescription in which every field counts: OD sphere 1,
    // cylinder 2 at 180 (all of it vertical), addition 1 (vertical power 4); OS sphere 0, cylinder 2
    // at 45 (half of it), addition 1 (vertical power 2); reading depth 10 mm: 2 prism dioptres for OS.
    // The typed value changes the result, and reading the two axes the other way round, or the
    // depth as its start value, gives another result.
    void typingGreysAndEnterRecalculates_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("results");
        const QString none = "Geen commentaar";
        const QString below = "Onder 1.5 prisma dioptrie gewoonlijk geen slab-off nodig.";
        const QString both = "Geadviseerd wordt om \"beide\" te kiezen als soort slab-off.";
        QTest::newRow("sphere OD") << "ESOD"
                                   << "3" << QStringList{"0,0", "base up", "4,0", "base up", none};
        QTest::newRow("cylinder OD") << "ECOD"
                                     << "-2" << QStringList{"2,0", "base up", "0,0", "base up", none};
        QTest::newRow("axis OD") << "EAsOD"
                                 << "90" << QStringList{"0,0", "base up", "0,0", "base up", below};
        QTest::newRow("addition OD") << "EAOD"
                                     << "0" << QStringList{"0,0", "base up", "1,0", "base up", below};
        QTest::newRow("sphere OS") << "ESOS"
                                   << "3" << QStringList{"1,0", "base up", "0,0", "base up", below};
        QTest::newRow("cylinder OS") << "ECOS"
                                     << "-2" << QStringList{"0,0", "base up", "4,0", "base up", none};
        QTest::newRow("axis OS") << "EAsOS"
                                 << "90" << QStringList{"0,0", "base up", "3,0", "base up", none};
        QTest::newRow("addition OS") << "EAOS"
                                     << "4" << QStringList{"1,0", "base up", "0,0", "base up", below};
        QTest::newRow("reading depth") << "Eh"
                                       << "40" << QStringList{"0,0", "base up", "8,0", "base up", both};
    }
    void typingGreysAndEnterRecalculates() {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QStringList, results);
        Fill({"1", "2", "180", "1", "0", "2", "45", "1", "10"});
        QTest::keyClick(Field("Eh"), Qt::Key_Return);
        QCOMPARE(Results(), QStringList({"0,0", "base up", "2,0", "base up", "Geen commentaar"}));
        QLineEdit* edit = Field(field.toLatin1().constData());
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, typed);
        QCOMPARE(ResultState(), -1);
        QTest::keyClick(edit, Qt::Key_Return);
        QCOMPARE(ResultState(), 1);
        QCOMPARE(Results(), results);
    }

    void otherKindRecalculatesSameKindDoesNothing() {
        FillWorkedExample();
        QTest::keyClick(Field("Eh"), Qt::Key_Return);
        QCOMPARE(Results(), QStringList({"0,0", "base up", "3,0", "base up", "Geen commentaar"}));
        auto* rb2 = window->findChild<QRadioButton*>("RB2");
        QTest::mouseClick(rb2, Qt::LeftButton, {}, QPoint(5, rb2->height() / 2));
        QCOMPARE(Results(), QStringList({"3,0", "base down", "0,0", "base down", "Geen commentaar"}));
        QCOMPARE(ResultState(), 1);
        // Greyed by an edit, then the selected kind again: nothing happens.
        Field("Eh")->setText("25");
        QTest::mouseClick(rb2, Qt::LeftButton, {}, QPoint(5, rb2->height() / 2));
        QCOMPARE(ResultState(), -1);
        QCOMPARE(Results(), QStringList({"3,0", "base down", "0,0", "base down", "Geen commentaar"}));
        auto* rb3 = window->findChild<QRadioButton*>("RB3");
        QTest::mouseClick(rb3, Qt::LeftButton, {}, QPoint(5, rb3->height() / 2));
        QCOMPARE(Results(), QStringList({"3,8", "base down", "3,8", "base up", "Geen commentaar"}));
        QCOMPARE(ResultState(), 1);
    }

    // A click on the radio button that is selected already: no recalculation, the result stays
    // greyed with its texts.
    void selectedKindAgainDoesNothing_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QStringList>("results");  // the worked example at 25 mm with that kind
        const QString both = "Geadviseerd wordt om \"beide\" te kiezen als soort slab-off.";
        QTest::newRow("RB1, standard") << "RB1" << QStringList{"0,0", "base up", "7,5", "base up", both};
        QTest::newRow("RB2, opposite") << "RB2" << QStringList{"7,5", "base down", "0,0", "base down", both};
        QTest::newRow("RB3, both") << "RB3"
                                   << QStringList{"3,8", "base down", "3,8", "base up", "Geen commentaar"};
    }
    void selectedKindAgainDoesNothing() {
        QFETCH(QString, button);
        QFETCH(QStringList, results);
        FillWorkedExample("25");
        auto* radio = window->findChild<QRadioButton*>(button);
        QTest::mouseClick(radio, Qt::LeftButton, {}, QPoint(5, radio->height() / 2));
        QTest::keyClick(Field("Eh"), Qt::Key_Return);
        QCOMPARE(Results(), results);
        Field("Eh")->setText("10");
        QCOMPARE(ResultState(), -1);
        QTest::mouseClick(radio, Qt::LeftButton, {}, QPoint(5, radio->height() / 2));
        QVERIFY(radio->isChecked());
        QCOMPARE(ResultState(), -1);
        QCOMPARE(Results(), results);
    }

    // After the input message, the focus goes to the first field that did not convert (in the
    // order they are converted: the spheres, the cylinders, the axes, the additions, the depth),
    // with its whole text selected, so that typing replaces it.
    void inputMessageThenFocusOnTheFieldThatFailed_data() {
        QTest::addColumn<QStringList>("typed");  // field, text, field, text ...
        QTest::addColumn<QString>("focus");
        QTest::addColumn<QString>("selected");
        QTest::newRow("the first field: letters in sphere OD") << QStringList{"ESOD", "twee"} << "ESOD"
                                                               << "twee";
        QTest::newRow("point in a comma setting") << QStringList{"ECOS", "1.5"} << "ECOS"
                                                  << "1.5";
        QTest::newRow("empty axis") << QStringList{"EAsOD", ""} << "EAsOD"
                                    << "";
        QTest::newRow("letters in the depth") << QStringList{"Eh", "tien"} << "Eh"
                                              << "tien";
        QTest::newRow("sphere OS is converted before cylinder OD")
            << QStringList{"ECOD", "a", "ESOS", "b"} << "ESOS"
            << "b";
    }
    void inputMessageThenFocusOnTheFieldThatFailed() {
        QFETCH(QStringList, typed);
        QFETCH(QString, focus);
        QFETCH(QString, selected);
        FillWorkedExample();
        for (int i = 0; i + 1 < typed.size(); i += 2)
            Field(typed[i].toLatin1().constData())->setText(typed[i + 1]);
        auto* button = window->findChild<QPushButton*>("Button1");
        button->setFocus();
        TSeenBox box;
        AnswerNextBox(box);
        QTest::mouseClick(button, Qt::LeftButton);
        QVERIFY(box.seen);
        QCOMPARE(box.text, kInputMessage);
        // The field is the window's focus; once the window is active again (here, without a
        // window manager, the test makes it so), the keyboard's.
        QLineEdit* field = Field(focus.toLatin1().constData());
        QCOMPARE(window->focusWidget(), static_cast<QWidget*>(field));
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(field));
        QCOMPARE(field->selectedText(), selected);
        QCOMPARE(field->text(), selected);
        QCOMPARE(ResultState(), -1);
    }

    void invalidTextShowsMessageThenGreys() {
        FillWorkedExample();
        QTest::keyClick(Field("Eh"), Qt::Key_Return);
        const QStringList before = Results();
        Field("ECOS")->setText("1.5");
        TSeenBox box;
        AnswerNextBox(box, [this] { return ResultState() == -1; });
        QTest::mouseClick(window->findChild<QPushButton*>("Button1"), Qt::LeftButton);
        QVERIFY(box.seen);
        QCOMPARE(box.title, QString("Information"));
        QCOMPARE(box.text, kInputMessage);
        QCOMPARE(box.icon, QMessageBox::Information);
        QCOMPARE(box.buttons, 1);
        QVERIFY2(box.extra, "the old results are greyed while the message is open");
        QCOMPARE(ResultState(), -1);
        QCOMPARE(Results(), before);
    }

    void clearRestoresStartTextsAndKeepsResultsGreyed() {
        FillWorkedExample("25");
        window->findChild<QRadioButton*>("RB3")->setChecked(true);
        const QStringList before = Results();
        QTest::mouseClick(window->findChild<QPushButton*>("Button2"), Qt::LeftButton);
        QStringList texts;
        for (const char* name : kFields) texts << Field(name)->text();
        QCOMPARE(texts, QStringList({"0", "0", "180", "0", "0", "0", "180", "0", "10"}));
        QCOMPARE(ResultState(), -1);
        QCOMPARE(Results(), before);
        QVERIFY(window->findChild<QRadioButton*>("RB3")->isChecked());
    }

    void overflowReportsAndLeavesResultsStale() {
        FillWorkedExample();
        QTest::keyClick(Field("Eh"), Qt::Key_Return);
        const QStringList before = Results();
        Field("ESOD")->setText("1E308");
        Field("ESOS")->setText("-1E308");
        TSeenBox box;
        AnswerNextBox(box);
        QTest::keyClick(Field("ESOS"), Qt::Key_Return);
        QVERIFY(box.seen);
        QCOMPARE(box.title, QString("PrismaKompas"));
        QCOMPARE(box.text, QString("Floating point overflow."));
        QCOMPARE(box.icon, QMessageBox::Critical);
        QCOMPARE(ResultState(), -1);
        QCOMPARE(Results(), before);
    }

    void separatorFollowsRegionalSettings_data() {
        QTest::addColumn<bool>("dutch");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");  // empty: refused
        QTest::newRow("comma setting, comma") << true << "3,5"
                                              << "3,5";
        QTest::newRow("comma setting, point") << true << "3.5"
                                              << "";
        QTest::newRow("point setting, point") << false << "3.5"
                                              << "3.5";
        QTest::newRow("point setting, comma") << false << "3,5"
                                              << "";
    }
    void separatorFollowsRegionalSettings() {
        QFETCH(bool, dutch);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        Make(dutch ? Dutch() : American());
        Field("ESOD")->setText(typed);
        TSeenBox box;
        if (shown.isEmpty()) AnswerNextBox(box);
        QTest::keyClick(Field("ESOD"), Qt::Key_Return);
        QCOMPARE(box.seen, shown.isEmpty());
        if (!shown.isEmpty()) QCOMPARE(Label("LSlabOS")->text(), shown);
    }

    void statusBarClock_data() {
        QTest::addColumn<bool>("dutch");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("time");
        QTest::newRow("Dutch") << true << "19-06-2024"
                               << "14:05:09";
        QTest::newRow("American") << false << "6/19/24"
                                  << "2:05:09 PM";
    }
    void statusBarClock() {
        QFETCH(bool, dutch);
        QFETCH(QString, date);
        QFETCH(QString, time);
        Make(dutch ? Dutch() : American());
        QCOMPARE(Label("StatusPanel0")->text(), QString("Brennomar BV"));
        QCOMPARE(Label("StatusPanel1")->text(), date);
        QCOMPARE(Label("StatusPanel2")->text(), time);
        QCOMPARE(Label("StatusPanel0")->width(), 225);
        QCOMPARE(Label("StatusPanel1")->width(), 125);
        QCOMPARE(Label("StatusPanel2")->width(), 114);
    }

    void clockKeepsRunningEverySecond() {
        int calls = 0;
        platform::TDesktop desktop = FakeDesktop();
        desktop.Now = [&calls] {
            ++calls;
            form::TMoment m = FixedMoment();
            m.Second = calls % 60;
            return m;
        };
        window = std::make_unique<TFMain>(desktop);
        // Six more readings take a clock of one second six seconds, one of two seconds twelve: the
        // four seconds between leave room for a loaded machine's late timers.
        const int atStart = calls;
        QTRY_VERIFY_WITH_TIMEOUT(calls >= atStart + 6, 10000);
    }

    void placement_data() {
        QTest::addColumn<QRect>("work");
        QTest::newRow("task bar at the bottom") << QRect(0, 0, 1024, 738);
        QTest::newRow("task bar at the top") << QRect(0, 30, 1024, 738);
        QTest::newRow("task bar at the left") << QRect(60, 0, 964, 768);
        QTest::newRow("task bar at the right") << QRect(0, 0, 964, 768);
        QTest::newRow("second screen") << QRect(1920, 0, 1280, 1024);
    }
    void placement() {
        QFETCH(QRect, work);
        window = std::make_unique<TFMain>(FakeDesktop(Dutch(), work));
        const QRect outer = window->frameGeometry();
        QCOMPARE(outer.width(), 464);
        QVERIFY2(EqualMargins(outer, work), qPrintable(Describe(outer, work)));
    }

    // Once shown, the offscreen platform frames the window (2 pixels each side), as a window
    // manager would: then the frame is what stands centred.
    void placedByItsFrameOnceFramed_data() {
        QTest::addColumn<QRect>("work");
        QTest::newRow("task bar at the bottom") << QRect(0, 0, 1024, 738);
        QTest::newRow("panels at the top and left") << QRect(60, 30, 964, 738);
        QTest::newRow("too low for the window") << QRect(0, 0, 640, 480);
    }
    void placedByItsFrameOnceFramed() {
        QFETCH(QRect, work);
        Make(Dutch(), work);
        const QMargins frame = window->windowHandle()->frameMargins();
        QVERIFY(!frame.isNull());
        const QSize outer = window->size().grownBy(frame);
        const QPoint expected(work.x() + std::max(0, (work.width() - outer.width()) / 2),
                              work.y() + std::max(0, (work.height() - outer.height()) / 2));
        QTRY_COMPARE(window->windowHandle()->frameGeometry().topLeft(), expected);
    }

    void placementNeverAboveOrLeftOfTheWorkArea_data() {
        QTest::addColumn<QRect>("work");
        QTest::addColumn<QPoint>("expected");
        // The window is 464 wide and taller than 480 with its menu bar.
        QTest::newRow("640x480, too low") << QRect(0, 0, 640, 480) << QPoint(88, 0);
        QTest::newRow("too low below a top panel") << QRect(0, 30, 1366, 400) << QPoint(451, 30);
        QTest::newRow("too narrow and too low") << QRect(100, 50, 400, 300) << QPoint(100, 50);
        // Beside a panel on the left: the window's width, and one and two pixels more.
        QTest::newRow("as wide as the window, panel on the left") << QRect(60, 0, 464, 300) << QPoint(60, 0);
        QTest::newRow("a pixel wider, panel on the left") << QRect(60, 0, 465, 300) << QPoint(60, 0);
        QTest::newRow("two pixels wider, panel on the left") << QRect(60, 0, 466, 300) << QPoint(61, 0);
        QTest::newRow("too narrow, panel on the right") << QRect(0, 0, 400, 300) << QPoint(0, 0);
    }
    void placementNeverAboveOrLeftOfTheWorkArea() {
        QFETCH(QRect, work);
        QFETCH(QPoint, expected);
        window = std::make_unique<TFMain>(FakeDesktop(Dutch(), work));
        const QSize outer = window->frameGeometry().size();
        QVERIFY2(outer.height() > 480, qPrintable(QString::number(outer.height())));
        QCOMPARE(window->frameGeometry().topLeft(), expected);
    }

    void keypadDecimalKeyTypesTheSeparator_data() {
        QTest::addColumn<bool>("dutch");
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("keypad");
        QTest::addColumn<QString>("typed");
        QTest::newRow("Dutch, keypad point") << true << int(Qt::Key_Period) << true << "3,5";
        QTest::newRow("Dutch, keypad comma") << true << int(Qt::Key_Comma) << true << "3,5";
        QTest::newRow("American, keypad point") << false << int(Qt::Key_Period) << true << "3.5";
        QTest::newRow("American, keypad comma") << false << int(Qt::Key_Comma) << true << "3.5";
        QTest::newRow("Dutch, main point left alone") << true << int(Qt::Key_Period) << false << "3.5";
    }
    void keypadDecimalKeyTypesTheSeparator() {
        QFETCH(bool, dutch);
        QFETCH(int, key);
        QFETCH(bool, keypad);
        QFETCH(QString, typed);
        Make(dutch ? Dutch() : American());
        for (const char* name : {"ESOD", "Eh"}) {
            QLineEdit* field = Field(name);
            field->setFocus();
            field->selectAll();
            const Qt::KeyboardModifiers modifiers = keypad ? Qt::KeypadModifier : Qt::NoModifier;
            QTest::keyClick(field, Qt::Key_3, modifiers);
            QTest::keyClick(field, Qt::Key(key), modifiers);
            QTest::keyClick(field, Qt::Key_5, modifiers);
            QCOMPARE(field->text(), typed);
        }
    }

    void enterOnAFocusedButtonPressesIt_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("key");
        QTest::newRow("Slab-off berekenen, Return") << "Button1" << int(Qt::Key_Return);
        QTest::newRow("Slab-off berekenen, keypad Enter") << "Button1" << int(Qt::Key_Enter);
        QTest::newRow("Brilrecept wissen, Return") << "Button2" << int(Qt::Key_Return);
        QTest::newRow("Brilrecept wissen, keypad Enter") << "Button2" << int(Qt::Key_Enter);
    }
    void enterOnAFocusedButtonPressesIt() {
        QFETCH(QString, button);
        QFETCH(int, key);
        FillWorkedExample();
        auto* pushButton = window->findChild<QPushButton*>(button);
        pushButton->setFocus();
        QCOMPARE(QApplication::focusWidget(), pushButton);
        QTest::keyClick(pushButton, Qt::Key(key), key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
        if (button == "Button1") {
            QCOMPARE(ResultState(), 1);
            QCOMPARE(Results(), QStringList({"0,0", "base up", "3,0", "base up", "Geen commentaar"}));
        } else {
            QCOMPARE(Field("ESOD")->text(), QString("0"));
            QCOMPARE(Field("EAOS")->text(), QString("0"));
            QCOMPARE(ResultState(), -1);
        }
    }

    void labelsKeepClearOfTheirFields_data() {
        QTest::addColumn<QString>("left");
        QTest::addColumn<QString>("right");
        QTest::newRow("sphere") << "Label5"
                                << "ESOD";
        QTest::newRow("cylinder") << "Label6"
                                  << "ECOD";
        QTest::newRow("axis") << "Label7"
                              << "EAsOD";
        QTest::newRow("addition") << "Label8"
                                  << "EAOD";
        QTest::newRow("label touched its field: reading depth") << "Label14"
                                                                << "Eh";
        QTest::newRow("reading depth unit") << "Eh"
                                            << "Label15";
        QTest::newRow("axis unit") << "EAsOS"
                                   << "Label12";
    }
    void labelsKeepClearOfTheirFields() {
        QFETCH(QString, left);
        QFETCH(QString, right);
        const QWidget* a = window->findChild<QWidget*>(left);
        const QWidget* b = window->findChild<QWidget*>(right);
        QVERIFY(a && b);
        QVERIFY2(a->geometry().right() + 4 <= b->geometry().left(),
                 qPrintable(QString("%1 ends at %2, %3 starts at %4")
                                .arg(left)
                                .arg(a->geometry().right())
                                .arg(right)
                                .arg(b->geometry().left())));
        if (left == "Label14") QVERIFY(a->geometry().left() >= 0);
    }

    // The reading-depth caption ends 8 pixels before its field, and the delta sign stands one blank
    // into the gap that "correctie meer dan 6     bedraagt)" leaves for it, whatever the typeface.
    void captionsFollowTheirTextWidths() {
        const QLabel* caption = Label("Label14");
        QCOMPARE(caption->buddy(), Field("Eh"));
        QCOMPARE(Field("Eh")->x() - (caption->x() + caption->width()), 8);
        const QLabel* sentence = Label("Label1");
        const int blanksStart = QFontMetrics(sentence->font()).horizontalAdvance("correctie meer dan 6 ");
        QCOMPARE(Label("Label2")->x() - sentence->x(), blanksStart);
    }

    // The prism sign stands one blank after the prism value however wide the value is, and the base
    // direction moves along with it, so that nothing overlaps; values that leave room keep the
    // layout's places (the sign at 196, the base at 208). Each row first shows the widest value,
    // so that coming back to the layout's places is checked too.
    void signStandsOneBlankAfterTheValue_data() {
        QTest::addColumn<QString>("sphereOD");
        QTest::addColumn<bool>("opposite");  // the opposite kind puts the prism on OD, the standard on OS
        QTest::addColumn<QString>("prism");
        QTest::addColumn<bool>("laidOut");  // the sign and the base stay where the layout put them
        QTest::newRow("one digit") << "3" << false << "3,0" << true;
        QTest::newRow("two digits") << "99,9" << false << "99,9" << true;
        QTest::newRow("value ran into the sign: three digits") << "123,5" << false << "123,5" << false;
        QTest::newRow("value ran into the sign: four digits") << "1235" << false << "1235,0" << false;
        QTest::newRow("value ran into the sign: scientific") << "12345,6" << false << "1,235E4" << false;
        QTest::newRow("value ran into the sign: three-digit exponent")
            << "1,234E300" << false << "1,234E300" << false;
        QTest::newRow("OD, one digit") << "3" << true << "3,0" << true;
        QTest::newRow("value ran into the sign: OD, four digits") << "1235" << true << "1235,0" << false;
    }
    void signStandsOneBlankAfterTheValue() {
        QFETCH(QString, sphereOD);
        QFETCH(bool, opposite);
        QFETCH(QString, prism);
        QFETCH(bool, laidOut);
        Fill({"1,234E300", "0", "180", "0", "0", "0", "180", "0", "10"});
        if (opposite) window->findChild<QRadioButton*>("RB2")->setChecked(true);
        QTest::keyClick(Field("ESOD"), Qt::Key_Return);
        Field("ESOD")->setText(sphereOD);
        QTest::keyClick(Field("ESOD"), Qt::Key_Return);
        QCOMPARE(ResultState(), 1);
        const QRect button = window->findChild<QPushButton*>("Button1")->geometry();
        struct {
            const char *value, *sign, *base;
            bool hasPrism;
        } const eyes[] = {{"LSlabOD", "Label19", "LBaseOD", opposite},
                          {"LSlabOS", "Label20", "LBaseOS", !opposite}};
        for (const auto& eye : eyes) {
            const QLabel* value = Label(eye.value);
            const QLabel* sign = Label(eye.sign);
            const QLabel* base = Label(eye.base);
            const QString where = QString(eye.value) + " \"" + value->text() + "\": value " +
                                  QString::number(value->x()) + "+" + QString::number(value->width()) +
                                  ", sign " + QString::number(sign->x()) + "+" +
                                  QString::number(sign->width()) + ", base " + QString::number(base->x());
            QCOMPARE(value->text(), eye.hasPrism ? prism : QString("0,0"));
            QCOMPARE(sign->text(), QString("Δ"));
            QVERIFY2(!value->geometry().intersects(sign->geometry()), qPrintable(where));
            QVERIFY2(!sign->geometry().intersects(base->geometry()), qPrintable(where));
            QVERIFY2(!base->geometry().intersects(button), qPrintable(where));
            if (laidOut || !eye.hasPrism) {
                QVERIFY2(sign->x() == 196 && base->x() == 208, qPrintable(where));
            } else {
                const int blank = QFontMetrics(value->font()).horizontalAdvance(' ');
                QVERIFY2(sign->x() == value->x() + value->width() + blank, qPrintable(where));
                QVERIFY2(base->x() - sign->x() == 208 - 196, qPrintable(where));
            }
        }
    }

    // The control with the keyboard focus is marked clearly, from the start (the first kind has the
    // focus before any key is pressed) and whatever moved the focus there: its picture with the
    // focus differs from its picture without it in at least 40 pixels by a contrast of 3:1 or more
    // (a field's text cursor alone is about 13).
    void focusedControlIsMarked_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<bool>("atStart");  // the focus as the window starts; otherwise set by the program
        QTest::newRow("no focus mark: first kind at start") << "RB1" << true;
        QTest::newRow("no focus mark: second kind") << "RB2" << false;
        QTest::newRow("no focus mark: sphere OD") << "ESOD" << false;
        QTest::newRow("no focus mark: reading depth") << "Eh" << false;
        QTest::newRow("no focus mark: Brilrecept wissen") << "Button2" << false;
        QTest::newRow("no focus mark: Slab-off berekenen") << "Button1" << false;
    }
    void focusedControlIsMarked() {
        QFETCH(QString, control);
        QFETCH(bool, atStart);
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        auto* widget = window->findChild<QWidget*>(control);
        QVERIFY(widget);
        if (!atStart) {
            if (auto* kind = qobject_cast<QRadioButton*>(widget)) kind->setChecked(true);
            widget->setFocus(Qt::OtherFocusReason);  // not Tab: the mark must not wait for one
        }
        QTRY_VERIFY(widget->hasFocus());
        const QImage focused = widget->grab().toImage();
        QWidget* elsewhere = Field(control == "ECOD" ? "ESOD" : "ECOD");
        elsewhere->setFocus(Qt::OtherFocusReason);
        QTRY_VERIFY(!widget->hasFocus());
        const QImage unfocused = widget->grab().toImage();
        QCOMPARE(focused.size(), unfocused.size());
        const int different = ClearlyDifferentPixels(focused, unfocused);
        QVERIFY2(different >= 40, qPrintable(QString("%1 pixels differ clearly").arg(different)));
    }

    void accessibleNames() {
        QCOMPARE(Field("ESOD")->accessibleName(), QString("Sferische sterkte OD"));
        QCOMPARE(Field("EAsOS")->accessibleName(), QString("As OS"));
        QCOMPARE(Field("Eh")->accessibleName(), QString("Aftstand leeshoogte - optisch centrum"));
        QCOMPARE(Label("LCommentaar")->accessibleName(), QString("Commentaar"));
    }

    // Each field as the table of fields describes it: its row head on its left and its unit on
    // its right, in its row; its name and spoken unit for a screen reader; its start text.
    void fieldsShowTheirTable_data() {
        QTest::addColumn<int>("position");
        for (std::size_t i = 0; i < form::kFields.size(); ++i)
            QTest::newRow(form::kFields[i].Name) << static_cast<int>(i);
    }
    void fieldsShowTheirTable() {
        QFETCH(int, position);
        const form::TFieldName& row = form::kFields[static_cast<std::size_t>(position)];
        QLineEdit* field = Field(row.Name);
        QLabel* head = Label(row.Quantity->LabelName);
        QLabel* unit = Label(row.Quantity->UnitName);
        QVERIFY(field && head && unit);
        QCOMPARE(head->text(), QString::fromUtf8(row.Quantity->Label));
        QCOMPARE(unit->text(), QString::fromUtf8(row.Quantity->Unit));
        QCOMPARE(field->accessibleName(), QString::fromStdString(form::AccessibleNameOf(row)));
        QCOMPARE(field->accessibleDescription(), QString::fromUtf8(row.Quantity->SpokenUnit));
        QCOMPARE(field->text(), QString::fromUtf8(row.Quantity->StartText));
        const auto inRow = [&](const QLabel* label) {
            const int middle = label->mapTo(window.get(), label->rect().center()).y();
            const QRect box(field->mapTo(window.get(), QPoint(0, 0)), field->size());
            return middle >= box.top() && middle <= box.bottom();
        };
        QVERIFY2(inRow(head) && head->x() < field->x(),
                 "the row head is not on the field's left, in its row");
        QVERIFY2(inRow(unit) && unit->x() > field->x(), "the unit is not on the field's right, in its row");
    }

    // Each kind's choice opens with the caption that the copied advice writes for it.
    void kindsShowTheirCaptions() {
        for (const form::TKindName& kind : form::kKinds) {
            const auto* choice = window->findChild<QRadioButton*>(kind.Name);
            QVERIFY2(choice, kind.Name);
            QVERIFY2(choice->text().startsWith(QString::fromUtf8(kind.Caption)), qPrintable(choice->text()));
        }
    }

    void companyFromTheMakersData() {
        QCOMPARE(Label("Label3")->text(), QString::fromUtf8(maker::kCompany));
        QCOMPARE(Label("StatusPanel0")->text(), QString::fromUtf8(maker::kCompanyInStatusBar));
    }
};

QTEST_MAIN(MainWindowTest)
#include "MainWindowTest.moc"
