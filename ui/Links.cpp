#include "Links.h"

#include "Maker.h"
#include "MessageBoxes.h"
#include "Shell.h"

namespace ui {

void OpenWebsite(QWidget* parent, const platform::TDesktop& desktop) {
    if (!desktop.Open(maker::kWebsite, platform::kWebType))
        ShowInformation(parent, QStringLiteral("De web-site kan niet geopend worden."));
}

void OpenMail(QWidget* parent, const platform::TDesktop& desktop) {
    if (!desktop.Open(QStringLiteral("mailto:") + maker::kEmail, platform::kMailType))
        ShowInformation(parent, QStringLiteral("Het mail-programma kon niet geopend worden."));
}

void OpenDocument(QWidget* parent, const platform::TDesktop& desktop, const QString& fileName) {
    const QString folder = desktop.ProgramFolder();
    const QString path = folder + fileName;
    if (!desktop.FileExists(path)) {
        ShowInformation(parent, QStringLiteral("Kan het bestand \"%1\" niet vinden in de folder ")
                                        .arg(fileName) + folder);
        return;
    }
    if (!desktop.Open(path, platform::kPdfType))
        ShowInformation(parent,
                        QStringLiteral("De file \"%1\" kon niet geopend worden. Mischien heeft U niet "
                                       "de Acrobat Reader op Uw computer. Deze is gratis te "
                                       "downloaden van de web-site ")
                                .arg(fileName) + maker::kPdfReaderHost);
}

}  // namespace ui
