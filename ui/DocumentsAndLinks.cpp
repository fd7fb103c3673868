#include "ui/DocumentsAndLinks.h"

#include <QPointer>
#include <QWidget>

#include "texts/Maker.h"
#include "ui/MessageBoxes.h"
#include "platform/Shell.h"
#include "texts/Texts.h"

namespace ui {

namespace {

// The answer comes later, from the event loop: the message goes to the window if it still
// exists (a window closed meanwhile gets none).
std::function<void(bool)> ShowOnFailure(QWidget* parent, const QString& message) {
    const QPointer<QWidget> window(parent);
    const bool withoutWindow = parent == nullptr;
    return [window, withoutWindow, message](bool opened) {
        if (opened || (!withoutWindow && window.isNull())) return;
        ShowInformation(window.data(), message);
    };
}

}  // namespace

void OpenWebsite(QWidget* parent, const platform::TDesktop& desktop) {
    desktop.Open(maker::kWebsite, platform::kWebType,
                 ShowOnFailure(parent, QString::fromUtf8(texts::kWebsiteFailed)));
}

void OpenMail(QWidget* parent, const platform::TDesktop& desktop) {
    desktop.Open(QStringLiteral("mailto:") + maker::kEmail, platform::kMailType,
                 ShowOnFailure(parent, QString::fromUtf8(texts::kMailFailed)));
}

void OpenDocument(QWidget* parent, const platform::TDesktop& desktop, const QString& fileName) {
    const QString folder = desktop.ProgramFolder();
    const QString path = folder + fileName;
    if (!desktop.FileExists(path)) {
        ShowInformation(parent, QString::fromUtf8(texts::kDocumentMissing).arg(fileName) +
                                    platform::DisplayFileName(folder));
        return;
    }
    desktop.Open(path, platform::kPdfType,
                 ShowOnFailure(parent, QString::fromUtf8(texts::kDocumentNotOpened).arg(fileName) +
                                           maker::kPdfReaderHost));
}

}  // namespace ui
