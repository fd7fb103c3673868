#include "ui/PasteAndDrop.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QFile>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QUrl>

#include "form/HandOver.h"

namespace ui {
namespace {

/** The first local file a drop carries, or an empty text. */
QString DroppedFile(const QMimeData& data) {
    if (!data.hasUrls()) return {};
    for (const QUrl& url : data.urls())
        if (url.isLocalFile()) return url.toLocalFile();
    return {};
}

/** A drop taken as a copy: the source never deletes what it handed over. False when the source
    offers no copy. */
bool AcceptAsCopy(QDropEvent* drop) {
    if (!(drop->possibleActions() & Qt::CopyAction)) return false;
    drop->setDropAction(Qt::CopyAction);
    drop->accept();
    return true;
}

bool IsDragOrDrop(QEvent::Type type) {
    return type == QEvent::DragEnter || type == QEvent::DragMove || type == QEvent::Drop;
}

}  // namespace

std::string ClipboardText() { return QGuiApplication::clipboard()->text().toStdString(); }

bool IsPrescription(const std::string& text) {
    return form::ReadHandOver(text).Kind != form::THandOverKind::NotAPrescription;
}

std::optional<std::string> DroppedText(const QMimeData& data) {
    const QString path = DroppedFile(data);
    if (!path.isEmpty()) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) return std::string();
        return file.read(static_cast<qint64>(form::kHandOverMaxLength) + 1).toStdString();
    }
    if (data.hasText()) return data.text().toStdString();
    return std::nullopt;
}

TPasteAndDrop::TPasteAndDrop(QWidget* watchedWindow, const std::array<QLineEdit*, 9>& fields,
                             THandOver whenHandedOver)
    : QObject(watchedWindow), window(watchedWindow), handOver(std::move(whenHandedOver)) {
    window->setAcceptDrops(true);
    window->installEventFilter(this);
    for (QLineEdit* field : fields) field->installEventFilter(this);
}

bool TPasteAndDrop::eventFilter(QObject* watched, QEvent* event) {
    if (watched == window) return WindowEvent(event);
    if (auto* field = qobject_cast<QLineEdit*>(watched)) return FieldEvent(field, event);
    return false;
}

bool TPasteAndDrop::WindowEvent(QEvent* event) {
    // Drops on the window outside the fields (its labels, buttons, the result area): a file or
    // any text is handed over; the form says when it is no prescription.
    if (!IsDragOrDrop(event->type())) return false;
    auto* drop = static_cast<QDropEvent*>(event);
    const QMimeData* data = drop->mimeData();
    if (!data || (DroppedFile(*data).isEmpty() && !data->hasText()) || !AcceptAsCopy(drop)) {
        drop->ignore();
        return true;
    }
    if (event->type() == QEvent::Drop) handOver(DroppedText(*data).value_or(std::string()));
    return true;
}

bool TPasteAndDrop::FieldEvent(QLineEdit* field, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        if (!static_cast<QKeyEvent*>(event)->matches(QKeySequence::Paste)) return false;
        const std::string text = ClipboardText();
        if (!IsPrescription(text)) return false;  // the field's own paste
        handOver(text);
        return true;
    }
    if (event->type() == QEvent::ContextMenu) {
        // The field's own menu, with its "Paste" passing a prescription on.
        QMenu* menu = field->createStandardContextMenu();
        menu->setAttribute(Qt::WA_DeleteOnClose);
        // Its paste item is the one connected to QLineEdit::paste: its text is translated, and Qt
        // gives the items no names. Qt 6.4 connects it by the slot's name; a later Qt may not.
        for (QAction* item : menu->actions()) {
            const bool paste = QObject::disconnect(item, SIGNAL(triggered()), field, SLOT(paste())) ||
                               QObject::disconnect(item, &QAction::triggered, field, &QLineEdit::paste);
            if (paste) connect(item, &QAction::triggered, field, [this, field] { PasteInto(field); });
        }
        menu->popup(static_cast<QContextMenuEvent*>(event)->globalPos());
        return true;
    }
    if (IsDragOrDrop(event->type())) {
        // A file, or a whole prescription as text, is handed over; other text is the field's.
        auto* drop = static_cast<QDropEvent*>(event);
        const QMimeData* data = drop->mimeData();
        if (!data) return false;
        const bool file = !DroppedFile(*data).isEmpty();
        if (!file && !(data->hasText() && IsPrescription(data->text().toStdString()))) return false;
        if (!AcceptAsCopy(drop)) {
            drop->ignore();
            return true;
        }
        if (event->type() == QEvent::Drop) handOver(DroppedText(*data).value_or(std::string()));
        return true;
    }
    return false;
}

void TPasteAndDrop::PasteInto(QLineEdit* field) {
    const std::string text = ClipboardText();
    if (IsPrescription(text)) handOver(text);
    else field->paste();
}

}  // namespace ui
