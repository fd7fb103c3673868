#include <optional>

#include "Application.h"
#include "DisplayCheck.h"
#include "Fonts.h"
#include "Startup.h"

int main(int argc, char** argv) {
    std::optional<app::TDisplayCheck> displayCheck(std::in_place);
    app::TApplication application(argc, argv);
    displayCheck.reset();
    ui::PrepareResources();
    app::TStartupOptions options;
    return app::Run(application, options);
}
