#pragma once
// The calculator window: the prescription fields, the choice of slab-off kind, the result area
// and the status bar with the date and clock.
//
// Names in this window (the layout is in UMain.ui):
//   ES/EC/EAs/EA + OD/OS  edit boxes: sphere, cylinder, axis, addition of the right (OD) or left
//                         (OS) eye; Eh the reading depth in millimetres. form::kFields
//                         (form/Fields.h) ties them to the prescription's fields and gives
//                         their row heads (Label5..8, Label14), units (Label10..13, Label15)
//                         and accessible names.
//   RB1, RB2, RB3         slab-off kind: standard, opposite, both (in GroupBox "Soort slab-off";
//                         form::kKinds)
//   LSlab/LBase + OD/OS   results: prism and base direction per eye; LCommentaar the comment
//                         (form::kResults)
//   LNotes                the notes on values that no prescription has, beside the fields
//   Button1, Button2      "Slab-off berekenen", "Brilrecept wissen"
//   StatusPanel0..2       status bar: maker, date, clock (Timer1 ticks every second)
//   MainMenu1             menu bar: Programma1 (Print1, AdviesKopieren1, Afsluiten1),
//                         Documentatie1 (Slaboff1, RichtlijnenonderzoekSlaboff1, hidden
//                         Prijslijstslaboff1, Aniseikonia1),
//                         Info1 (Brennomarbv1 = the information window, WebsiteBrennomarBV1,
//                         EmailBrennomar1)
//   Plakken1              "Plakken" (Ctrl+V): the window's context menu outside the fields
//   LabelN, GroupBoxN     fixed captions; Label2 is the Δ set into the gap of Label1's text
//   Handlers are named after control and event: Button1Click, Timer1Timer, FormCreate; KindClick
//   for RB1 to RB3.
//   The window's rules are the form model's (form/CalculatorForm.h): each handler passes its event
//   on and shows the answer; no control is read back to decide anything.

#include <QMainWindow>
#include <QTimer>
#include <array>
#include <functional>
#include <memory>

class QLabel;
class QLineEdit;
class QRadioButton;

#include "platform/Desktop.h"
#include "form/CalculatorForm.h"

namespace Ui {
class TFMain;
}
namespace ui {
class TAnnouncement;
}

class TFMain : public QMainWindow {
    Q_OBJECT

public:
    explicit TFMain(platform::TDesktop desktop, QWidget* parent = nullptr);
    ~TFMain() override;

    /** What the Info command calls to show the information window. */
    void ShowInformationWindowWith(std::function<void()> show) { showInformationWindow = std::move(show); }

    /** Writes the date and time now, as the clock does every second. */
    void RefreshClock() { Timer1Timer(); }
    /** A prescription from the practice software (see form/Link.h): filled in and calculated,
        or a message that says what could not be read. */
    void OpenLink(const std::string& link) { Show(form.LinkOpened(link)); }
    /** A prescription handed over as text (a file, standard input): a link's text or lens-data
        records (form/HandOver.h). */
    void OpenText(const std::string& text) { Show(form.TextHandedOver(text)); }
    /** The message why a prescription handed over could not be read; nothing is filled in. */
    void LinkNotReceived(const std::string& message) { Show(form.LinkNotReceived(message)); }

    const form::TRegionalSettings& RegionalSettings() const { return form.RegionalSettings(); }

protected:
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Handlers, named after their control and event.
    void FormCreate();
    void Button1Click();
    void Button2Click();
    void Change(form::TField field, const QString& text);
    void KindClick(calc::TSlabOffKind kind);
    void Timer1Timer();
    void EnterPressed();
    void FieldExit(form::TField field);
    void Print1Click();
    void AdviesKopieren1Click();
    void Plakken1Click();
    void Afsluiten1Click();
    void Slaboff1Click();
    void RichtlijnenonderzoekSlaboff1Click();
    void Prijslijstslaboff1Click();
    void Aniseikonia1Click();
    void Brennomarbv1Click();
    void WebsiteBrennomarBV1Click();
    void EmailBrennomar1Click();

    void Place();
    /** The fields' row heads, units and names, and the company, from the program's texts. */
    void ShowCaptions();
    /** The result area: the prisms, the bases and the comment, in the order of form::kResults. */
    std::array<QLabel*, form::kResults.size()> ResultLabels() const;
    QRadioButton* KindButton(calc::TSlabOffKind kind) const;
    /** Shows what the form answered, and the form as it now is. */
    void Show(const form::TAnswer& answer);
    void ShowResultArea();
    void ShowNotes();

    std::unique_ptr<Ui::TFMain> ui;
    ui::TAnnouncement* advice = nullptr;  // tells a screen reader the result area after each change
    std::function<void()> showInformationWindow;
    std::array<QLineEdit*, 9> fields{};  // the edit boxes, in the order of form::kFields
    platform::TDesktop desktop;
    form::TCalculatorForm form;  // the window's rules: what the handlers pass their events to
    QTimer Timer1;
    std::unique_ptr<platform::TWindowPrinter> printer;  // keeps the copy count chosen last
    bool placedByFrame = false;
};
