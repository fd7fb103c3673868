#include "Startup.h"

#include <QApplication>
#include <QEventLoop>
#include <QIcon>
#include <QTimer>

#include "Maker.h"
#include "UAbout.h"
#include "UIntro.h"
#include "UMain.h"

namespace app {

void StartUp(const TStartupOptions& options) {
    FIntro = new TFIntro;
    FIntro->show();
    FIntro->activateWindow();
    FIntro->repaint();

    // Wait for the deadline or a typed key, handling events meanwhile (no busy loop).
    if (FIntro->Tag == 0) {
        QEventLoop wait;
        QTimer deadline;
        deadline.setSingleShot(true);
        deadline.setTimerType(Qt::PreciseTimer);  // a coarse timer may fire 5 % early
        QObject::connect(&deadline, &QTimer::timeout, &wait, &QEventLoop::quit);
        QObject::connect(FIntro, &TFIntro::KeyTyped, &wait, &QEventLoop::quit);
        deadline.start(options.SplashMilliseconds);
        wait.exec();
    }
    FIntro->hide();
    delete FIntro;
    FIntro = nullptr;

    QGuiApplication::setApplicationDisplayName(maker::kProgramName);
    // The icon belongs to the windows with a title bar; the splash has none, so it waits.
    QGuiApplication::setWindowIcon(QIcon(QStringLiteral(":/res/icon.png")));

    FMain = new TFMain(options.Desktop);
    if (options.AfterStartUp) options.AfterStartUp(FMain);
    FAbout = new TFAbout(options.Desktop);
    FMain->show();
}

int Run(QApplication& application, const TStartupOptions& options) {
    StartUp(options);
    const int code = application.exec();
    ShutDown();
    return code;
}

void ShutDown() {
    delete FAbout;
    FAbout = nullptr;
    delete FMain;
    FMain = nullptr;
}

}  // namespace app
