#pragma once

class QPixmap;
class QWidget;

namespace ui {

/** Loads the pictures and maps the typefaces the windows are designed with onto
    metric-compatible free ones. Call once, after the application object exists. */
void PrepareResources();

/** The logo: a glass prism splitting a white ray into a spectrum, 184 × 120, 24-bit colour. */
QPixmap Logo();

/** Gives each widget of `window` that has a `pixelSize` property a font of that many pixels,
    parents before their children, so that children without one inherit their parent's size.
    (A Designer font holds whole points only; the windows are designed in pixels.) */
void ApplyPixelSizes(QWidget* window);

/** Sizes every label whose `autoSize` property is set to its text, as it stands now. */
void AutoSizeLabels(QWidget* window);

}  // namespace ui
