#pragma once

class QWidget;

namespace ui {

/** Loads the pictures and maps the typefaces the windows are designed with onto
    metric-compatible free ones. Call once, after the application object exists. */
void PrepareResources();

/** Sizes every label whose `autoSize` property is set to its text, as it stands now. */
void AutoSizeLabels(QWidget* window);

}  // namespace ui
