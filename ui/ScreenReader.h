#pragma once
// What a screen reader (Orca) needs of the windows beyond the accessible names and descriptions
// of the layouts: edit boxes read with their whole text, labels read with their name and their
// shown value, the status bar known as one, windows that a screen reader learns about only once
// they show, and the advice spoken when it changes. One factory makes every accessible of our own,
// chosen by the mark that these calls leave on the widget.

#include <QWidget>

class QLabel;
class QLineEdit;

namespace ui {

/** Once per program: a screen reader hears of a window's controls only while the window shows.
    (Qt tells it "showing" when a window appears, never "visible"; a reader that asked about a
    control while its window was hidden keeps it as invisible and leaves it out of its review of
    the window.) Windows call it; later calls do nothing. */
void SupportScreenReaders();

/** The edit box is read with its whole text, its accessible description (the unit) after its
    name. Qt's own edit-box accessible reports a text-attribute run of no characters at each
    offset, which screen readers that join the runs read as the text without its last character. */
void SpeakWholeText(QLineEdit* field);

/** A label that shows a value beside a caption gets an accessible name of its own ("Basis OD");
    Qt then hides the shown text from screen readers. After this call the label keeps that name
    and offers its current text as the accessible text, so a screen reader speaks both. */
void SpeakTextAfterName(QLabel* label);

/** The widget is the window's status bar for a screen reader, which reads its labels on demand. */
void SpeakAsStatusBar(QWidget* bar);

/** Tells a screen reader a text when something changed away from the focus (the advice after
    Enter): an object with the notification role that is told to appear, with the text as its name.
    It is never shown. */
class TAnnouncement : public QWidget {
public:
    explicit TAnnouncement(QWidget* parent);

    /** Spoken once, wherever the focus is. */
    void Announce(const QString& text);
};

}  // namespace ui
