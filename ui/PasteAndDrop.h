#pragma once
// A prescription pasted or dropped into the calculator window as text (see form/HandOver.h).
// Outside the edit boxes every paste and drop is handed over to the form, which fills the window
// or says why not. Into an edit box only a whole prescription is handed over: ordinary text stays
// the box's own paste or drop, so that "2,5" pasted into a field is simply typed. A dropped file is
// handed over as its text, wherever it is dropped.

#include <QObject>
#include <array>
#include <functional>
#include <optional>
#include <string>

class QLineEdit;
class QMimeData;
class QWidget;

namespace ui {

/** The clipboard's text as UTF-8; empty when it holds none. */
std::string ClipboardText();

/** Whether `text` is a prescription (a link's text or lens-data records, complete or not). */
bool IsPrescription(const std::string& text);

/** The text a drop hands over: the first local file's, read no further than the longest text the
    form reads and one byte more (so that a longer one is told as too long; an unreadable file
    gives an empty text), else the dropped text; none when the drop carries neither. */
std::optional<std::string> DroppedText(const QMimeData& data);

/** Watches `window` and its nine edit boxes for pastes and drops; what is to be handed over goes
    to `handOver`. Ctrl+V outside the boxes is the window's own command ("Plakken"): the window
    passes the clipboard's text on itself. */
class TPasteAndDrop : public QObject {
public:
    using THandOver = std::function<void(const std::string& text)>;
    TPasteAndDrop(QWidget* window, const std::array<QLineEdit*, 9>& fields, THandOver handOver);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool FieldEvent(QLineEdit* field, QEvent* event);
    bool WindowEvent(QEvent* event);
    /** The field's context-menu paste and its Ctrl+V: a prescription is handed over, anything
        else is the field's ordinary paste. */
    void PasteInto(QLineEdit* field);

    QWidget* window;
    THandOver handOver;
};

}  // namespace ui
