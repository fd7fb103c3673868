#pragma once
// The calculator window's rules without a window: the nine field texts, the selected slab-off kind,
// the regional settings, the result area's five texts and whether they answer the prescription on
// screen, and the status bar's date and time. The window (ui/UMain) and the web page pass their
// events in and show what the form answers; neither reads a control back to decide anything.
// Standard C++ only; all texts are UTF-8.
//
// An event returns a TAnswer: what to do once, in its order. Afterwards View() is what shows.
// A message is shown while the result area is as View() says (greyed after a failure); when the
// user has closed it, the binding calls MessageClosed() and shows that answer (the focus moves).

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "calc/Prescription.h"
#include "form/DateTimeText.h"
#include "form/Fields.h"
#include "form/Link.h"
#include "form/Regional.h"

namespace form {

enum class TMessageKind {
    Information,  // the box titled "Information" with one "OK" button
    ErrorReport,  // the application's general error report, titled with the application title
};

/** A message box as it shows: its kind (the icon), its title and its text. */
struct TMessage {
    TMessageKind Kind = TMessageKind::Information;
    std::string Title;
    std::string Text;
};

/** The box titled "Information" with `text`. */
TMessage Information(std::string text);
/** The general error report: titled with the application title, its message followed by a full
    stop (the message "Floating point overflow" reads "Floating point overflow." in the box). */
TMessage ErrorReport(const std::string& message);

/** Everything the calculator window shows that depends on its rules. */
struct TFormView {
    TPrescriptionTexts Fields;  // the nine field texts
    calc::TSlabOffKind Kind = calc::skStandard;
    TResultTexts Result;
    /** False: the result is greyed, it does not answer the prescription on screen. */
    bool ResultIsCurrent = true;
    std::string Date;  // status panel 1; empty until the first tick
    std::string Time;  // status panel 2
    /** The decimal separator the fields take: the keypad's decimal key types it. */
    std::string DecimalSeparator;
    /** The note beside each field, in the order of kFields: empty, or what no prescription has
        ("Ongebruikelijke as OD: verwacht 0 tot 180°."; see form/Plausibility.h). A note comes
        when the user leaves the field (not on every key: "12" passes "1" on the way), when the
        form calculates and when a link or clearing writes the fields; it goes as soon as its
        field's text changes. It is not printed. */
    std::array<std::string, kFields.size()> Notes;
};

/** A selection in an edit box's text, from Start to End (equal: the caret), counted in UTF-16
    code units as the window's and the page's edit boxes count them. */
struct TSelection {
    std::size_t Start = 0;
    std::size_t End = 0;
    bool operator==(const TSelection&) const = default;
};

/** What one event asks of the window, once, in this order. */
struct TAnswer {
    /** The form set the field texts (clearing, a sign turned, a link): write View().Fields into
        the edit boxes, without passing on edit events (an edit would grey the result a link has
        just calculated; for the others it would change nothing more). */
    bool FieldsRewritten = false;
    /** Show this message; once the user has closed it, call MessageClosed(). */
    std::optional<TMessage> Message;
    /** Put the keyboard focus on this field, with its whole text selected. */
    std::optional<TField> Focus;
    /** The selection in the field whose text the form rewrote (the sign key's field). */
    std::optional<TSelection> Selection;
    /** The sentence a screen reader announces, wherever the focus is: "Slab-off OD: 0,0 Δ base up.
        Slab-off OS: 3,0 Δ base up. Commentaar: Geen commentaar". */
    std::optional<std::string> Announcement;
    /** The notes that this event brought (a note new beside its field, or another one), in the
        window's order, one sentence each: a screen reader says them when it is done speaking. */
    std::optional<std::string> NoteAnnouncement;
    /** Print the window now (only from BeforePrinting). */
    bool Print = false;
    /** Put this text on the clipboard (only from CopyAdvice). */
    std::optional<std::string> Clipboard;
};

class TCalculatorForm {
public:
    /** The form as the window starts: the start texts, the kind standard, the start result
        texts, current; nothing calculated. */
    explicit TCalculatorForm(TRegionalSettings settings = {});

    const TFormView& View() const { return view; }
    const TRegionalSettings& RegionalSettings() const { return settings; }

    /** A field's text changed (typed, pasted, or written by clearing): the result greys, and
        the field's note goes. */
    TAnswer FieldEdited(TField field, std::string text);
    /** The focus left a field: its note, if its value is one that no prescription has. */
    TAnswer FieldLeft(TField field);
    /** The sign key beside a field (a touch keypad may have no minus): the text's sign turns, as
        an edit (the result greys) whose text the window writes back (FieldsRewritten). A text
        with a leading minus loses it, a leading plus becomes a minus, "0" and an empty text
        become "-" (a number still to be typed), any other text gets a minus in front.
        `selection` is the field's selection before the key: it moves with the characters it
        held and never covers the sign, so that a selected number stays selected without its
        sign (a tap selects "2"; the sign key gives "-2" with "2" selected, and the digits typed
        next keep the minus) and a placed caret stays where it was in the number. Without one,
        the caret goes to the end. The answer's Selection is the new one. */
    TAnswer SignToggled(TField field, std::optional<TSelection> selection = std::nullopt);
    /** Enter in a field: calculates, as "Slab-off berekenen" does. */
    TAnswer EnterPressed();
    /** A kind was chosen: the result greys and is calculated again. Choosing the kind that is
        already selected does nothing. */
    TAnswer KindChosen(calc::TSlabOffKind kind);
    /** "Slab-off berekenen", or Enter: the nine texts and the kind give a new result, or a
        message. After an input failure or an overflow the old result texts stay, greyed at once
        (while the message shows too); after an input failure the focus goes to the first field
        that did not convert once the message is closed. */
    TAnswer Calculate();
    /** A link with a prescription (see form/Link.h): its nine values are written into the fields
        with the user's decimal separator and the kind chosen, then calculated as Enter does. A
        value that is no number with a point is written as it stands and gives the input message
        (the focus goes to the first such field in the conversion order), and nothing is
        calculated. A link that cannot be read changes nothing: its message says which part. */
    TAnswer LinkOpened(std::string_view link);
    /** A text pasted or dropped into the window (see form/HandOver.h): a link's text or lens-data
        records fill the fields they give (with the user's decimal separator) and calculate, as a
        link does; the reading depth stays as it is when the text gives none. A text that is no
        prescription, or lacks a value, changes nothing: its message says what is missing. */
    TAnswer TextHandedOver(std::string_view text);
    /** A link that never arrived (its file could not be read): `message` says so, and the form
        stays as it is. */
    TAnswer LinkNotReceived(std::string message);
    /** "Brilrecept wissen": the nine start texts; the result greys, the kind stays, nothing is
        calculated. */
    TAnswer Clear();
    /** Before printing: a greyed result is calculated first; nothing is printed when that fails. */
    TAnswer BeforePrinting();
    /** "Advies kopiëren": the prescription, the kind and the result as text for the clipboard
        (AdviceText). A greyed result is calculated first, as printing does; when that fails,
        nothing is copied and its message is shown. */
    TAnswer CopyAdvice();
    /** The prescription as the fields hold it, the kind, both prisms with their bases and the
        comment, a line each (the window's own words, the user's decimal separator). */
    std::string AdviceText() const;
    /** The user closed the message of the last answer. */
    TAnswer MessageClosed();
    /** The clock's tick: the date and time of `now` in the regional settings. */
    void Tick(const TMoment& now);
    /** The user's regional settings changed; the date and time are written again for `now`. */
    void RegionalSettingsChanged(TRegionalSettings newSettings, const TMoment& now);

    /** The result area in one sentence, as the announcement says it. */
    std::string SpokenResult() const;

private:
    TRegionalSettings settings;
    /** Writes the fields that `given` marks from `link` (numbers with a point) and its kind, then
        calculates as Enter does, or gives the input message for the first value that is no
        number (in the conversion order), nothing calculated. */
    TAnswer FillAndCalculate(const TLink& link, const std::array<bool, kFields.size()>& given);
    TFormView view;
    /** Writes the note of `only`, or of each field whose text changed since its note was
        written, for its text; the notes that changed into another note go into the answer's
        NoteAnnouncement. */
    void UpdateNotes(TAnswer& answer, std::optional<TField> only = std::nullopt);
    /** The fields whose text changed since their note was written (a note is written for a
        field when it is left, not again on each calculation while its text stays). */
    std::array<bool, kFields.size()> noteDue{};

    /** The field that did not convert, whose message shows: closing it moves the focus there. */
    std::optional<TField> focusWhenMessageCloses;
};

}  // namespace form
