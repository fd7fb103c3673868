#pragma once
// Sizes and frames of the windows.

#include <QMargins>

class QEvent;
class QLabel;
class QObject;
class QPoint;
class QWidget;

namespace ui {

/** Sizes every label whose `autoSize` property is set to its text, as it stands now. */
void AutoSizeLabels(QWidget* window);

/** The frame of a shown window as the window system knows it (the widget's own idea of its frame
    may date from before the window manager framed it); none before the window is made. */
QMargins FrameOf(const QWidget* window);

/** Moves `window` so that the outer corner of its frame, `frame` as the window manager draws it,
    stands at `corner`. The window is placed by its client area, a frame's width inside that
    corner: the widget's own idea of its frame may still be the one from before the window manager
    framed it, or none while it is hidden. */
void PlaceFrameAt(QWidget* window, const QPoint& corner, const QMargins& frame);

/** Whether `event`, seen by a filter on the window handle of `window`, shows it exposed and framed:
    a window manager has told its frame. Without a window manager this never happens. */
bool ShowsFramed(const QWidget* window, const QObject* watched, const QEvent* event);

/** Keeps the prism sign `sign` one blank (in the value's font) after the prism value `value`,
    however wide the value is, and the base direction `base` as far after the sign as the layout
    put it; a value that leaves the sign room (every value up to "99,9") leaves both where the
    layout put them. Call it after each change of the value's text and size. */
void KeepSignAfterValue(const QLabel* value, QLabel* sign, QLabel* base);

}  // namespace ui
