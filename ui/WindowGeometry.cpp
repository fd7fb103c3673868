#include "ui/WindowGeometry.h"

#include <QEvent>
#include <QLabel>
#include <QVariant>
#include <QWidget>
#include <QWindow>

namespace ui {

void AutoSizeLabels(QWidget* window) {
    for (QLabel* label : window->findChildren<QLabel*>())
        if (label->property("autoSize").toBool()) {
            label->ensurePolished();
            label->adjustSize();
        }
}

QMargins FrameOf(const QWidget* window) {
    if (const QWindow* handle = window->windowHandle()) return handle->frameMargins();
    return {};
}

void PlaceFrameAt(QWidget* window, const QPoint& corner, const QMargins& frame) {
    window->setGeometry(QRect(corner + QPoint(frame.left(), frame.top()), window->size()));
}

bool ShowsFramed(const QWidget* window, const QObject* watched, const QEvent* event) {
    const QWindow* handle = window->windowHandle();
    if (!handle || watched != handle) return false;
    const QEvent::Type type = event->type();
    return (type == QEvent::Expose || type == QEvent::Move || type == QEvent::Resize) &&
           handle->isExposed() && !handle->frameMargins().isNull();
}

}  // namespace ui
