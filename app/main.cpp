#include <optional>
#include <string>
#include <vector>

#include "app/Application.h"
#include "app/CommandLine.h"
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
    // A prescription from the practice software (see app/CommandLine.h): the arguments as Qt
    // left them, bytes as given (a file's name need not be UTF-8).
    options.Link = app::ReceiveLink(app::ReadCommandLine(std::vector<std::string>(argv + 1, argv + argc)));
    return app::Run(application, options);
}
