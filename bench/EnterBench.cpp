// Enter in a prescription field until the five result labels are written: the real key event,
// the real handler, many times; prints the median and the 90th percentile.
#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "ui/Pictures.h"
#include "ui/Typefaces.h"
#include "ui/UMain.h"

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    ui::LoadPictures();
    ui::UseFreeTypefaces();
    TFMain window(platform::SystemDesktop());
    window.show();
    auto* sphere = window.findChild<QLineEdit*>("ESOD");
    auto* addition = window.findChild<QLineEdit*>("EAOD");
    auto* depth = window.findChild<QLineEdit*>("Eh");
    const QString point = QString::fromStdString(window.RegionalSettings().DecimalSeparator);
    addition->setText("2" + point + "5");
    const int repetitions = argc > 1 ? std::atoi(argv[1]) : 5000;
    std::vector<double> ms;
    ms.reserve(static_cast<std::size_t>(repetitions));
    for (int i = 0; i < repetitions; ++i) {
        sphere->setText(QString::number(i % 7) + point + "25");  // an edit greys the results
        QCoreApplication::processEvents();
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
        QElapsedTimer clock;
        clock.start();
        QApplication::sendEvent(depth, &press);
        ms.push_back(static_cast<double>(clock.nsecsElapsed()) / 1e6);
    }
    std::sort(ms.begin(), ms.end());
    std::printf("Enter in a field -> five labels written, %d repetitions\n", repetitions);
    std::printf("  median %.4f ms, 90th percentile %.4f ms (goal: median <= 0.5 ms)\n", ms[ms.size() / 2],
                ms[ms.size() * 9 / 10]);
    return 0;
}
