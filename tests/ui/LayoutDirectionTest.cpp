// On a desktop whose language is written right to left (ar, he, fa): Qt's own dialog texts follow
// the language, but the program's windows, whose texts are all Dutch, stay left to right.
// Run once per language (see tests/CMakeLists.txt); the application is the program's own.
#include <QLineEdit>
#include <QMenuBar>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTranslator>
#include <QtTest>

#include "app/Application.h"
#include "ui/Pictures.h"
#include "ui/Typefaces.h"
#include "ui/UAbout.h"
#include "ui/UIntro.h"
#include "ui/UMain.h"
#include "WidgetTestSupport.h"

using namespace testing_support;

class LayoutDirectionTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        ui::LoadPictures();
        ui::UseFreeTypefaces();
        // Qt's texts for the desktop's language are loaded once the event loop runs.
        QTRY_VERIFY2(QCoreApplication::instance()->findChild<QTranslator*>(),
                     "no Qt texts for this language");
        QVERIFY2(QCoreApplication::translate("QPlatformTheme", "Cancel") != QStringLiteral("Cancel"),
                 "Qt's own texts do not follow the desktop's language");
    }

    void programWindowsStayLeftToRight() {
        TFMain main(FakeDesktop());
        TFAbout about(FakeDesktop());
        TFIntro intro;
        main.show();
        about.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        for (const QWidget* window : std::initializer_list<const QWidget*>{&main, &about, &intro}) {
            QCOMPARE(window->layoutDirection(), Qt::LeftToRight);
            for (const QWidget* child : window->findChildren<QWidget*>())
                QVERIFY2(child->isLeftToRight(), qPrintable(child->objectName()));
        }
        // As a user sees it: the menu bar starts at the left with "Programma" ...
        auto* bar = main.findChild<QMenuBar*>("MainMenu1");
        const QList<QAction*> menus = bar->actions();
        QVERIFY(bar->actionGeometry(menus.first()).left() < bar->actionGeometry(menus.last()).left());
        QVERIFY2(bar->actionGeometry(menus.first()).left() < 10,
                 qPrintable(QString::number(bar->actionGeometry(menus.first()).left())));
        // ... and a radio button's text begins right of its circle, at the button's left.
        auto* standard = main.findChild<QRadioButton*>("RB1");
        QStyleOptionButton option;
        option.initFrom(standard);
        const QRect text =
            standard->style()->subElementRect(QStyle::SE_RadioButtonContents, &option, standard);
        const QRect circle =
            standard->style()->subElementRect(QStyle::SE_RadioButtonIndicator, &option, standard);
        QVERIFY2(circle.right() < text.left(), "the radio button is mirrored");
    }

    void messageBoxesStayLeftToRight() {
        TFMain main(FakeDesktop());
        main.show();
        TSeenBox box;  // its extra: whether the open box lays out left to right
        AnswerNextBox(box, [] {
            return QApplication::activeModalWidget() && QApplication::activeModalWidget()->isLeftToRight();
        });
        main.findChild<QLineEdit*>("ESOD")->setText("x");
        main.findChild<QPushButton*>("Button1")->click();
        QVERIFY(box.seen);
        QVERIFY(box.extra);
    }
};

int main(int argc, char** argv) {
    app::TApplication application(argc, argv);
    LayoutDirectionTest test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "LayoutDirectionTest.moc"
