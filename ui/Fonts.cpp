#include "Fonts.h"

#include <QFont>
#include <QLabel>
#include <QVariant>
#include <QWidget>

// The pictures are compiled into the library; this makes sure the linker keeps them.
static void LoadPictures() { Q_INIT_RESOURCE(res); }

namespace ui {

void PrepareResources() {
    LoadPictures();
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                               {QStringLiteral("Liberation Sans"), QStringLiteral("Arial")});
    QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif"));
}

void AutoSizeLabels(QWidget* window) {
    for (QLabel* label : window->findChildren<QLabel*>())
        if (label->property("autoSize").toBool()) {
            label->ensurePolished();
            label->adjustSize();
        }
}

}  // namespace ui
