#include "Application.h"

#include <exception>

#include "MessageBoxes.h"

namespace app {

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) {
    setApplicationName(QStringLiteral("prismakompas"));
}

bool TApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        ui::ShowErrorReport(activeWindow(), QString::fromLocal8Bit(e.what()));
    } catch (...) {
        ui::ShowErrorReport(activeWindow(), QStringLiteral("Unknown error"));
    }
    return false;
}

}  // namespace app
