#include "UMain.h"

#include <QEvent>
#include <QLayout>
#include <QPrinter>
#include <exception>

#include "Fonts.h"
#include "Links.h"
#include "Maker.h"
#include "UAbout.h"
#include "MessageBoxes.h"
#include "PrescriptionForm.h"
#include "SlabOff.h"
#include "SpokenLabel.h"
#include "texts/Texts.h"

TFMain* FMain = nullptr;

namespace {

QString Text(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

TFMain::TFMain(platform::TDesktop desktopServices, QWidget* parent)
    : QMainWindow(parent), desktop(std::move(desktopServices)) {
    ui.setupUi(this);
    ui::ApplyPixelSizes(this);
    ui.ILogo->setPixmap(ui::Logo());
    // The window keeps its designed size: client area plus menu bar, not resizable, no maximise.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    ui.Client->setFixedSize(464, 508);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    ui::AutoSizeLabels(this);
    // The delta sign stands in the blanks that Label1 leaves for it, wherever the typeface
    // puts them.
    const QFontMetrics metrics(ui.Label1->font());
    ui.Label2->move(ui.Label1->x() + metrics.horizontalAdvance(QStringLiteral("correctie meer dan 6 ")),
                    ui.Label2->y());

    // The results keep their names from the layout and speak their shown values too.
    for (QLabel* result : {ui.LSlabOD, ui.LSlabOS, ui.LBaseOD, ui.LBaseOS, ui.LCommentaar})
        ui::SpeakTextAfterName(result);

    for (std::size_t i = 0; i < ui::kFieldBindings.size(); ++i)
        fields[i] = findChild<QLineEdit*>(QLatin1String(ui::kFieldBindings[i].EditName));
    for (QLineEdit* field : fields) {
        connect(field, &QLineEdit::textChanged, this, &TFMain::Change);
        // Enter in a field calculates; every other key is left to the field.
        connect(field, &QLineEdit::returnPressed, this, [this] { FieldKeyPress('\r'); });
    }
    connect(ui.Button1, &QPushButton::clicked, this, &TFMain::Button1Click);
    connect(ui.Button2, &QPushButton::clicked, this, &TFMain::Button2Click);
    // Only the button that becomes selected reports; choosing the selected one does nothing.
    connect(ui.RB1, &QRadioButton::toggled, this, [this](bool on) { if (on) RB1Click(); });
    connect(ui.RB2, &QRadioButton::toggled, this, [this](bool on) { if (on) RB2Click(); });
    connect(ui.RB3, &QRadioButton::toggled, this, [this](bool on) { if (on) RB3Click(); });
    connect(&Timer1, &QTimer::timeout, this, &TFMain::Timer1Timer);
    connect(ui.Print1, &QAction::triggered, this, &TFMain::Print1Click);
    connect(ui.Afsluiten1, &QAction::triggered, this, &TFMain::Afsluiten1Click);
    connect(ui.Slaboff1, &QAction::triggered, this, &TFMain::Slaboff1Click);
    connect(ui.RichtlijnenonderzoekSlaboff1, &QAction::triggered, this,
            &TFMain::RichtlijnenonderzoekSlaboff1Click);
    connect(ui.Prijslijstslaboff1, &QAction::triggered, this, &TFMain::Prijslijstslaboff1Click);
    connect(ui.Aniseikonia1, &QAction::triggered, this, &TFMain::Aniseikonia1Click);
    connect(ui.Brennomarbv1, &QAction::triggered, this, &TFMain::Brennomarbv1Click);
    connect(ui.WebsiteBrennomarBV1, &QAction::triggered, this, &TFMain::WebsiteBrennomarBV1Click);
    connect(ui.EmailBrennomar1, &QAction::triggered, this, &TFMain::EmailBrennomar1Click);

    ui.RB1->setFocus();
    FormCreate();
    Timer1.start(1000);
}

TFMain::~TFMain() = default;

void TFMain::FormCreate() {
    settings = desktop.RegionalSettings();
    Timer1Timer();

    // Centre the window in the work area, including the work area's own offset.
    const QRect work = desktop.WorkArea();
    const QSize outer = frameGeometry().size().expandedTo(sizeHint());
    move(work.x() + (work.width() - outer.width()) / 2,
         work.y() + (work.height() - outer.height()) / 2);
}

void TFMain::Timer1Timer() {
    const calc::TMoment now = desktop.Now();
    ui.StatusPanel1->setText(Text(calc::DateText(now, settings)));
    ui.StatusPanel2->setText(Text(calc::TimeText(now, settings)));
}

void TFMain::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LocaleChange) {
        settings = desktop.RegionalSettings();
        Timer1Timer();
    }
    QMainWindow::changeEvent(event);
}

calc::TSlabOffKind TFMain::SelectedKind() const {
    if (ui.RB2->isChecked()) return calc::skOpposite;
    if (ui.RB3->isChecked()) return calc::skBoth;
    return calc::skStandard;
}

calc::TPrescriptionTexts TFMain::FieldTexts() const {
    calc::TPrescriptionTexts t;
    for (std::size_t i = 0; i < ui::kFieldBindings.size(); ++i)
        calc::FieldOf(t, ui::kFieldBindings[i].Field) = fields[i]->text().toStdString();
    return t;
}

void TFMain::SetResultCurrent(bool current) {
    for (QWidget* w : {ui.LSlabOD, ui.LSlabOS, ui.LBaseOD, ui.LBaseOS, ui.LCommentaar})
        w->setEnabled(current);
}

void TFMain::Change() { SetResultCurrent(false); }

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
            return;
    }
}

void TFMain::ShowResult(const calc::TSlabOffResult& r) {
    ui.LBaseOD->setText(Text(r.BaseOD));
    ui.LBaseOS->setText(Text(r.BaseOS));
    ui.LCommentaar->setText(Text(r.Comment));
    ui.LSlabOD->setText(Text(r.PrismODText));
    ui.LSlabOS->setText(Text(r.PrismOSText));
    for (QLabel* label : {ui.LBaseOD, ui.LBaseOS, ui.LCommentaar, ui.LSlabOD, ui.LSlabOS})
        label->adjustSize();
}

void TFMain::Button2Click() {
    Change();
    const calc::TPrescriptionTexts start;
    for (std::size_t i = 0; i < ui::kFieldBindings.size(); ++i)
        fields[i]->setText(Text(calc::FieldOf(start, ui::kFieldBindings[i].Field)));
}

void TFMain::Afsluiten1Click() { close(); }

void TFMain::Slaboff1Click() { ui::OpenDocument(this, desktop, QStringLiteral("slab_off.pdf")); }

void TFMain::RichtlijnenonderzoekSlaboff1Click() {
    ui::OpenDocument(this, desktop, QStringLiteral("Richtlijnen onderzoek Slab off.pdf"));
}

void TFMain::Prijslijstslaboff1Click() { ui::OpenDocument(this, desktop, maker::kPriceListFile); }

void TFMain::Aniseikonia1Click() { ui::OpenDocument(this, desktop, QStringLiteral("aniseikonie.pdf")); }

void TFMain::Brennomarbv1Click() {
    // Shown without blocking; when already shown, only brought to the front.
    if (!FAbout) return;
    FAbout->show();
    FAbout->raise();
    FAbout->activateWindow();
}

void TFMain::WebsiteBrennomarBV1Click() { ui::OpenWebsite(this, desktop); }

void TFMain::EmailBrennomar1Click() { ui::OpenMail(this, desktop); }

void TFMain::Print1Click() {
    if (!desktop.Printing.HasDefaultPrinter()) {
        ui::ShowErrorReport(this, QString::fromUtf8(texts::kNoDefaultPrinter));
        return;
    }
    // Made on first use and kept, so the dialog shows the copy count chosen last.
    if (!printer) printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    int copies = desktop.Printing.AskCopies(*printer, this);
    const int chosen = copies;
    // Each copy is a job of its own: the printer driver is asked for one copy each time.
    printer->setCopyCount(1);
    for (int job = 1; copies > 0; ++job, --copies) {
        if (desktop.Printing.BeforeJob) desktop.Printing.BeforeJob(*printer, job);
        const QString error = platform::PrintOnce(*printer, ui.Client);
        if (!error.isEmpty()) {
            ui::ShowErrorReport(this, error);
            break;
        }
    }
    if (chosen > 0) printer->setCopyCount(chosen);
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
