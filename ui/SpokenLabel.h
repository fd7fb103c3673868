#pragma once

class QLabel;

namespace ui {

/** A label that shows a value beside a caption gets an accessible name of its own ("Basis OD");
    Qt then hides the shown text from screen readers. After this call the label keeps that name
    and offers its current text as the accessible text, so a screen reader speaks both. */
void SpeakTextAfterName(QLabel* label);

}  // namespace ui
