#include "ui/UMain.h"

#include "ui_UMain.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLayout>
#include <QWindow>
#include <exception>

#include "ui/DocumentsAndLinks.h"
#include "ui/Pictures.h"
#include "ui/Typefaces.h"
#include "ui/WindowGeometry.h"
#include "texts/Maker.h"
#include "ui/MessageBoxes.h"
#include "ui/PrescriptionForm.h"
#include "calc/SlabOffTexts.h"
#include "ui/SpokenLabel.h"
#include "ui/ScreenReader.h"
#include "texts/Texts.h"

namespace {

QString Text(const std::string& s) { return QString::fromStdString(s); }

/** The result area in its own words, as one text: "Slab-off OD: 0,0 Δ base up. Slab-off OS: 3,0 Δ
    base up. Commentaar: Geen commentaar". */
QString SpokenResult(const Ui::TFMain& ui) {
    const auto eye = [](const QLabel* caption, const QLabel* prism, const QLabel* delta, const QLabel* base) {
        return caption->text().trimmed() + QLatin1Char(' ') + prism->text() + QLatin1Char(' ') +
               delta->text() + QLatin1Char(' ') + base->text() + QLatin1String(". ");
    };
    return eye(ui.Label17, ui.LSlabOD, ui.Label19, ui.LBaseOD) +
           eye(ui.Label18, ui.LSlabOS, ui.Label20, ui.LBaseOS) + ui.Label21->text() + QLatin1Char(' ') +
           ui.LCommentaar->text();
}

}  // namespace

TFMain::TFMain(platform::TDesktop desktopServices, QWidget* parent)
    : QMainWindow(parent),
      desktop(std::move(desktopServices)),
      printer(std::make_unique<platform::TWindowPrinter>(desktop.Printing)) {
    ui::SupportScreenReaders();  // before the controls are made
    ui = std::make_unique<Ui::TFMain>();
    ui->setupUi(this);
    ui::ApplyPixelSizes(this);
    ui->ILogo->setPixmap(ui::Logo());
    // The window keeps its designed size: client area plus menu bar, not resizable, no maximise.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    // (The client area's fixed size is in the layout; the window follows it.)
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    ui::AutoSizeLabels(this);
    // The delta sign stands in the run of blanks that Label1 leaves for it, one blank in,
    // wherever the typeface puts them.
    const QString caption = ui->Label1->text();
    const QString beforeDelta = caption.left(caption.indexOf(QStringLiteral("  ")) + 1);
    ui->Label2->move(ui->Label1->x() + QFontMetrics(ui->Label1->font()).horizontalAdvance(beforeDelta),
                     ui->Label2->y());
    // The head of the reading-depth field ends where it was laid out to end, 8 pixels before
    // its field, however wide the typeface makes it (in Liberation Sans it would touch the field).
    ui->Label14->move(ui->Label14->buddy()->x() - 8 - ui->Label14->width(), ui->Label14->y());

    // The results keep their names from the layout and speak their shown values too.
    for (QLabel* result : ResultLabels()) ui::SpeakTextAfterName(result);
    ui::SpeakAsStatusBar(ui->StatusBar1);
    advice = new ui::TAnnouncement(ui->Client);

    for (std::size_t i = 0; i < ui::kFieldBindings.size(); ++i)
        fields[i] = findChild<QLineEdit*>(QLatin1String(ui::kFieldBindings[i].EditName));
    for (QLineEdit* field : fields) {
        ui::SpeakWholeText(field);
        connect(field, &QLineEdit::textChanged, this, &TFMain::Change);
        // Enter in a field calculates; every other key is left to the field.
        connect(field, &QLineEdit::returnPressed, this, [this] { FieldKeyPress('\r'); });
        // The keypad's decimal key types the user's decimal separator (see eventFilter).
        field->installEventFilter(this);
    }
    // The push buttons are auto-default (see the .ui): Enter on a focused button presses it.
    connect(ui->Button1, &QPushButton::clicked, this, &TFMain::Button1Click);
    connect(ui->Button2, &QPushButton::clicked, this, &TFMain::Button2Click);
    // Only the button that becomes selected reports; choosing the selected one does nothing.
    connect(ui->RB1, &QRadioButton::toggled, this, [this](bool on) {
        if (on) RB1Click();
    });
    connect(ui->RB2, &QRadioButton::toggled, this, [this](bool on) {
        if (on) RB2Click();
    });
    connect(ui->RB3, &QRadioButton::toggled, this, [this](bool on) {
        if (on) RB3Click();
    });
    connect(&Timer1, &QTimer::timeout, this, &TFMain::Timer1Timer);
    connect(ui->Print1, &QAction::triggered, this, &TFMain::Print1Click);
    connect(ui->Afsluiten1, &QAction::triggered, this, &TFMain::Afsluiten1Click);
    connect(ui->Slaboff1, &QAction::triggered, this, &TFMain::Slaboff1Click);
    connect(ui->RichtlijnenonderzoekSlaboff1, &QAction::triggered, this,
            &TFMain::RichtlijnenonderzoekSlaboff1Click);
    connect(ui->Prijslijstslaboff1, &QAction::triggered, this, &TFMain::Prijslijstslaboff1Click);
    connect(ui->Aniseikonia1, &QAction::triggered, this, &TFMain::Aniseikonia1Click);
    connect(ui->Brennomarbv1, &QAction::triggered, this, &TFMain::Brennomarbv1Click);
    connect(ui->WebsiteBrennomarBV1, &QAction::triggered, this, &TFMain::WebsiteBrennomarBV1Click);
    connect(ui->EmailBrennomar1, &QAction::triggered, this, &TFMain::EmailBrennomar1Click);

    ui->RB1->setFocus();
    FormCreate();
    Timer1.start(1000);
}

TFMain::~TFMain() = default;

void TFMain::FormCreate() {
    settings = desktop.RegionalSettings();
    Timer1Timer();

    Place();
}

void TFMain::Place() {
    // Centred in the work area (its offset included) by the outer size. Until the window
    // manager has framed the window its frame is not known and the outer size is the window's
    // own; once the frame is known the window is placed again by it (see eventFilter).
    const QMargins frame = ui::FrameOf(this);
    if (frame.isNull()) {
        move(platform::CentreInWorkArea(desktop.WorkArea(), frameGeometry().size().expandedTo(sizeHint())));
        return;
    }
    ui::PlaceFrameAt(this, platform::CentreInWorkArea(desktop.WorkArea(), size().grownBy(frame)), frame);
}

void TFMain::showEvent(QShowEvent* event) {
    if (!placedByFrame && windowHandle()) windowHandle()->installEventFilter(this);
    QMainWindow::showEvent(event);
}

bool TFMain::eventFilter(QObject* watched, QEvent* event) {
    if (!placedByFrame && ui::ShowsFramed(this, watched, event)) {
        // A window manager has told its frame. Without one there is no frame and the first
        // placement stands.
        placedByFrame = true;
        windowHandle()->removeEventFilter(this);
        Place();
    } else if (event->type() == QEvent::KeyPress) {
        // On the numeric keypad the decimal key types "." whatever the keyboard layout; in the
        // fields it types the decimal separator of the regional settings instead.
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool keypadDecimal =
            (key->modifiers() & Qt::KeypadModifier) &&
            (key->key() == Qt::Key_Period || key->key() == Qt::Key_Comma) &&
            !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
        auto* field = qobject_cast<QLineEdit*>(watched);
        if (keypadDecimal && field && !field->isReadOnly()) {
            field->insert(Text(settings.DecimalSeparator));
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void TFMain::Timer1Timer() {
    const calc::TMoment now = desktop.Now();
    ui->StatusPanel1->setText(Text(calc::DateText(now, settings)));
    ui->StatusPanel2->setText(Text(calc::TimeText(now, settings)));
}

void TFMain::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LocaleChange) {
        settings = desktop.RegionalSettings();
        Timer1Timer();
    }
    QMainWindow::changeEvent(event);
}

calc::TSlabOffKind TFMain::SelectedKind() const {
    if (ui->RB2->isChecked()) return calc::skOpposite;
    if (ui->RB3->isChecked()) return calc::skBoth;
    return calc::skStandard;
}

calc::TPrescriptionTexts TFMain::FieldTexts() const {
    calc::TPrescriptionTexts t;
    for (std::size_t i = 0; i < ui::kFieldBindings.size(); ++i)
        calc::FieldOf(t, ui::kFieldBindings[i].Field) = fields[i]->text().toStdString();
    return t;
}

std::array<QLabel*, 5> TFMain::ResultLabels() const {
    return {ui->LSlabOD, ui->LSlabOS, ui->LBaseOD, ui->LBaseOS, ui->LCommentaar};
}

void TFMain::SetResultCurrent(bool current) {
    for (QLabel* label : ResultLabels()) label->setEnabled(current);
}

void TFMain::Change() { SetResultCurrent(false); }

bool TFMain::ResultIsCurrent() const { return ui->LSlabOD->isEnabled(); }

void TFMain::Button1Click() {
    SetResultCurrent(true);
    calc::TSlabOffOutcome outcome;
    try {
        outcome = calc::ComputeSlabOff(FieldTexts(), SelectedKind(), settings.DecimalSeparator);
    } catch (const std::exception& e) {
        // Nothing may cross the event dispatch: report it and leave the old result greyed.
        ui::ShowErrorReport(this, QString::fromLocal8Bit(e.what()));
        Change();
        return;
    }
    switch (outcome.Failure) {
        case calc::TSlabOffFailure::Input:
            ui::ShowInformation(this, QString::fromUtf8(texts::kInputMessage));
            Change();
            return;
        case calc::TSlabOffFailure::Overflow:
            // The old result does not answer this prescription: grey it, as after bad input.
            ui::ShowErrorReport(this, Text(outcome.Message));
            Change();
            return;
        case calc::TSlabOffFailure::None:
            ShowResult(*outcome.Result);
            advice->Announce(SpokenResult(*ui));
            return;
    }
}

void TFMain::ShowResult(const calc::TSlabOffResult& r) {
    ui->LBaseOD->setText(Text(r.BaseOD));
    ui->LBaseOS->setText(Text(r.BaseOS));
    ui->LCommentaar->setText(Text(r.Comment));
    ui->LSlabOD->setText(Text(r.PrismODText));
    ui->LSlabOS->setText(Text(r.PrismOSText));
    for (QLabel* label : ResultLabels()) label->adjustSize();
}

void TFMain::Button2Click() {
    Change();
    const calc::TPrescriptionTexts start;
    for (std::size_t i = 0; i < ui::kFieldBindings.size(); ++i)
        fields[i]->setText(Text(calc::FieldOf(start, ui::kFieldBindings[i].Field)));
    advice->Announce(SpokenResult(*ui));
}

void TFMain::Afsluiten1Click() { close(); }

void TFMain::Slaboff1Click() { ui::OpenDocument(this, desktop, QStringLiteral("slab_off.pdf")); }

void TFMain::RichtlijnenonderzoekSlaboff1Click() {
    ui::OpenDocument(this, desktop, QStringLiteral("Richtlijnen onderzoek Slab off.pdf"));
}

void TFMain::Prijslijstslaboff1Click() { ui::OpenDocument(this, desktop, maker::kPriceListFile); }

void TFMain::Aniseikonia1Click() { ui::OpenDocument(this, desktop, QStringLiteral("aniseikonie.pdf")); }

void TFMain::Brennomarbv1Click() {
    if (showInformationWindow) showInformationWindow();
}

void TFMain::WebsiteBrennomarBV1Click() { ui::OpenWebsite(this, desktop); }

void TFMain::EmailBrennomar1Click() { ui::OpenMail(this, desktop); }

void TFMain::Print1Click() {
    // A greyed result does not belong to the prescription on screen: calculate first, as Enter
    // does, and print nothing when that fails (its message has been shown).
    if (!ResultIsCurrent()) {
        Button1Click();
        if (!ResultIsCurrent()) return;
    }
    const QString error = printer->Print(ui->Client, this);
    if (!error.isEmpty()) ui::ShowErrorReport(this, error);
}

void TFMain::FieldKeyPress(char key) {
    if (key == '\r') Button1Click();
}

void TFMain::KindChosen() {
    Change();
    Button1Click();
}

void TFMain::RB1Click() { KindChosen(); }
void TFMain::RB2Click() { KindChosen(); }
void TFMain::RB3Click() { KindChosen(); }
