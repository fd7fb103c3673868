#include "ui/UMain.h"

#include "ui_UMain.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLayout>
#include <QWindow>

#include "ui/DocumentsAndLinks.h"
#include "ui/Pictures.h"
#include "ui/Typefaces.h"
#include "ui/WindowGeometry.h"
#include "texts/Maker.h"
#include "ui/MessageBoxes.h"
#include "ui/PrescriptionForm.h"
#include "ui/ScreenReader.h"

namespace {

QString Text(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

TFMain::TFMain(platform::TDesktop desktopServices, QWidget* parent)
    : QMainWindow(parent),
      desktop(std::move(desktopServices)),
      form(desktop.RegionalSettings()),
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

    for (std::size_t i = 0; i < ui::kFieldBindings.size(); ++i) {
        QLineEdit* field = fields[i] = findChild<QLineEdit*>(QLatin1String(ui::kFieldBindings[i].EditName));
        ui::SpeakWholeText(field);
        connect(field, &QLineEdit::textChanged, this,
                [this, bound = ui::kFieldBindings[i].Field](const QString& text) { Change(bound, text); });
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
    Show({});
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
            field->insert(Text(form.RegionalSettings().DecimalSeparator));
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void TFMain::Timer1Timer() {
    form.Tick(desktop.Now());
    ui->StatusPanel1->setText(Text(form.View().Date));
    ui->StatusPanel2->setText(Text(form.View().Time));
}

void TFMain::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LocaleChange) {
        form.RegionalSettingsChanged(desktop.RegionalSettings(), desktop.Now());
        Timer1Timer();
    }
    QMainWindow::changeEvent(event);
}

std::array<QLabel*, 5> TFMain::ResultLabels() const {
    return {ui->LSlabOD, ui->LSlabOS, ui->LBaseOD, ui->LBaseOS, ui->LCommentaar};
}

void TFMain::Show(const form::TAnswer& answer) {
    const form::TFormView& view = form.View();
    if (answer.FieldsRewritten) {
        // Each text written is an edit the form hears of (Change), as a typed one.
        for (std::size_t i = 0; i < ui::kFieldBindings.size(); ++i)
            fields[i]->setText(Text(calc::FieldOf(view.Fields, ui::kFieldBindings[i].Field)));
    }
    ShowResultArea();
    if (answer.Message) {
        const QString text = Text(answer.Message->Text);
        if (answer.Message->Kind == form::TMessageKind::Information) ui::ShowInformation(this, text);
        else ui::ShowErrorReport(this, text);
        Show(form.MessageClosed());
    }
    if (answer.Focus) {
        for (std::size_t i = 0; i < ui::kFieldBindings.size(); ++i) {
            if (ui::kFieldBindings[i].Field != *answer.Focus) continue;
            fields[i]->setFocus();
            fields[i]->selectAll();
        }
    }
    if (answer.Announcement) advice->Announce(Text(*answer.Announcement));
}

void TFMain::ShowResultArea() {
    const form::TFormView& view = form.View();
    const std::array<const std::string*, 5> texts = {&view.Result.PrismOD, &view.Result.PrismOS,
                                                     &view.Result.BaseOD, &view.Result.BaseOS,
                                                     &view.Result.Comment};
    const std::array<QLabel*, 5> labels = ResultLabels();
    for (std::size_t i = 0; i < labels.size(); ++i) {
        labels[i]->setText(Text(*texts[i]));
        labels[i]->adjustSize();
        labels[i]->setEnabled(view.ResultIsCurrent);
    }
    // Choosing a kind here raises no event: the form has it selected already.
    QRadioButton* kind = view.Kind == calc::skOpposite ? ui->RB2
                         : view.Kind == calc::skBoth   ? ui->RB3
                                                       : ui->RB1;
    kind->setChecked(true);
}

void TFMain::Button1Click() { Show(form.Calculate()); }

void TFMain::Button2Click() { Show(form.Clear()); }

void TFMain::Change(calc::TField field, const QString& text) {
    Show(form.FieldEdited(field, text.toStdString()));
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
    const form::TAnswer answer = form.BeforePrinting();
    Show(answer);
    if (!answer.Print) return;
    const QString error = printer->Print(ui->Client, this);
    if (!error.isEmpty()) ui::ShowErrorReport(this, error);
}

void TFMain::FieldKeyPress(char key) { Show(form.FieldKeyPress(key)); }

void TFMain::RB1Click() { Show(form.KindChosen(calc::skStandard)); }
void TFMain::RB2Click() { Show(form.KindChosen(calc::skOpposite)); }
void TFMain::RB3Click() { Show(form.KindChosen(calc::skBoth)); }
