#include "Shell.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>

namespace platform {

bool OpenWithRegisteredProgram(const QString& target, const QString& mimeType) {
    // xdg-open reports nothing useful when no program is registered: ask first.
    QProcess query;
    query.start(QStringLiteral("xdg-mime"), {QStringLiteral("query"), QStringLiteral("default"), mimeType});
    if (!query.waitForFinished(5000) || query.exitStatus() != QProcess::NormalExit) {
        query.kill();
        return false;
    }
    if (query.readAllStandardOutput().trimmed().isEmpty()) return false;
    return QProcess::startDetached(QStringLiteral("xdg-open"), {target});
}

QString ProgramFolder() {
    QString folder = QDir::toNativeSeparators(QCoreApplication::applicationDirPath());
    if (!folder.endsWith(QDir::separator())) folder += QDir::separator();
    return folder;
}

}  // namespace platform
