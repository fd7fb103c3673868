#include "ui/Fonts.h"

#include <QFont>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QResource>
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

QPixmap Logo() {
    static const QPixmap logo = [] {
        const QResource raw(QStringLiteral(":/res/logo.rgb"));
        const QImage pixels(raw.data(), 184, 120, 184 * 3, QImage::Format_RGB888);
        return QPixmap::fromImage(pixels);
    }();
    return logo;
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

void AutoSizeLabels(QWidget* window) {
    for (QLabel* label : window->findChildren<QLabel*>())
        if (label->property("autoSize").toBool()) {
            label->ensurePolished();
            label->adjustSize();
        }
}

}  // namespace ui
