#pragma once

#include <QApplication>

namespace app {

/** The application object. Exceptions are caught where they arise; anything unforeseen that
    still reaches the event dispatch ends up in the general error report instead of ending the
    program. It also makes Qt's standard dialogs (the print dialog, the fields' context menu)
    speak the desktop's language; the program's own texts are Dutch whatever it is, and its
    windows read left to right in every language. */
class TApplication : public QApplication {
public:
    TApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

/** Installs Qt's own translations for the user's language, from Qt's translations folder, once;
    false when there are none for that language (English, or the package is missing). */
bool LoadStandardDialogTexts();

}  // namespace app
