#include "Desktop.h"

#include <QDateTime>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLocale>
#include <QScreen>
#include <algorithm>

#include "Shell.h"

namespace platform {

calc::TRegionalSettings ReadRegionalSettings() {
    calc::TRegionalSettings s;
    const QLocale locale = QLocale::system();
    const QString point = locale.decimalPoint();
    if (!point.isEmpty()) {
        // The first character, which may be a surrogate pair.
        const qsizetype length = point.at(0).isHighSurrogate() && point.size() > 1 ? 2 : 1;
        s.DecimalSeparator = point.left(length).toStdString();
    }
    const QString date = locale.dateFormat(QLocale::ShortFormat);
    if (!date.isEmpty()) s.ShortDateFormat = date.toStdString();
    calc::ApplyTimePattern(s, locale.timeFormat(QLocale::LongFormat).toStdString());
    if (!locale.amText().isEmpty()) s.AmText = locale.amText().toStdString();
    if (!locale.pmText().isEmpty()) s.PmText = locale.pmText().toStdString();
    for (int m = 1; m <= 12; ++m) {
        const auto i = static_cast<std::size_t>(m - 1);
        s.ShortMonthNames[i] = locale.monthName(m, QLocale::ShortFormat).toStdString();
        s.LongMonthNames[i] = locale.monthName(m, QLocale::LongFormat).toStdString();
    }
    for (int d = 1; d <= 7; ++d) {
        const auto i = static_cast<std::size_t>(d - 1);
        s.ShortDayNames[i] = locale.dayName(d, QLocale::ShortFormat).toStdString();
        s.LongDayNames[i] = locale.dayName(d, QLocale::LongFormat).toStdString();
    }
    return s;
}

namespace {

calc::TMoment Now() {
    const QDateTime now = QDateTime::currentDateTime();
    const QDate d = now.date();
    const QTime t = now.time();
    return {d.year(), d.month(), d.day(), d.dayOfWeek(), t.hour(), t.minute(), t.second()};
}

QRect WorkArea() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
}

bool FileExists(const QString& path) { return QFileInfo(path).isFile(); }

}  // namespace

QPoint CentreInWorkArea(const QRect& work, const QSize& outer) {
    return {work.x() + std::max(0, (work.width() - outer.width()) / 2),
            work.y() + std::max(0, (work.height() - outer.height()) / 2)};
}

TDesktop SystemDesktop() {
    return {Now, WorkArea, ReadRegionalSettings, OpenWithRegisteredProgram, ProgramFolder, FileExists,
            SystemPrinting()};
}

}  // namespace platform
