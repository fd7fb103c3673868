#include "app/Startup.h"

#include <QApplication>
#include <QEventLoop>
#include <QIcon>
#include <QTimer>
#include <memory>

#include "texts/Maker.h"
#include "ui/MessageBoxes.h"
#include "ui/UAbout.h"
#include "ui/UIntro.h"
#include "ui/UMain.h"

TFIntro* FIntro = nullptr;
TFMain* FMain = nullptr;
TFAbout* FAbout = nullptr;

namespace app {

namespace {

// The windows that follow the splash, made ahead while it waits. They have no native window
// yet and nobody sees them; they become FMain and FAbout once the splash is gone.
struct TNextWindows {
    std::unique_ptr<TFMain> Main;
    std::unique_ptr<TFAbout> About;
    QIcon Icon;

    void Make(const TStartupOptions& options) {
        if (Main) return;
        Icon = QIcon(QStringLiteral(":/res/icon.png"));
        Icon.pixmap(32);  // decoded now rather than when the calculator window appears
        Main = std::make_unique<TFMain>(options.Desktop);
        About = std::make_unique<TFAbout>(options.Desktop);
        ConnectWindows(*Main, *About);
    }
};

}  // namespace

void ConnectWindows(TFMain& main, TFAbout& about) {
    // The information window belongs to the calculator window (a window of its own, transient
    // for it): the window manager minimises it with the calculator window and brings it back with
    // it, and keeps it above it.
    about.setParent(&main, about.windowFlags());
    about.CentreOver(&main);
    // Shown without blocking; when already shown, only brought to the front.
    main.ShowInformationWindowWith([&about] {
        about.show();
        about.raise();
        about.activateWindow();
    });
}

void StartUp(const TStartupOptions& options) {
    FIntro = new TFIntro;
    FIntro->show();
    FIntro->activateWindow();
    FIntro->repaint();

    TNextWindows next;
    // Wait for the deadline or a typed key, handling events meanwhile (no busy loop). Half-way
    // the next windows are made, well after the splash is on the screen, so that the calculator
    // window can follow the splash at once.
    if (FIntro->Tag == 0) {
        QEventLoop wait;
        QTimer deadline;
        deadline.setSingleShot(true);
        deadline.setTimerType(Qt::PreciseTimer);  // a coarse timer may fire 5 % early
        QObject::connect(&deadline, &QTimer::timeout, &wait, &QEventLoop::quit);
        QObject::connect(FIntro, &TFIntro::KeyTyped, &wait, &QEventLoop::quit);
        QTimer::singleShot(options.SplashMilliseconds / 2, &wait, [&] { next.Make(options); });
        deadline.start(options.SplashMilliseconds);
        wait.exec();
    }
    FIntro->hide();
    delete FIntro;
    FIntro = nullptr;

    ui::SetApplicationTitle(maker::kProgramName);
    next.Make(options);  // when a key ended the splash before they were made
    // The icon belongs to the windows with a title bar; the splash has none, so it waits.
    QGuiApplication::setWindowIcon(next.Icon);

    FMain = next.Main.release();
    if (options.AfterStartUp) options.AfterStartUp(FMain);
    FAbout = next.About.release();
    FMain->RefreshClock();  // the clock as it is now, not as when the window was made
    FMain->show();
    // The prescription is filled in from the event loop, so that a message about it stands
    // over the window that shows.
    if (options.Link)
        QTimer::singleShot(0, FMain, [handed = *options.Link] {
            if (handed.Link && handed.IsText) FMain->OpenText(*handed.Link);
            else if (handed.Link) FMain->OpenLink(*handed.Link);
            else FMain->LinkNotReceived(handed.Message);
        });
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
