// The figures of the reference documents. Each is drawn in points on a figure of a fixed size
// (the painter works in the PDF's own device units, so text keeps exact font sizes).
#include "Figures.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QPainterPath>
#include <QTextDocument>
#include <algorithm>
#include <cmath>
#include <optional>

#include "calc/NumberText.h"
#include "calc/SlabOff.h"

namespace docs {
namespace {

constexpr double kMmPerPoint = 25.4 / 72.0;

std::optional<double> Number(const QString& text) { return calc::ParseDecimal(text.toStdString(), ","); }

QString Comma(double value, int decimals) {
    if (std::fabs(value) < 0.5 * std::pow(10.0, -decimals)) value = 0.0;  // no "-0,00"
    QString s = QString::number(value, 'f', decimals).replace('.', ',');
    return s.replace('-', QChar(0x2212));
}

QString Prism(const std::string& text) { return QString::fromStdString(text) + " Δ"; }

/** The nine values of a prescription, read from a figure's arguments. */
std::optional<calc::TPrescription> Prescription(const QStringList& args, QString& error) {
    if (args.size() != 9) {
        error = "needs nine values (SOD COD AxOD AddOD SOS COS AxOS AddOS DEPTH)";
        return std::nullopt;
    }
    double v[9];
    for (int i = 0; i < 9; ++i) {
        const auto n = Number(args[i]);
        if (!n) {
            error = "'" + args[i] + "' is no number";
            return std::nullopt;
        }
        v[i] = *n;
    }
    calc::TPrescription p;
    p.OD = {v[0], v[1], v[2], v[3]};
    p.OS = {v[4], v[5], v[6], v[7]};
    p.ReadingDepth = v[8];
    return p;
}

/** What the program advises for `p` with `kind`; the total imbalance is the share of the eye
    that gets all of it under the standard kind. */
std::optional<calc::TSlabOffResult> Advice(calc::TPrescription p, calc::TSlabOffKind kind) {
    p.Kind = kind;
    const calc::TSlabOffOutcome out = calc::ComputeSlabOff(p, ",");
    if (!out.Ok()) return std::nullopt;
    return *out.Result;
}

/** The prism of one lens at the reading point: the program's imbalance against a plano lens. */
std::optional<calc::TSlabOffResult> LensPrism(const calc::TEyePrescription& eye, double depth) {
    calc::TPrescription p;
    p.OD = eye;
    p.OS = {};
    p.ReadingDepth = depth;
    return Advice(p, calc::skStandard);
}

std::optional<double> Vertical(const calc::TEyePrescription& eye) {
    bool overflow = false;
    const double f = calc::VerticalNearPower(eye, overflow);
    if (overflow) return std::nullopt;
    return f;
}

// ---- drawing helpers: figure coordinates in points, converted to device units ----

const QColor kInk(0x20, 0x20, 0x20);
const QColor kLensFill(0xdc, 0xea, 0xf6);
const QColor kLensLine(0x1f, 0x4e, 0x79);
const QColor kPrism(0xd9, 0x6c, 0x00);
const QColor kGuide(0x80, 0x80, 0x80);
const QColor kGrid(0xcc, 0xcc, 0xcc);
const QColor kRemoved(0xf3, 0xc6, 0xc0);
const QColor kAdded(0xc9, 0xe6, 0xc3);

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

// ---- the figures ----

/** A lens seen from the side: `centre` and `edge` are the thicknesses, the height is 2 × half. */
QPainterPath SideLens(const TCanvas& c, double x, double y, double half, double centre, double edge) {
    // Each surface is a quadratic curve whose middle lies centre/2 from the axis of the lens.
    const double ctrl = 2 * (centre / 2) - edge / 2;
    QPainterPath path;
    path.moveTo(c.P(x - edge / 2, y - half));
    path.quadTo(c.P(x - ctrl, y), c.P(x - edge / 2, y + half));
    path.lineTo(c.P(x + edge / 2, y + half));
    path.quadTo(c.P(x + ctrl, y), c.P(x + edge / 2, y - half));
    path.closeSubpath();
    return path;
}

void DrawPrentice(TCanvas& c, const TFigure& f) {
    const double depthPt = 3.5 * f.Values[1];  // 3.5 points per millimetre of reading depth
    for (int panel = 0; panel < 2; ++panel) {
        const bool plus = panel == 0;
        const double ox = panel * 227.0, x = ox + 95, oc = 78;
        const double rp = oc + std::min(depthPt, 50.0);
        c.Centre(ox + 113, 9, plus ? "plusglas, F = " + f.Text[0] + " D" : "minglas, F = " + f.Text[1] + " D",
                 8.5, true);
        c.Pen(kLensLine, 0.9);
        c.Fill(kLensFill);
        c.Path(plus ? SideLens(c, x, oc, 56, 18, 4) : SideLens(c, x, oc, 56, 4, 16));
        c.NoFill();
        // optical axis and the eye behind the lens
        c.Pen(kGuide, 0.6, Qt::DashLine);
        c.Line(ox + 55, oc, ox + 205, oc);
        c.Pen(kInk, 0.8);
        c.Dot(ox + 200, oc, 11);
        c.Fill(kInk);
        c.Dot(ox + 190, oc, 2.2);
        c.NoFill();
        c.Centre(ox + 200, oc + 20, "oog", 7.5);
        // line of sight through the reading point
        c.Pen(kPrism.darker(120), 0.8);
        c.Line(ox + 190, oc, x, rp);
        c.Fill(kInk);
        c.Pen(kInk, 0.5);
        c.Dot(x, oc, 1.8);
        c.Dot(x, rp, 1.8);
        c.NoFill();
        c.Left(x + 13, oc - 7, "optisch centrum", 7.5);
        c.Left(x + 8, rp + 9, "leespunt", 7.5);
        // the depth c
        c.Pen(kInk, 0.6);
        c.Line(ox + 48, oc, ox + 60, oc);
        c.Line(ox + 48, rp, x - 4, rp);
        c.Arrow(ox + 54, oc + 1, ox + 54, rp, true);
        c.Right(ox + 51, (oc + rp) / 2, "c = " + f.Text[2], 7.5);
        // the prism at the reading point
        c.PrismSymbol(x - 22, rp + 14, 11, plus);
        // the rule gives the size; the base follows from the kind of lens, in the line below
        c.Centre(ox + 113, 150,
                 "P = c × F = " + f.Text[3] + " × " + f.Text[6] + " D = " + (plus ? f.Text[4] : f.Text[5]),
                 8);
        c.Centre(ox + 113, 163,
                 plus ? "onder het optisch centrum: base up" : "onder het optisch centrum: base down", 8,
                 true, kPrism.darker(140));
    }
}

void DrawCylinder(TCanvas& c, const TFigure& f) {
    const double axes[] = {180, 45, 90};
    for (int i = 0; i < 3; ++i) {
        const double ox = i * 151.0, cx = ox + 75, cy = 60, r = 38;
        c.Centre(cx, 9, "as " + QString::number(axes[i]) + "°", 8.5, true);
        c.Pen(kLensLine, 0.9);
        c.Fill(kLensFill);
        c.Dot(cx, cy, r);
        c.NoFill();
        c.Pen(kGuide, 0.7, Qt::DashLine);
        c.Line(cx, cy - r - 6, cx, cy + r + 6);
        const double a = axes[i] * M_PI / 180.0, dx = std::cos(a) * (r + 5), dy = -std::sin(a) * (r + 5);
        c.Pen(kLensLine, 1.8);
        c.Line(cx - dx, cy - dy, cx + dx, cy + dy);
        c.Centre(cx, 115, "cos²(" + QString::number(axes[i]) + "°) = " + f.Text[1 + 2 * i], 8);
        c.Centre(cx, 128, f.Text[0] + " D × " + f.Text[1 + 2 * i] + " = " + f.Text[2 + 2 * i] + " D", 8,
                 true);
    }
    c.Pen(kLensLine, 1.8);
    c.Line(120, 150, 140, 150);
    c.Left(145, 150, "as van de cilinder", 7.5);
    c.Pen(kGuide, 0.7, Qt::DashLine);
    c.Line(250, 150, 270, 150);
    c.Left(275, 150, "verticale meridiaan", 7.5);
}

void DrawPair(TCanvas& c, const TFigure& f) {
    // f.Values: FvOD, FvOS, prism OD, prism OS (signed: + is base up), depth, total
    const double depthPt = std::min(3.0 * std::fabs(f.Values[4]), 45.0);
    const double oc = 70, rp = oc + depthPt;
    const char* names[] = {"OD", "OS"};
    for (int e = 0; e < 2; ++e) {
        const double x = 45 + e * 120.0, cx = x + 50;
        c.Pen(kLensLine, 1.0);
        c.Fill(kLensFill);
        QPainterPath rim;
        rim.addRoundedRect(c.R(x, 25, 100, 95), c.L(28), c.L(28));
        c.Path(rim);
        c.NoFill();
        c.Centre(cx, 14, names[e], 9, true);
        c.Fill(kInk);
        c.Pen(kInk, 0.5);
        c.Dot(cx, oc, 1.8);
        c.Dot(cx, rp, 1.8);
        c.NoFill();
        const double prism = f.Values[static_cast<std::size_t>(2 + e)];
        if (std::fabs(prism) > 1e-9)
            c.PrismSymbol(cx + 16, rp, 6 + 2.2 * std::min(std::fabs(prism), 8.0), prism > 0);
        c.Centre(cx, 132, "F = " + f.Text[e] + " D", 8);
        c.Centre(cx, 145, f.Text[2 + 2 * e] + " " + f.Text[3 + 2 * e], 8, true, kPrism.darker(140));
    }
    c.Pen(kLensLine, 1.0);
    c.Line(145, 50, 165, 50);  // bridge
    c.Pen(kGuide, 0.6, Qt::DashLine);
    c.Line(34, oc, 272, oc);
    c.Line(34, rp, 272, rp);
    c.Left(275, oc, "optische centra", 7.5);
    c.Left(275, rp, "leeshoogte", 7.5);
    c.Pen(kInk, 0.6);
    c.Arrow(36, oc + 1, 36, rp - 1, true);
    c.Right(33, (oc + rp) / 2, f.Text[7], 7.5);

    // the two prisms side by side, and their difference
    const double a = f.Values[2], b = f.Values[3];
    const double top = std::max({0.0, a, b}), bottom = std::min({0.0, a, b});
    const double span = std::max(top - bottom, 1e-9), scale = 100.0 / span, y0 = 45 + top * scale;
    c.Centre(395, 14, "prisma in het leespunt", 8, true);
    for (int e = 0; e < 2; ++e) {
        const double v = f.Values[static_cast<std::size_t>(2 + e)], bx = 355 + e * 45;
        c.Pen(kPrism.darker(130), 0.6);
        c.Fill(kPrism.lighter(e == 0 ? 100 : 140));
        c.Rect(bx, std::min(y0, y0 - v * scale), 28, std::fabs(v) * scale);
        c.NoFill();
        c.Centre(bx + 14, y0 + (v >= 0 ? 9 : -9), names[e], 8, true);
    }
    c.Pen(kInk, 0.6);
    c.Line(345, y0, 440, y0);
    const double ya = y0 - a * scale, yb = y0 - b * scale;
    c.Pen(kInk, 0.6, Qt::DashLine);
    c.Line(355, ya, 445, ya);
    c.Line(400, yb, 445, yb);
    c.Pen(kInk, 0.8);
    c.Arrow(443, ya, 443, yb, true);
    c.Centre(395, 175, "verticale onbalans: " + f.Text[6], 8.5, true);
}

/** A meniscus lens in cross-section with its lower front surface turned about the slab line:
    `tilt` > 0 grinds material away towards the bottom (base up), < 0 adds it (base down). */
void DrawSlabLens(TCanvas& c, const TFigure& f, bool standard) {
    const double top = 14, bottom = 176, mid = 95, ys = 112, xf0 = 110, t = standard ? 16 : 24;
    const double k1 = standard ? 0.0028 : 0.0046, k2 = standard ? 0.0046 : 0.0027;
    const double tilt = standard ? 0.13 : -0.13;
    auto front = [&](double y) { return xf0 + k1 * (y - mid) * (y - mid); };
    auto back = [&](double y) { return xf0 + t + k2 * (y - mid) * (y - mid); };
    auto slab = [&](double y) { return front(y) + tilt * (y - ys); };

    QPainterPath lens;
    lens.moveTo(c.P(front(top), top));
    for (double y = top; y <= ys; y += 2) lens.lineTo(c.P(front(y), y));
    for (double y = ys; y <= bottom; y += 2) lens.lineTo(c.P(slab(y), y));
    for (double y = bottom; y >= top; y -= 2) lens.lineTo(c.P(back(y), y));
    lens.closeSubpath();
    QPainterPath wedge;
    wedge.moveTo(c.P(front(ys), ys));
    for (double y = ys; y <= bottom; y += 2) wedge.lineTo(c.P(front(y), y));
    for (double y = bottom; y >= ys; y -= 2) wedge.lineTo(c.P(slab(y), y));
    wedge.closeSubpath();

    c.Pen(kLensLine, 1.0);
    c.Fill(kLensFill);
    c.Path(lens);
    c.Pen(standard ? QColor(0xb0, 0x3a, 0x2e) : QColor(0x3a, 0x7d, 0x2e), 0.6, Qt::DashLine);
    c.Fill(standard ? kRemoved : kAdded);
    c.Path(wedge);
    c.NoFill();

    // slab line, the parts of the lens, the eye side
    c.Pen(kInk, 0.8, Qt::DashLine);
    c.Line(60, ys, 175, ys);
    c.Right(58, ys, "slab-offlijn", 7.5);
    c.Left(190, 70, "verte", 7.5, false, kGuide.darker(130));
    c.Left(190, 130, "lezen", 7.5, false, kGuide.darker(130));
    c.Right(front(45) - 5, 45, "voorvlak", 7.5);
    c.Left(back(45) + 5, 45, "achtervlak", 7.5);
    const double wy = bottom - 12;
    c.Pen(kInk, 0.6);
    c.Arrow(70, wy + 2, (front(wy) + slab(wy)) / 2 - 1, wy);
    c.Right(68, wy + 2, standard ? "weggeslepen" : "toegevoegd (gegoten)", 7.5);
    c.PrismSymbol(205, 150, 13, standard);

    // what the figure shows, in words
    const double tx = 250;
    c.Left(tx, 40, f.Text[0] + ": " + (standard ? "standaard slab-off" : "tegengestelde slab-off"), 9, true);
    c.Left(tx, 58, "verticale sterkte bij nabij " + f.Text[3] + " D", 8);
    c.Left(tx, 71, standard ? "(de laagste van beide glazen)" : "(de hoogste van beide glazen)", 8);
    c.Left(tx, 92, f.Text[1] + " " + f.Text[2] + " in het leesgedeelte", 8.5, true, kPrism.darker(140));
    c.Left(tx, 105, standard ? "het glas wordt naar onderen dunner" : "het glas wordt naar onderen dikker",
           8);
    c.Left(tx, 130, "zijaanzicht, schematisch:", 7.5, false, kGuide.darker(130));
    c.Left(tx, 141, "het prisma is overdreven getekend", 7.5, false, kGuide.darker(130));
}

void DrawAdvice(TCanvas& c, const TFigure& f) {
    const double x0 = 14, s = 30.0, yTop = 52, yAxis = 122, maxP = 14;
    auto X = [&](double p) { return x0 + std::min(p, maxP) * s; };
    struct Band {
        double from, to;
        QColor colour;
        QString text;
    };
    const Band bands[] = {
        {0, 1.5, QColor(0xe4, 0xf2, 0xe1), "gewoonlijk\ngeen\nslab-off"},
        {1.5, 6, QColor(0xdc, 0xea, 0xf6), "slab-off op één glas\n(geen commentaar)"},
        {6, 12, QColor(0xfb, 0xe3, 0xc4), "advies: soort \"beide\"\n(de helft op elk glas)"},
        {12, maxP, QColor(0xe6, 0xe6, 0xe6), "geen advies\nmeer"},
    };
    for (const Band& b : bands) {
        c.NoPen();
        c.Fill(b.colour);
        c.Rect(X(b.from), yTop, X(b.to) - X(b.from), yAxis - yTop);
        c.NoFill();
    }
    c.Pen(kInk, 0.8);
    c.Arrow(x0, yAxis, X(maxP) + 8, yAxis);
    const double ticks[] = {0, 1.5, 3, 6, 9, 12};
    for (double t : ticks) {
        c.Pen(kInk, 0.6);
        c.Line(X(t), yAxis, X(t), yAxis + 4);
        c.Centre(X(t), yAxis + 11, Comma(t, t == 1.5 ? 1 : 0), 7.5);
    }
    for (double t : {1.5, 6.0, 12.0}) {
        c.Pen(kInk, 0.6, Qt::DashLine);
        c.Line(X(t), yTop, X(t), yAxis);
    }
    c.Centre(X(7), yAxis + 26, "totale verticale onbalans P in prismadioptrie (Δ)", 8);
    for (const TExampleMark& m : f.Marks) {
        c.Pen(kPrism.darker(140), 0.8);
        c.Line(X(m.Total), 24, X(m.Total), yAxis);
    }
    for (const Band& b : bands)
        c.TextOnPatch(X(b.from) + 2, yTop + 18, X(b.to) - X(b.from) - 4, yAxis - yTop - 20,
                      Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, b.text, 7.5, b.colour);

    // the worked examples, labels lifted when they would touch
    std::vector<TExampleMark> marks = f.Marks;
    std::sort(marks.begin(), marks.end(), [](auto& l, auto& r) { return l.Total < r.Total; });
    double lastX = -1e9;
    int level = 0;
    for (const TExampleMark& m : marks) {
        const double x = X(m.Total);
        level = (x - lastX < 34) ? 1 - level : 0;
        lastX = x;
        const double ly = 10 + level * 20;
        c.Pen(kPrism.darker(140), 0.8);
        c.Line(x, ly + 14, x, 24);
        c.Fill(kPrism);
        c.Dot(x, yAxis, 2.6);
        c.NoFill();
        c.Centre(x, ly, m.Label, 7.5, true, kPrism.darker(160));
        c.Centre(x, ly + 9, m.TotalText, 7.5, false, kPrism.darker(160));
    }
}

void DrawPowerFactor(TCanvas& c, const TFigure& f) {
    // f.Values[0] = F; x: vertex distance 0..20 mm; y: magnification in per cent
    const double power = f.Values[0];
    const double gx = 50, gw = 260, gy = 14, gh = 140;
    auto factor = [](double F, double vertexMm) { return PowerFactor(F, vertexMm); };
    double lo = 0, hi = 0;
    for (double F : {power, -power}) {
        lo = std::min(lo, (factor(F, 20) - 1) * 100);
        hi = std::max(hi, (factor(F, 20) - 1) * 100);
    }
    lo = std::floor(lo / 2) * 2;
    hi = std::ceil(hi / 2) * 2;
    auto X = [&](double mm) { return gx + mm / 20.0 * gw; };
    auto Y = [&](double pct) { return gy + (hi - pct) / (hi - lo) * gh; };
    for (double p = lo; p <= hi + 1e-9; p += 2) {
        c.Pen(kGrid, 0.4);
        c.Line(gx, Y(p), gx + gw, Y(p));
        c.Right(gx - 4, Y(p), (p > 0 ? "+" : "") + Comma(p, 0) + " %", 7);
    }
    for (double mm = 0; mm <= 20; mm += 4) {
        c.Pen(kGrid, 0.4);
        c.Line(X(mm), gy, X(mm), gy + gh);
        c.Centre(X(mm), gy + gh + 9, QString::number(mm), 7);
    }
    c.Centre(gx + gw / 2, gy + gh + 22, "hoornvliestopafstand in mm", 8);
    c.Pen(kInk, 0.8);
    c.Line(gx, Y(0), gx + gw, Y(0));
    for (int sign = 1; sign >= -1; sign -= 2) {
        const double F = sign * power;
        QPainterPath curve;
        curve.moveTo(c.P(X(0), Y((factor(F, 0) - 1) * 100)));
        for (double mm = 0.5; mm <= 20.001; mm += 0.5) curve.lineTo(c.P(X(mm), Y((factor(F, mm) - 1) * 100)));
        c.Pen(sign > 0 ? kLensLine : kPrism.darker(120), 1.6);
        c.Path(curve);
        c.Left(X(20) + 4, Y((factor(F, 20) - 1) * 100), PowerText(F) + " D", 8, true,
               sign > 0 ? kLensLine : kPrism.darker(140));
    }
    c.Pen(kInk, 0.6, Qt::DashLine);
    c.Line(X(12), gy, X(12), gy + gh);
    c.Fill(kInk);
    for (int i = 0; i < 4; ++i) {
        const double mm = i < 2 ? 12 : 0, F = (i % 2 == 0) ? power : -power;
        const double pct = (factor(F, mm) - 1) * 100;
        c.Pen(kInk, 0.5);
        c.Dot(X(mm), Y(pct), 2.0);
        // beside the point, on the side where its curve does not run
        if (mm > 0)
            c.TextOnPatch(X(mm) - 405, Y(pct) + (F > 0 ? -7 : 7) - 10, 400, 20,
                          Qt::AlignRight | Qt::AlignVCenter, f.Text[i], 7.5, Qt::white);
        else
            c.TextOnPatch(X(mm) + 5, Y(pct) + (F > 0 ? -18 : 18) - 10, 400, 20,
                          Qt::AlignLeft | Qt::AlignVCenter, f.Text[i], 7.5, Qt::white);
    }
    c.NoFill();
    c.Left(X(12) + 3, gy + 6, "bril", 7.5, true);
    c.Left(X(0) + 3, gy + 6, "contactlens", 7.5, true);
    c.Left(gx + gw + 50, 40, "sterktefactor", 8, true);
    c.Left(gx + gw + 50, 52, "1 / (1 − h × F)", 8);
    c.Left(gx + gw + 50, 64, "h = hoornvliestopafstand", 7.5);
    c.Left(gx + gw + 50, 74, "+ 3 mm", 7.5);
}

}  // namespace

QString PowerText(double dioptres) {
    const QString s = Comma(dioptres, 2);
    return (s.startsWith(QChar(0x2212)) || s == "0,00") ? s : "+" + s;
}

QString PrepareFigure(TFigure& figure, const std::vector<TExampleMark>& marks) {
    const QString& kind = figure.Kind;
    const QStringList& a = figure.Args;
    QString error;
    if (kind == "prentice") {
        figure.SizeMm = {160, 62};
        const auto F = a.size() == 2 ? Number(a[0]) : std::nullopt;
        const auto depth = a.size() == 2 ? Number(a[1]) : std::nullopt;
        if (!F || !depth || *F == 0) return "needs a power and a reading depth (F DEPTH)";
        const auto plus = LensPrism({std::fabs(*F), 0, 180, 0}, *depth);
        const auto minus = LensPrism({-std::fabs(*F), 0, 180, 0}, *depth);
        if (!plus || !minus) return "does not compute";
        figure.Values = {std::fabs(*F), std::fabs(*depth)};
        figure.Text = {PowerText(std::fabs(*F)),
                       PowerText(-std::fabs(*F)),
                       QString::number(std::fabs(*depth)).replace('.', ',') + " mm",
                       Comma(std::fabs(*depth) / 10, 1) + " cm",
                       Prism(plus->PrismOSText),
                       Prism(minus->PrismODText),
                       Comma(std::fabs(*F), 2)};
        return {};
    }
    if (kind == "cilinder") {
        figure.SizeMm = {160, 58};
        const auto C = a.size() == 1 ? Number(a[0]) : std::nullopt;
        if (!C || *C == 0) return "needs a cylinder (C)";
        figure.Text = {PowerText(*C)};
        for (double axis : {180.0, 45.0, 90.0}) {
            const auto fv = Vertical({0, *C, axis, 0});
            if (!fv) return "does not compute";
            figure.Text << Comma(*fv / *C, 2) << PowerText(*fv);
        }
        return {};
    }
    if (kind == "paar") {
        figure.SizeMm = {160, 66};
        const auto p = Prescription(a, error);
        if (!p) return error;
        const auto fod = Vertical(p->OD), fos = Vertical(p->OS);
        const auto pod = LensPrism(p->OD, p->ReadingDepth), pos = LensPrism(p->OS, p->ReadingDepth);
        const auto total = Advice(*p, calc::skStandard);
        if (!fod || !fos || !pod || !pos || !total) return "does not compute";
        // below the optical centre a lens of positive power gives base up
        const double sod = (*fod >= 0 ? 1 : -1) * (pod->PrismOD + pod->PrismOS);
        const double sos = (*fos >= 0 ? 1 : -1) * (pos->PrismOD + pos->PrismOS);
        figure.Values = {*fod, *fos, sod, sos, p->ReadingDepth, total->PrismOD + total->PrismOS};
        const auto lensText = [](const calc::TSlabOffResult& r) {
            return Prism(r.PrismOD >= r.PrismOS ? r.PrismODText : r.PrismOSText);
        };
        figure.Text = {
            PowerText(*fod),  PowerText(*fos),
            lensText(*pod),   *fod >= 0 ? "base up" : "base down",
            lensText(*pos),   *fos >= 0 ? "base up" : "base down",
            lensText(*total), QString::number(std::fabs(p->ReadingDepth)).replace('.', ',') + " mm"};
        return {};
    }
    if (kind == "slaboff" || kind == "tegengesteld") {
        figure.SizeMm = {160, 66};
        const auto p = Prescription(a, error);
        if (!p) return error;
        const bool standard = kind == "slaboff";
        const auto r = Advice(*p, standard ? calc::skStandard : calc::skOpposite);
        if (!r) return "does not compute";
        if (r->PrismOD + r->PrismOS == 0) return "shows no imbalance";
        const bool od = r->PrismOD > 0;
        const auto fv = Vertical(od ? p->OD : p->OS);
        if (!fv) return "does not compute";
        figure.Text = {od ? "OD" : "OS", Prism(od ? r->PrismODText : r->PrismOSText),
                       QString::fromStdString(od ? r->BaseOD : r->BaseOS), PowerText(*fv)};
        return {};
    }
    if (kind == "advies") {
        figure.SizeMm = {160, 58};
        if (!a.isEmpty()) return "takes no values";
        figure.Marks = marks;
        return {};
    }
    if (kind == "sterktefactor") {
        figure.SizeMm = {160, 64};
        const auto F = a.size() == 1 ? Number(a[0]) : std::nullopt;
        if (!F || *F == 0) return "needs a power (F)";
        figure.Values = {std::fabs(*F)};
        for (double mm : {12.0, 0.0})
            for (double sign : {1.0, -1.0}) figure.Text << PowerFactorText(sign * std::fabs(*F), mm);
        return {};
    }
    return "unknown figure '" + kind + "'";
}

double PowerFactor(double dioptres, double vertexMm) {
    return 1.0 / (1.0 - (vertexMm + 3.0) / 1000.0 * dioptres);
}

QString PowerFactorText(double dioptres, double vertexMm) {
    const double f = PowerFactor(dioptres, vertexMm);
    const double pct = (f - 1) * 100;
    return Comma(f, 3) + " (" + (pct >= 0.05 ? "+" : "") + Comma(pct, 1) + " %)";
}

QSizeF TFigureObject::intrinsicSize(QTextDocument* doc, int, const QTextFormat& format) {
    const TFigure& f = figures_.at(static_cast<size_t>(format.intProperty(kIndexProperty)));
    const QPaintDevice* device = doc->documentLayout()->paintDevice();
    const double dpi = device ? device->logicalDpiX() : 96.0;
    return f.SizeMm * dpi / 25.4;
}

void TFigureObject::drawObject(QPainter* painter, const QRectF& rect, QTextDocument*, int,
                               const QTextFormat& format) {
    // The layout also offers a figure to the page before it when the margin above the figure
    // lies there; drawn there, it would be cut away yet leave its text in that page.
    if (painter->hasClipping() && painter->clipBoundingRect().intersected(rect).height() < rect.height() / 2)
        return;
    const TFigure& f = figures_.at(static_cast<size_t>(format.intProperty(kIndexProperty)));
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    TCanvas c(*painter, rect, rect.width() / (f.SizeMm.width() / kMmPerPoint), family_);
    if (f.Kind == "prentice") DrawPrentice(c, f);
    else if (f.Kind == "cilinder") DrawCylinder(c, f);
    else if (f.Kind == "paar") DrawPair(c, f);
    else if (f.Kind == "slaboff") DrawSlabLens(c, f, true);
    else if (f.Kind == "tegengesteld") DrawSlabLens(c, f, false);
    else if (f.Kind == "advies") DrawAdvice(c, f);
    else if (f.Kind == "sterktefactor") DrawPowerFactor(c, f);
    painter->restore();
}

}  // namespace docs
