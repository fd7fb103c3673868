// The baselines of the start-up benchmark: a bare Qt window of the splash's size; with the
// argument "text", the same window showing one line of text, which brings in the font database
// that any window with text needs. It stays open until the benchmark ends it, like the program.
#include <QApplication>
#include <QLabel>
#include <cstring>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QLabel window(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    if (argc > 1 && std::strcmp(argv[1], "text") == 0) window.setText(QStringLiteral("PrismaKompas"));
    window.setFixedSize(347, 418);
    window.show();
    window.activateWindow();
    window.repaint();
    return application.exec();
}
