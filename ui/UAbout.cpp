#include "ui/UAbout.h"

#include "ui_UAbout.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>
#include <QWindow>
#include <algorithm>

#include "ui/DocumentsAndLinks.h"
#include "ui/FocusMark.h"
#include "ui/Pictures.h"
#include "ui/Typefaces.h"
#include "ui/WindowGeometry.h"
#include "texts/Maker.h"
#include "texts/Texts.h"
#include "ui/ScreenReader.h"

namespace {

/** The size of the window with its frame, when it is first shown. */
constexpr QSize kOuterSize(367, 354);

}  // namespace

TFAbout::TFAbout(platform::TDesktop desktopServices, QWidget* parent)
    // A window of the dialog type: the window system then knows it as transient for its owner,
    // the calculator window (see app::ConnectWindows), and minimises and restores it with it. It
    // keeps the title-bar buttons of an ordinary window.
    : QWidget(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint),
      desktop(std::move(desktopServices)) {
    ui::SupportScreenReaders();  // before the controls are made
    ui = std::make_unique<Ui::TFAbout>();
    ui->setupUi(this);
    ui::ApplyPixelSizes(this);
    ui::MarkFocus(this);
    ui->Image1->setPixmap(ui::Logo());
    // A hidden information window must not keep the program alive once the calculator closes.
    setAttribute(Qt::WA_QuitOnClose, false);
    FormCreate();
    ui::AutoSizeLabels(this);
    connect(ui->Button1, &QPushButton::clicked, this, &TFAbout::Button1Click);
    ui->LWebpage->installEventFilter(this);
    ui->Label10->installEventFilter(this);
}

void TFAbout::FormCreate() {
    ui->LCopyright->setText(maker::kCopyright);
    ui->LVersionNr->setText(maker::kVersion);
    ui->Label5->setText(maker::kCompany);
    ui->Label1->setText(maker::kStreet);
    ui->Label6->setText(maker::kPostalCodeTown);
    ui->Label7->setText(QString::fromUtf8(texts::kTelephoneBefore) + maker::kTelephone);
    ui->Label8->setText(QString::fromUtf8(texts::kFaxBefore) + maker::kFax);
    ui->Label10->setText(maker::kEmail);
    ui->LWebpage->setText(maker::kWebsite);
}

QMargins TFAbout::Frame() const {
    // The frame as the window manager last told it while the window was shown: a hidden window's
    // frame reads as none. Until the window manager has framed this window, the calculator
    // window's frame stands in for its own: the same window manager draws both.
    if (framed) return frame;
    if (!centreOver) return ui::FrameOf(this);
    return ui::FrameOf(centreOver);
}

void TFAbout::CentreOverMain(bool clampToWorkArea) {
    if (centreOver) ui::PlaceFrameAt(this, CentredOverMain(clampToWorkArea), Frame());
}

QPoint TFAbout::CentredOverMain(bool clampToWorkArea) const {
    const QRect main = centreOver->frameGeometry();
    const QSize outer = size().grownBy(Frame());
    int left = (main.width() - outer.width()) / 2 + main.left();
    int top = (main.height() - outer.height()) / 2 + main.top();
    if (clampToWorkArea) {
        // Raised to 0, or to the work area's edge when a panel stands there.
        const QRect work = desktop.WorkArea();
        left = std::max({left, 0, work.left()});
        top = std::max({top, 0, work.top()});
    }
    return {left, top};
}

void TFAbout::FormShow() { CentreOverMain(false); }

void TFAbout::showEvent(QShowEvent* event) {
    if (!event->spontaneous()) {
        if (!shownBefore) {
            // The size given is the outer size, frame included.
            resize(kOuterSize.shrunkBy(Frame()));
            if (windowHandle()) windowHandle()->installEventFilter(this);
        }
        FormShow();
        // The first time only, once more with negative coordinates raised.
        if (!shownBefore) CentreOverMain(true);
        shownBefore = true;
    }
    QWidget::showEvent(event);
}

void TFAbout::Button1Click() { hide(); }

void TFAbout::keyPressEvent(QKeyEvent* event) {
    // Escape closes it as "OK" does, wherever the focus stands in it (as in a dialog box).
    if (event->matches(QKeySequence::Cancel)) {
        Button1Click();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TFAbout::LWebpageClick() { ui::OpenWebsite(this, desktop); }

void TFAbout::Label10Click() { ui::OpenMail(this, desktop); }

bool TFAbout::eventFilter(QObject* watched, QEvent* event) {
    if (ui::ShowsFramed(this, watched, event)) {
        // The frame is known; it is kept for the next showings, which come while it reads as none.
        frame = ui::FrameOf(this);
        if (framed) return false;
        // The first time: give the window its outer size and repeat the first showing's last
        // centring with it. (Without a window manager there is no frame and the first centring
        // stands.)
        framed = true;
        resize(kOuterSize.shrunkBy(Frame()));
        CentreOverMain(true);
        return false;
    }
    if ((watched == ui->LWebpage || watched == ui->Label10) && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        if (watched == ui->LWebpage) LWebpageClick();
        if (watched == ui->Label10) Label10Click();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

TFAbout::~TFAbout() = default;
