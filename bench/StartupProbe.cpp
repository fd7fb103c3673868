// The program's own start-up path up to the splash painted, then an immediate exit. Measured by
// StartupBench against BareWindow.cpp.
#include "Application.h"
#include "Fonts.h"
#include "UIntro.h"

int main(int argc, char** argv) {
    app::TApplication application(argc, argv);
    ui::PrepareResources();
    FIntro = new TFIntro;
    FIntro->show();
    FIntro->activateWindow();
    FIntro->repaint();
    QCoreApplication::processEvents();
    delete FIntro;
    return 0;
}
