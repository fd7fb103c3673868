#include "ui/Typefaces.h"

#include <QFont>
#include <QVariant>
#include <QWidget>

namespace ui {

void UseFreeTypefaces() {
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                               {QStringLiteral("Liberation Sans"), QStringLiteral("Arial")});
    QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif"));
}

void ApplyPixelSizes(QWidget* window) {
    bool ok = false;
    const int pixels = window->property("pixelSize").toInt(&ok);
    if (ok && pixels > 0) {
        QFont font = window->font();
        font.setPixelSize(pixels);
        window->setFont(font);
    }
    for (QObject* child : window->children())
        if (child->isWidgetType()) ApplyPixelSizes(static_cast<QWidget*>(child));
}

}  // namespace ui
