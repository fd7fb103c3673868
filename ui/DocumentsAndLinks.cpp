#include "ui/DocumentsAndLinks.h"

#include <QPointer>
#include <QSet>
#include <QWidget>

#include "form/MessageText.h"
#include "texts/Maker.h"
#include "ui/MessageBoxes.h"
#include "platform/Shell.h"
#include "texts/Texts.h"

namespace ui {

namespace {

// The documents and links whose request the desktop has not yet answered. While one waits (the
// desktop's helper may take up to its deadline), another click on it starts nothing, so that
// repeated clicks do not queue repeated requests and messages.
QSet<QString>& Pending() {
    static QSet<QString> pending;
    return pending;
}

// Asks the desktop to open `target` unless a request for it is still waiting. The answer comes
// later, from the event loop: the message goes to the window if it still exists (a window closed
// meanwhile gets none).
void OpenOnce(QWidget* parent, const platform::TDesktop& desktop, const QString& target, const QString& type,
              const QString& failureMessage) {
    if (Pending().contains(target)) return;
    Pending().insert(target);
    const QPointer<QWidget> window(parent);
    const bool withoutWindow = parent == nullptr;
    desktop.Open(target, type, [target, window, withoutWindow, failureMessage](bool opened) {
        Pending().remove(target);
        if (opened || (!withoutWindow && window.isNull())) return;
        ShowInformation(window.data(), failureMessage);
    });
}

}  // namespace

void OpenWebsite(QWidget* parent, const platform::TDesktop& desktop) {
    OpenOnce(parent, desktop, maker::kWebsite, platform::kWebType, QString::fromUtf8(texts::kWebsiteFailed));
}

void OpenMail(QWidget* parent, const platform::TDesktop& desktop) {
    OpenOnce(parent, desktop, QStringLiteral("mailto:") + maker::kEmail, platform::kMailType,
             QString::fromUtf8(texts::kMailFailed));
}

void OpenDocument(QWidget* parent, const platform::TDesktop& desktop, const QString& fileName) {
    const QString folder = desktop.ProgramFolder();
    const QString path = folder + fileName;
    if (!desktop.FileExists(path)) {
        ShowInformation(parent,
                        QString::fromStdString(form::DocumentMissingMessage(
                            fileName.toStdString(), platform::DisplayFileName(folder).toStdString())));
        return;
    }
    OpenOnce(parent, desktop, path, platform::kPdfType,
             QString::fromStdString(form::DocumentNotOpenedMessage(fileName.toStdString())));
}

}  // namespace ui
