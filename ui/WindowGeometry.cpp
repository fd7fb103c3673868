/*
 * Sizes labels to their text, places a window by its frame, and shifts two labels clear of a
 * value. ShowsFramed tells when FrameOf has real margins to give, which PlaceFrameAt can then
 * take. Nothing is kept here between calls except a property on the moved labels.
 */
#include "ui/WindowGeometry.h"

#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QVariant>
#include <QWidget>
#include <QWindow>
#include <algorithm>

namespace ui {

void AutoSizeLabels(QWidget* window) {
    for (QLabel* label : window->findChildren<QLabel*>())
        if (label->property("autoSize").toBool()) {
            // Applies the style first, since its font decides the size the text needs.
            label->ensurePolished();
            label->adjustSize();
        }
}

QMargins FrameOf(const QWidget* window) {
    if (const QWindow* handle = window->windowHandle()) return handle->frameMargins();
    return {};
}

void PlaceFrameAt(QWidget* window, const QPoint& corner, const QMargins& frame) {
    // setGeometry excludes the frame: corner (100, 50) with margins left 8, top 30 puts the client
    // area at (108, 80).
    window->setGeometry(QRect(corner + QPoint(frame.left(), frame.top()), window->size()));
}

bool ShowsFramed(const QWidget* window, const QObject* watched, const QEvent* event) {
    const QWindow* handle = window->windowHandle();
    if (!handle || watched != handle) return false;
    const QEvent::Type type = event->type();
    return (type == QEvent::Expose || type == QEvent::Move || type == QEvent::Resize) &&
           handle->isExposed() && !handle->frameMargins().isNull();
}

void KeepSignAfterValue(const QLabel* value, QLabel* sign, QLabel* base) {
    // Where the layout put them, kept on the labels the first time they are moved from there.
    const auto laidOutX = [](QLabel* label) {
        const char* const name = "laidOutX";
        // Stored once; reading x() again after a move would add shift upon shift.
        if (!label->property(name).isValid()) label->setProperty(name, label->x());
        return label->property(name).toInt();
    };
    const int signX = laidOutX(sign), baseX = laidOutX(base);
    const int afterValue =
        value->x() + value->width() + QFontMetrics(value->font()).horizontalAdvance(QLatin1Char(' '));
    // With the sign laid out at 60, an afterValue of 66 moves both labels by 6; 50 gives 0 and
    // puts them back.
    const int shift = std::max(0, afterValue - signX);
    sign->move(signX + shift, sign->y());
    base->move(baseX + shift, base->y());
}

}  // namespace ui
