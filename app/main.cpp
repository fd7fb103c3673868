#include <QIcon>

#include "Application.h"
#include "Fonts.h"
#include "Startup.h"
#include "TestReport.h"

int main(int argc, char** argv) {
    app::TApplication application(argc, argv);
    ui::PrepareResources();
    QGuiApplication::setWindowIcon(QIcon(QStringLiteral(":/res/icon.png")));
    app::TStartupOptions options;
    options.AfterStartUp = app::TestReportHook();
    return app::Run(application, options);
}
