#include <optional>

#include "app/Application.h"
#include "app/DisplayCheck.h"
#include "ui/Pictures.h"
#include "ui/Typefaces.h"
#include "app/Startup.h"

int main(int argc, char** argv) {
    std::optional<app::TDisplayCheck> displayCheck(std::in_place);
    app::TApplication application(argc, argv);
    displayCheck.reset();
    ui::LoadPictures();
    ui::UseFreeTypefaces();
    app::TStartupOptions options;
    return app::Run(application, options);
}
