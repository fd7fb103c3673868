// Draws the program's pictures: the logo (a glass prism that splits a white ray into a spectrum,
// 184 × 120, 24-bit colour) and the application icon (the same prism; 32 × 32 in 16 colours, and
// larger sizes for the desktop's icon theme).
//
//   DrawPictures OUTPUT_FOLDER
#include <QColor>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <cstdio>

namespace {

// Everything is drawn on a 184 × 120 canvas and scaled to the target.
void DrawPrism(QPainter& p, bool withBackground) {
    p.setRenderHint(QPainter::Antialiasing);
    if (withBackground) {
        QLinearGradient sky(0, 0, 0, 120);
        sky.setColorAt(0, QColor(18, 24, 48));
        sky.setColorAt(1, QColor(4, 6, 16));
        p.fillRect(QRectF(0, 0, 184, 120), sky);
    }
    const QPolygonF prism({QPointF(92, 10), QPointF(140, 104), QPointF(44, 104)});

    // The spectrum fans out from the right-hand face of the prism.
    const QColor spectrum[] = {QColor(230, 20, 20), QColor(255, 130, 0),  QColor(255, 230, 0),
                               QColor(40, 200, 40), QColor(20, 120, 255), QColor(90, 40, 200),
                               QColor(160, 40, 220)};
    const QPointF exitTop(112, 50), exitBottom(118, 64);
    for (int i = 0; i < 7; ++i) {
        const double t0 = i / 7.0, t1 = (i + 1) / 7.0;
        const QPointF a = exitTop + (exitBottom - exitTop) * t0;
        const QPointF b = exitTop + (exitBottom - exitTop) * t1;
        QPolygonF band({a, QPointF(184, 44 + 60 * t0), QPointF(184, 44 + 60 * t1), b});
        p.setPen(Qt::NoPen);
        p.setBrush(spectrum[i]);
        p.drawPolygon(band);
    }

    // The white ray comes in from the left and bends inside the glass.
    p.setPen(QPen(Qt::white, 4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(0, 84), QPointF(68, 58));
    p.setPen(QPen(QColor(255, 255, 255, 200), 3));
    p.drawLine(QPointF(68, 58), QPointF(114, 56));

    // The glass: translucent, with a bright edge.
    QLinearGradient glass(44, 10, 140, 104);
    glass.setColorAt(0, QColor(200, 235, 255, 150));
    glass.setColorAt(1, QColor(120, 170, 220, 110));
    p.setBrush(glass);
    p.setPen(QPen(QColor(235, 248, 255), 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolygon(prism);
}

QImage Picture(int width, int height, bool withBackground) {
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    if (withBackground) {
        p.scale(width / 184.0, height / 120.0);
    } else {
        // A square icon: the prism centred, keeping its shape.
        const double s = width / 184.0;
        p.translate(0, (height - 120 * s) / 2);
        p.scale(s, s);
    }
    DrawPrism(p, withBackground);
    return image;
}

bool Save(const QImage& image, const QString& path) {
    if (image.save(path)) return true;
    std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: DrawPictures OUTPUT_FOLDER\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    const QImage logo = Picture(184, 120, true).convertToFormat(QImage::Format_RGB888);
    bool ok = Save(logo, out.filePath("logo.png"));
    // The same pixels unpacked, row after row, for the windows: showing them needs no image
    // decoder (whose plug-in look-up costs more at start-up than the picture itself).
    QFile raw(out.filePath("logo.rgb"));
    ok = raw.open(QIODevice::WriteOnly) && ok;
    for (int y = 0; y < logo.height() && ok; ++y)
        ok = raw.write(reinterpret_cast<const char*>(logo.constScanLine(y)), logo.width() * 3) ==
             logo.width() * 3;

    // The small icon in 16 colours, as the classic icon format had it.
    QImage small = Picture(32, 32, true).convertToFormat(QImage::Format_RGB888);
    QList<QRgb> palette;
    for (QColor c : {QColor(0, 0, 0), QColor(128, 0, 0), QColor(0, 128, 0), QColor(128, 128, 0),
                     QColor(0, 0, 128), QColor(128, 0, 128), QColor(0, 128, 128), QColor(192, 192, 192),
                     QColor(128, 128, 128), QColor(255, 0, 0), QColor(0, 255, 0), QColor(255, 255, 0),
                     QColor(0, 0, 255), QColor(255, 0, 255), QColor(0, 255, 255), QColor(255, 255, 255)})
        palette.append(c.rgb());
    ok = Save(small.convertToFormat(QImage::Format_Indexed8, palette, Qt::ThresholdDither),
              out.filePath("icon-32.png")) &&
         ok;
    for (int size : {48, 64, 128, 256})
        ok = Save(Picture(size, size, true), out.filePath(QStringLiteral("icon-%1.png").arg(size))) && ok;
    return ok ? 0 : 1;
}
