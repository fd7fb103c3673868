// The command line: which argument lists hand a prescription over, and how, and what a file or
// standard input gives (the white space around the link, the bound, the messages when nothing
// could be read). No window: the reading is done before there is one.
#include <QTemporaryDir>
#include <QtTest>
#include <csignal>
#include <fcntl.h>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#include "app/CommandLine.h"
#include "form/Link.h"

using app::TLinkSource;

namespace {

const QByteArray kLink =
    "od.sph=2.00&od.cyl=0&od.ax=180&od.add=2.50&os.sph=-1.00&os.cyl=0&os.ax=180&os.add=2.50&depth=10";
const QByteArray kTooLong =
    "De link met het brilrecept is te lang (meer dan 400 tekens) en is niet gelezen. Er is niets ingevuld of "
    "berekend.";
const QByteArray kNoSphere =
    "De link met het brilrecept is niet compleet: \"od.sph\" ontbreekt. Er is niets ingevuld of berekend.";

std::vector<std::string> Arguments(const QStringList& list) {
    std::vector<std::string> out;
    for (const QString& argument : list) out.push_back(argument.toStdString());
    return out;
}

/** `text` padded with blanks to `size` bytes. */
QByteArray Padded(const QByteArray& text, qsizetype size) {
    return text + QByteArray(size - text.size(), ' ');
}

std::string String(const QByteArray& bytes) {
    return std::string(bytes.constData(), std::size_t(bytes.size()));
}

}  // namespace

Q_DECLARE_METATYPE(TLinkSource)

class CommandLineTest : public QObject {
    Q_OBJECT

    QTemporaryDir folder;

    /** The link as a file's text and as standard input's (written from another thread, as a pipe
        takes no more than 64 KiB until it is read), both ways. */
    std::vector<std::optional<app::THandedLink>> HandedBothWays(const QByteArray& text) {
        std::vector<std::optional<app::THandedLink>> out;
        const QString path = folder.filePath("prescription");
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(text) != text.size())
            return {};
        file.close();
        out.push_back(app::ReceiveLink(app::ReadCommandLine({"--prescription-file", path.toStdString()})));
        int pipe[2];
        if (::pipe2(pipe, O_CLOEXEC) != 0) return {};
        std::thread writer([&] {
            for (qsizetype at = 0; at < text.size();) {
                const ssize_t put = write(pipe[1], text.constData() + at, std::size_t(text.size() - at));
                if (put <= 0) break;
                at += put;
            }
            close(pipe[1]);
        });
        out.push_back(app::ReceiveLink(app::ReadCommandLine({"-"}), pipe[0]));
        close(pipe[0]);  // a writer with more to write gives up (EPIPE)
        writer.join();
        return out;
    }

private slots:
    void initTestCase() {
        QVERIFY(folder.isValid());
        signal(SIGPIPE, SIG_IGN);
    }

    void whereTheLinkComesFrom_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<TLinkSource>("source");
        QTest::addColumn<QString>("text");
        const QString link = QString::fromLatin1(kLink), file = "--prescription-file";
        const auto row = [](const char* name, QStringList arguments, TLinkSource source, QString text) {
            QTest::newRow(name) << arguments << source << text;
        };
        using enum TLinkSource;
        row("no argument", {}, None, "");
        row("the link", {link}, Argument, link);
        row("the link with its #", {"#" + link}, Argument, "#" + link);
        row("an empty argument", {""}, Argument, "");
        row("a file", {file, "/run/user/1000/rx"}, File, "/run/user/1000/rx");
        row("a file after =", {file + "=rx 1"}, File, "rx 1");
        row("a file named -", {file, "-"}, File, "-");
        row("a file named =", {file, "="}, File, "=");
        row("standard input", {"-"}, StandardInput, "");
        row("no file's name", {file}, FileNotNamed, "");
        row("an empty name", {file, ""}, FileNotNamed, "");
        row("an empty name after =", {file + "="}, FileNotNamed, "");
        // Anything else is a link, as ever: the link's message names it.
        row("an unknown option", {"--help"}, Argument, "--help");
        row("the option misspelt", {file + "s", "rx"}, Argument, file + "s");
        row("two dashes", {"--", "-"}, Argument, "--");
        // The first argument decides; the others are left alone.
        row("a link and more", {link, "-"}, Argument, link);
        row("a file and more", {file, "rx", "-"}, File, "rx");
        row("standard input and more", {"-", file, "rx"}, StandardInput, "");
    }
    void whereTheLinkComesFrom() {
        QFETCH(QStringList, arguments);
        QFETCH(TLinkSource, source);
        QFETCH(QString, text);
        const app::TCommandLine commandLine = app::ReadCommandLine(Arguments(arguments));
        QCOMPARE(commandLine.Source, source);
        QCOMPARE(QString::fromStdString(commandLine.Text), text);
    }

    // What a file or standard input holds, and the link it gives; then what the link's own rules
    // say of it (nothing when it can be read).
    void handedText_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QByteArray>("link");
        QTest::addColumn<QByteArray>("linkError");
        const auto n = qsizetype(app::kHandedTextMaxBytes);
        QTest::newRow("the link alone") << kLink << kLink << QByteArray();
        QTest::newRow("a final newline") << kLink + "\n" << kLink << QByteArray();
        QTest::newRow("a Windows line end") << kLink + "\r\n" << kLink << QByteArray();
        QTest::newRow("white space around") << " \t\n" + kLink + " \n\n" << kLink << QByteArray();
        QTest::newRow("the link with its #") << "#" + kLink + "\n"
                                             << "#" + kLink << QByteArray();
        QTest::newRow("an empty file") << QByteArray() << QByteArray() << kNoSphere;
        QTest::newRow("white space alone") << QByteArray(" \n") << QByteArray() << kNoSphere;
        // The bound: a link padded with blanks to exactly it is read; one byte more is refused.
        QTest::newRow("exactly the bound") << Padded(kLink, n) << kLink << QByteArray();
        QTest::newRow("one past the bound") << Padded(kLink, n + 1) << Padded(kLink, n + 1) << kTooLong;
        QTest::newRow("far past the bound") << Padded(kLink, 4 * n) << Padded(kLink, n + 1) << kTooLong;
    }
    void handedText() {
        QFETCH(QByteArray, text);
        QFETCH(QByteArray, link);
        QFETCH(QByteArray, linkError);
        const auto handed = HandedBothWays(text);
        QCOMPARE(handed.size(), std::size_t(2));
        for (const auto& received : handed) {
            QVERIFY(received);
            QVERIFY2(received->Link, received->Message.c_str());
            QCOMPARE(received->Message, std::string());
            QCOMPARE(*received->Link, String(link));
            QCOMPARE(form::ReadLink(*received->Link).Error, String(linkError));
        }
    }

    // An endless file or input is read to the bound, and no further.
    void endlessText_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("a file") << QStringList{"--prescription-file", "/dev/zero"};
        QTest::newRow("standard input") << QStringList{"-"};
    }
    void endlessText() {
        QFETCH(QStringList, arguments);
        const int zero = open("/dev/zero", O_RDONLY | O_CLOEXEC);
        QVERIFY(zero >= 0);
        const auto received = app::ReceiveLink(app::ReadCommandLine(Arguments(arguments)), zero);
        close(zero);
        QVERIFY(received && received->Link);
        QCOMPARE(received->Link->size(), app::kHandedTextMaxBytes + 1);
        QCOMPARE(form::ReadLink(*received->Link).Error, String(kTooLong));
    }

    void nothingRead_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QByteArray>("message");
        const QString absent = folder.filePath("absent"), file = "--prescription-file";
        const auto unreadable = [](const QString& path) {
            return "Het bestand met het brilrecept kon niet gelezen worden: \"" + path.toUtf8() +
                   "\". Er is niets ingevuld of berekend.";
        };
        const QByteArray notNamed =
            "Er is geen bestand met het brilrecept opgegeven (--prescription-file zonder bestandsnaam). Er "
            "is "
            "niets ingevuld of berekend.";
        const QByteArray input =
            "Het brilrecept kon niet van de standaardinvoer gelezen worden. Er is niets ingevuld of "
            "berekend.";
        QTest::newRow("a missing file") << QStringList{file, absent} << unreadable(absent);
        QTest::newRow("a folder") << QStringList{file + "=" + folder.path()} << unreadable(folder.path());
        QTest::newRow("no file's name") << QStringList{file} << notNamed;
        QTest::newRow("an input that cannot be read") << QStringList{"-"} << input;
    }
    void nothingRead() {
        QFETCH(QStringList, arguments);
        QFETCH(QByteArray, message);
        // Standard input here is a pipe's writing end, which cannot be read.
        int pipe[2];
        QVERIFY(::pipe2(pipe, O_CLOEXEC) == 0);
        const auto received = app::ReceiveLink(app::ReadCommandLine(Arguments(arguments)), pipe[1]);
        close(pipe[0]);
        close(pipe[1]);
        QVERIFY(received);
        QVERIFY(!received->Link);
        QCOMPARE(received->Message, String(message));
    }

    // The file is read and left as it was: the practice software removes it.
    void theFileStays() {
        const QString path = folder.filePath("kept");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(kLink + "\n");
        file.close();
        const auto received =
            app::ReceiveLink(app::ReadCommandLine({"--prescription-file", path.toStdString()}));
        QVERIFY(received && received->Link);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), kLink + "\n");
    }
};

QTEST_GUILESS_MAIN(CommandLineTest)
#include "CommandLineTest.moc"
