#include "ui/Pictures.h"

#include <QImage>
#include <QPixmap>
#include <QResource>

// The pictures are compiled into the library; this makes sure the linker keeps them.
static void InitPictures() { Q_INIT_RESOURCE(res); }

namespace ui {

void LoadPictures() { InitPictures(); }

QPixmap Logo() {
    static const QPixmap logo = [] {
        const QResource raw(QStringLiteral(":/res/logo.rgb"));
        const QImage pixels(raw.data(), 184, 120, 184 * 3, QImage::Format_RGB888);
        return QPixmap::fromImage(pixels);
    }();
    return logo;
}

}  // namespace ui
