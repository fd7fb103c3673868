#pragma once
// The typefaces the windows are designed with, and their sizes in pixels.

class QWidget;

namespace ui {

/** Maps the typefaces the windows are designed with ("MS Sans Serif", Arial, "Times New Roman")
    onto metric-compatible free ones. Call once, after the application object exists. */
void UseFreeTypefaces();

/** Gives each widget of `window` that has a `pixelSize` property a font of that many pixels,
    parents before their children, so that children without one inherit their parent's size.
    (A Designer font holds whole points only; the windows are designed in pixels.) */
void ApplyPixelSizes(QWidget* window);

}  // namespace ui
