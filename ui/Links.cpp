#include "Links.h"

#include "Maker.h"
#include "MessageBoxes.h"
#include "Shell.h"
#include "texts/Texts.h"

namespace ui {

void OpenWebsite(QWidget* parent, const platform::TDesktop& desktop) {
    if (!desktop.Open(maker::kWebsite, platform::kWebType))
        ShowInformation(parent, QString::fromUtf8(texts::kWebsiteFailed));
}

void OpenMail(QWidget* parent, const platform::TDesktop& desktop) {
    if (!desktop.Open(QStringLiteral("mailto:") + maker::kEmail, platform::kMailType))
        ShowInformation(parent, QString::fromUtf8(texts::kMailFailed));
}

void OpenDocument(QWidget* parent, const platform::TDesktop& desktop, const QString& fileName) {
    const QString folder = desktop.ProgramFolder();
    const QString path = folder + fileName;
    if (!desktop.FileExists(path)) {
        ShowInformation(parent, QString::fromUtf8(texts::kDocumentMissing).arg(fileName) + folder);
        return;
    }
    if (!desktop.Open(path, platform::kPdfType))
        ShowInformation(parent, QString::fromUtf8(texts::kDocumentNotOpened).arg(fileName) +
                                    maker::kPdfReaderHost);
}

}  // namespace ui
