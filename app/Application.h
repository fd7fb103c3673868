#pragma once

#include <QApplication>

namespace app {

/** The application object. Exceptions are caught where they arise; anything unforeseen that
    still reaches the event dispatch ends up in the general error report instead of ending the
    program. */
class TApplication : public QApplication {
public:
    TApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

}  // namespace app
