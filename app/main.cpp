#include "Application.h"
#include "Fonts.h"
#include "Startup.h"
#include "TestReport.h"

int main(int argc, char** argv) {
    app::TApplication application(argc, argv);
    ui::PrepareResources();
    app::TStartupOptions options;
    options.AfterStartUp = app::TestReportHook();
    return app::Run(application, options);
}
