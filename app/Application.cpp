#include "app/Application.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QTimer>
#include <QTranslator>
#include <exception>
#include <memory>

#include "texts/Texts.h"
#include "ui/MessageBoxes.h"

namespace app {

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) {
    setApplicationName(QStringLiteral("prismakompas"));
    // Every text of the program is Dutch, so its windows read left to right in every locale. Set
    // here, the direction no longer follows Qt's translations (Arabic, Hebrew and Persian ones
    // would mirror the windows).
    setLayoutDirection(Qt::LeftToRight);
    // Loading takes about a millisecond: done once the event loop first runs, which is while the
    // splash waits, so it delays neither the splash nor the calculator window.
    QTimer::singleShot(0, this, [] { LoadStandardDialogTexts(); });
}

bool TApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        ui::ShowErrorReport(activeWindow(), QString::fromLocal8Bit(e.what()));
    } catch (...) {
        ui::ShowErrorReport(activeWindow(), QString::fromUtf8(texts::kUnknownError));
    }
    return false;
}

bool LoadStandardDialogTexts() {
    QCoreApplication* application = QCoreApplication::instance();
    const QString name = QStringLiteral("qtbase translations");
    if (!application) return false;
    if (application->findChild<QTranslator*>(name, Qt::FindDirectChildrenOnly)) return true;
    auto translator = std::make_unique<QTranslator>();
    // The user's languages in order of preference (LANGUAGE, LC_ALL, LC_MESSAGES, LANG).
    if (!translator->load(QLocale::system(), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return false;
    translator->setObjectName(name);
    translator->setParent(application);  // goes with the application
    QCoreApplication::installTranslator(translator.release());
    return true;
}

}  // namespace app
