#pragma once
// Drawing a figure of the reference documents: coordinates in points on the figure, converted to
// the device units of the PDF, so that text keeps exact font sizes; and the figures' colours.

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QString>
#include <cmath>

namespace docs {

inline const QColor kInk(0x20, 0x20, 0x20);
inline const QColor kLensFill(0xdc, 0xea, 0xf6);
inline const QColor kLensLine(0x1f, 0x4e, 0x79);
inline const QColor kPrism(0xd9, 0x6c, 0x00);
inline const QColor kGuide(0x80, 0x80, 0x80);
inline const QColor kGrid(0xcc, 0xcc, 0xcc);
inline const QColor kRemoved(0xf3, 0xc6, 0xc0);
inline const QColor kAdded(0xc9, 0xe6, 0xc3);

class TCanvas {
public:
    TCanvas(QPainter& painter, const QRectF& rect, double unitsPerPoint, QString family)
        : p_(painter), origin_(rect.topLeft()), k_(unitsPerPoint), family_(std::move(family)) {}

    QPointF P(double x, double y) const { return origin_ + QPointF(x * k_, y * k_); }
    QRectF R(double x, double y, double w, double h) const { return {P(x, y), QSizeF(w * k_, h * k_)}; }
    double L(double points) const { return points * k_; }

    void Pen(const QColor& c, double widthPt, Qt::PenStyle style = Qt::SolidLine) {
        QPen pen(c, widthPt * k_, style, Qt::RoundCap, Qt::RoundJoin);
        p_.setPen(pen);
    }
    void NoPen() { p_.setPen(Qt::NoPen); }
    void Fill(const QColor& c) { p_.setBrush(c); }
    void NoFill() { p_.setBrush(Qt::NoBrush); }

    void Line(double x1, double y1, double x2, double y2) { p_.drawLine(P(x1, y1), P(x2, y2)); }
    void Dot(double x, double y, double r) { p_.drawEllipse(P(x, y), r * k_, r * k_); }
    void Path(const QPainterPath& path) { p_.drawPath(path); }
    void Rect(double x, double y, double w, double h) { p_.drawRect(R(x, y, w, h)); }

    /** An arrow head at (x2, y2) for the line from (x1, y1). */
    void Arrow(double x1, double y1, double x2, double y2, bool bothEnds = false) {
        Line(x1, y1, x2, y2);
        Head(x1, y1, x2, y2);
        if (bothEnds) Head(x2, y2, x1, y1);
    }

    /** A prism seen from the front: a triangle with its base up or down, centred at (x, y). */
    void PrismSymbol(double x, double y, double size, bool baseUp) {
        const double h = size * 0.9, w = size;
        QPainterPath t;
        const double base = baseUp ? y - h / 2 : y + h / 2;
        const double apex = baseUp ? y + h / 2 : y - h / 2;
        t.moveTo(P(x - w / 2, base));
        t.lineTo(P(x + w / 2, base));
        t.lineTo(P(x, apex));
        t.closeSubpath();
        Pen(kPrism.darker(130), 0.6);
        Fill(kPrism);
        Path(t);
        NoFill();
    }

    /** Text in a box given in points; `flags` as for QPainter::drawText. */
    void Text(double x, double y, double w, double h, int flags, const QString& s, double pt = 8.0,
              bool bold = false, const QColor& colour = kInk) {
        QFont f(family_);
        f.setPointSizeF(pt);
        f.setBold(bold);
        p_.setFont(f);
        p_.setPen(colour);
        p_.drawText(R(x, y, w, h), flags, s);
    }
    /** Text on a patch of `background`, so that lines behind it stop short of it. */
    void TextOnPatch(double x, double y, double w, double h, int flags, const QString& s, double pt,
                     const QColor& background) {
        QFont f(family_);
        f.setPointSizeF(pt);
        p_.setFont(f);
        const QRectF box = p_.boundingRect(R(x, y, w, h), flags, s).adjusted(-L(2), -L(1), L(2), L(1));
        p_.fillRect(box, background);
        Text(x, y, w, h, flags, s, pt);
    }
    /** Text centred on (x, y). */
    void Centre(double x, double y, const QString& s, double pt = 8.0, bool bold = false,
                const QColor& colour = kInk) {
        Text(x - 150, y - 10, 300, 20, Qt::AlignCenter, s, pt, bold, colour);
    }
    /** Text starting at x, vertically centred on y. */
    void Left(double x, double y, const QString& s, double pt = 8.0, bool bold = false,
              const QColor& colour = kInk) {
        Text(x, y - 10, 400, 20, Qt::AlignLeft | Qt::AlignVCenter, s, pt, bold, colour);
    }
    /** Text ending at x, vertically centred on y. */
    void Right(double x, double y, const QString& s, double pt = 8.0, bool bold = false,
               const QColor& colour = kInk) {
        Text(x - 400, y - 10, 400, 20, Qt::AlignRight | Qt::AlignVCenter, s, pt, bold, colour);
    }

private:
    void Head(double x1, double y1, double x2, double y2) {
        const double len = std::hypot(x2 - x1, y2 - y1);
        if (len <= 0) return;
        const double ux = (x2 - x1) / len, uy = (y2 - y1) / len, a = 4.0, b = 1.8;
        QPainterPath h;
        h.moveTo(P(x2, y2));
        h.lineTo(P(x2 - a * ux - b * uy, y2 - a * uy + b * ux));
        h.lineTo(P(x2 - a * ux + b * uy, y2 - a * uy - b * ux));
        h.closeSubpath();
        const QBrush old = p_.brush();
        p_.setBrush(p_.pen().color());
        p_.drawPath(h);
        p_.setBrush(old);
    }

    QPainter& p_;
    QPointF origin_;
    double k_;
    QString family_;
};

}  // namespace docs
