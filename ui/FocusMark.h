#pragma once
// A focus mark a user can see on every control that can have the keyboard focus.

class QWidget;

namespace ui {

/** Gives `window` and everything in it, now and later (its message boxes and dialogs), a style
    that marks the control with the keyboard focus clearly, from the start and whatever moved the
    focus there: a dotted rectangle in the text colour around a radio button's caption and inside
    a push button (as Windows marks them), and a frame in the text colour around a field. Qt's own
    styles show a focus mark only after the first Tab, and Fusion's is faint. Everything else is
    drawn and measured as the application's style does it. */
void MarkFocus(QWidget* window);

}  // namespace ui
