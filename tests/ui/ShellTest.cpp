// Opening documents and addresses through the real xdg-utils, with stand-in programs registered
// in a temporary XDG environment: what they receive, a desktop that does not answer, a viewer
// that fails or keeps running, and a program folder whose name is not valid UTF-8.
#include <QTemporaryDir>
#include <QtTest>
#include <csignal>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/Desktop.h"
#include "ui/DocumentsAndLinks.h"
#include "platform/Shell.h"
#include "WidgetTestSupport.h"

using namespace testing_support;

namespace {

// A copy of this program, started by a test in another folder, opens a document from its own
// folder and ends; it prints what it found.
// Enough of a PDF for xdg-mime to call it one.
constexpr const char* kPdf = "%PDF-1.4\n%%EOF\n";

constexpr const char* kOpenFromOwnFolder = "PK_SHELL_TEST_OPEN_FROM_OWN_FOLDER";

// How long a target handed over by mistake is given to reach the recorder (it got there within
// a fifth of a second beside stress-ng --cpu 6).
constexpr int kNothingReceivedMs = 3000;

int OpenFromOwnFolder() {
    const QString folder = platform::ProgramFolder();
    const QString path = folder + "slab_off.pdf";
    const platform::TDesktop desktop = platform::SystemDesktop();
    std::printf("folder %s\nexists %d\n", platform::EncodeFileName(folder).toHex().constData(),
                desktop.FileExists(path) ? 1 : 0);
    int result = -1;
    platform::TShellTimes times;
    times.StartMs = qEnvironmentVariableIntValue("PK_SHELL_TEST_START_MS");
    platform::OpenWithRegisteredProgram(
        path, platform::kPdfType, [&result](bool opened) { result = opened ? 1 : 0; }, times);
    if (!QTest::qWaitFor([&result] { return result >= 0; }, 30000)) return 3;
    std::printf("opened %d\n", result);
    std::fflush(stdout);
    return 0;
}

// A copy of this program asks which program opens PDF files, through a helper that hangs, and
// once the helper runs (its child has written its id into the file the variable names) ends the
// way the variable says: "quit" ends the event loop, as closing the window does; "exit" calls
// exit(), as Qt does when the X connection is lost; "signal" waits for a signal from outside.
constexpr const char* kEndWhileHelperHangs = "PK_SHELL_TEST_END_WHILE_HELPER_HANGS";
constexpr const char* kHelperChildPidFile = "PK_SHELL_TEST_HELPER_CHILD_PID_FILE";

int EndWhileHelperHangs(const QString& how) {
    // As when started from a terminal: whoever started the test may have these ignored.
    for (const int signal : {SIGTERM, SIGHUP, SIGINT}) std::signal(signal, SIG_DFL);
    platform::OpenWithRegisteredProgram(QStringLiteral("/nowhere/slab_off.pdf"), platform::kPdfType,
                                        [](bool) {});
    const QString childPidFile = qEnvironmentVariable(kHelperChildPidFile);
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QFile file(childPidFile);
        if (!file.open(QIODevice::ReadOnly) || file.readAll().trimmed().isEmpty()) return;
        poll.stop();
        if (how == "quit") QCoreApplication::quit();
        if (how == "exit") std::exit(1);
    });
    poll.start(10);
    return QCoreApplication::exec();
}

bool ProcessGone(qint64 pid) {
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly)) return true;
    const QByteArray line = stat.readAll();
    const qsizetype close = line.lastIndexOf(')');
    return close > 0 && line.mid(close + 2, 1) == "Z";  // a zombie has ended
}

qint64 PidFrom(const QString& file) {
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll().trimmed().toLongLong() : 0;
}

void WriteScript(const QString& path, const QByteArray& text) {
    QFile script(path);
    QVERIFY(script.open(QIODevice::WriteOnly));
    script.write("#!/bin/sh\n" + text);
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

}  // namespace

class ShellTest : public QObject {
    Q_OBJECT

    QTemporaryDir home;
    QString record;
    QList<qint64> started;  // viewers left running by a test, ended by their id

    // Registers `exec` (default: the recorder) for the types.
    void Register(const QStringList& types, const QString& exec = {}) {
        QDir(home.path()).mkpath("data/applications");
        QDir(home.path()).mkpath("config");
        const QString recorder = home.filePath("recorder");
        WriteScript(recorder, ("printf '%s\\n' \"$#\" \"$@\" > '" + record + ".part'\nmv '" + record +
                               ".part' '" + record + "'\n")
                                  .toUtf8());
        QFile desktop(home.filePath("data/applications/fake.desktop"));
        QVERIFY(desktop.open(QIODevice::WriteOnly));
        desktop.write(("[Desktop Entry]\nType=Application\nName=Fake\nExec=" +
                       (exec.isEmpty() ? recorder : exec) + " %u\nMimeType=" + types.join(';') + ";\n")
                          .toUtf8());
        desktop.close();
        QFile mimeapps(home.filePath("config/mimeapps.list"));
        QVERIFY(mimeapps.open(QIODevice::WriteOnly));
        QByteArray list = "[Default Applications]\n";
        for (const QString& t : types) list += (t + "=fake.desktop\n").toUtf8();
        mimeapps.write(list);
    }

    // Whether the registered program stays unstarted, looked at for a while: one started by
    // mistake reaches the recorder only once xdg-open has found it, some time after the answer.
    bool NothingReceived() {
        return !QTest::qWaitFor([this] { return QFile::exists(record); }, kNothingReceivedMs);
    }

    // What the registered program received as its arguments, as bytes.
    QList<QByteArray> Received() {
        if (!QTest::qWaitFor([this] { return QFile::exists(record); }, 10000)) return {};
        QFile f(record);
        if (!f.open(QIODevice::ReadOnly)) return {};
        QList<QByteArray> lines = f.readAll().split('\n');
        lines.removeLast();
        return lines.mid(1);
    }

    // Opens and waits for the answer; -1 when none came.
    int OpenAndWait(const QString& target, const QString& type, platform::TShellTimes times = {}) {
        int result = -1;
        platform::OpenWithRegisteredProgram(
            target, type, [&result](bool opened) { result = opened ? 1 : 0; }, times);
        return QTest::qWaitFor([&result] { return result >= 0; }, 30000) ? result : -1;
    }

    QString Pdf(const QString& name = "Richtlijnen onderzoek Slab off.pdf") {
        const QString path = home.filePath(name);
        QFile pdf(path);
        if (pdf.open(QIODevice::WriteOnly)) pdf.write(kPdf);
        return path;
    }

private slots:
    void initTestCase() {
        SkipUnlessInstalled({"xdg-open", "xdg-mime"});
        QVERIFY(home.isValid());
        record = home.filePath("received.txt");
        qputenv("HOME", home.path().toUtf8());
        qputenv("XDG_DATA_HOME", home.filePath("data").toUtf8());
        qputenv("XDG_CONFIG_HOME", home.filePath("config").toUtf8());
        // Of the system's folders only the types of files: the programs installed here (a
        // browser that xdg-mime falls back on for addresses) are not seen, only those the tests
        // register.
        QVERIFY(QDir(home.path()).mkpath("system"));
        QVERIFY(QDir(home.path()).mkpath("system-config"));
        QVERIFY(QFile::link("/usr/share/mime", home.filePath("system/mime")));
        qputenv("XDG_DATA_DIRS", home.filePath("system").toUtf8());
        qputenv("XDG_CONFIG_DIRS", home.filePath("system-config").toUtf8());
        qputenv("DISPLAY", ":99");  // xdg-open's generic mode asks xdg-mime only with a display
        qunsetenv("XDG_CURRENT_DESKTOP");
        qunsetenv("BROWSER");
    }
    void init() {
        QFile::remove(record);
        QFile::remove(home.filePath("config/mimeapps.list"));
        QFile::remove(home.filePath("data/applications/fake.desktop"));
    }
    void cleanup() {
        for (const qint64 pid : std::as_const(started))
            if (pid > 0) ::kill(static_cast<pid_t>(pid), SIGTERM);
        started.clear();
    }

    void handsOverExactlyTheTarget_data() {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("type");
        QTest::newRow("document with blanks") << "" << platform::kPdfType;
        QTest::newRow("web-site") << "http://www.brennomar.example/" << platform::kWebType;
        QTest::newRow("e-mail") << "mailto:info@brennomar.example" << platform::kMailType;
    }
    void handsOverExactlyTheTarget() {
        QFETCH(QString, target);
        QFETCH(QString, type);
        if (target.isEmpty()) target = Pdf();
        Register({platform::kPdfType, platform::kWebType, platform::kMailType});
        QCOMPARE(OpenAndWait(target, type), 1);
        QCOMPARE(Received(), QList<QByteArray>{target.toUtf8()});
    }

    // Nothing is handed to xdg-open, which would open the target with whatever it falls back
    // on: here the recorder, as the browser named in BROWSER.
    void nothingRegisteredIsAFailure_data() {
        QTest::addColumn<QString>("target");  // empty: a PDF file that is there
        QTest::addColumn<QString>("type");
        QTest::newRow("no PDF viewer") << "" << platform::kPdfType;
        QTest::newRow("no browser") << "http://www.brennomar.example/" << platform::kWebType;
        QTest::newRow("no mail program") << "mailto:info@brennomar.example" << platform::kMailType;
    }
    void nothingRegisteredIsAFailure() {
        QFETCH(QString, target);
        QFETCH(QString, type);
        if (target.isEmpty()) target = Pdf("x.pdf");
        QStringList others = {platform::kPdfType, platform::kWebType, platform::kMailType};
        others.removeAll(type);
        Register(others);
        qputenv("BROWSER", home.filePath("recorder").toUtf8());
        const auto noBrowser = qScopeGuard([] { qunsetenv("BROWSER"); });
        QCOMPARE(OpenAndWait(target, type), 0);
        QVERIFY2(NothingReceived(), "the target was handed over");
    }

    // xdg-mime that never answers, and has started a program of its own: the window goes on
    // handling events, and when the time is up both are ended and the answer is "not opened".
    void hungHelperIsEndedWithWhatItStarted() {
        const QString bin = home.filePath("hung-bin");
        QDir().mkpath(bin);
        const QString helperPid = home.filePath("helper.pid"), childPid = home.filePath("helper-child.pid");
        WriteScript(
            bin + "/xdg-mime",
            ("sleep 600 &\necho $! > '" + childPid + "'\necho $$ > '" + helperPid + "'\nwait\n").toUtf8());
        const QByteArray path = qgetenv("PATH");
        qputenv("PATH", bin.toUtf8() + ":" + path);
        Register({platform::kPdfType});

        int result = -1, ticks = 0;
        QTimer tick;
        connect(&tick, &QTimer::timeout, [&ticks] { ++ticks; });
        tick.start(10);
        platform::TShellTimes times;
        times.AnswerMs = 1500;
        platform::OpenWithRegisteredProgram(
            Pdf(), platform::kPdfType, [&result](bool opened) { result = opened ? 1 : 0; }, times);
        qputenv("PATH", path);
        QCOMPARE(result, -1);  // not answered on the spot
        QVERIFY(QTest::qWaitFor([&] { return PidFrom(helperPid) > 0 && PidFrom(childPid) > 0; }, 10000));
        const int ticksWhileHelperRuns = ticks;
        QVERIFY(QTest::qWaitFor([&result] { return result >= 0; }, 30000));
        QCOMPARE(result, 0);
        QVERIFY2(ticks > ticksWhileHelperRuns, "the event loop stood still while the helper ran");
        QVERIFY(QTest::qWaitFor([&] { return ProcessGone(PidFrom(helperPid)); }, 30000));
        QVERIFY(QTest::qWaitFor([&] { return ProcessGone(PidFrom(childPid)); }, 30000));
        QVERIFY2(NothingReceived(), "the document was handed over after all");
    }

    // The program ends while the helper that asks the desktop hangs: the helper's process group
    // ends with it, however the program ends.
    void hungHelperEndsWithTheProgram_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("signal");  // sent from outside; 0: the program ends by itself
        QTest::newRow("event loop ends (Afsluiten, closing the window)") << "quit" << 0;
        QTest::newRow("exit (the X connection lost)") << "exit" << 0;
        QTest::newRow("SIGTERM (end of the desktop session)") << "signal" << int(SIGTERM);
        QTest::newRow("SIGHUP (its terminal closed)") << "signal" << int(SIGHUP);
        QTest::newRow("SIGINT (Ctrl+C in its terminal)") << "signal" << int(SIGINT);
    }
    void hungHelperEndsWithTheProgram() {
        QFETCH(QString, how);
        QFETCH(int, signal);
        const QString bin = home.filePath("hung-bin");
        QDir().mkpath(bin);
        const QString helperPid = home.filePath("helper.pid"), childPid = home.filePath("helper-child.pid");
        QFile::remove(helperPid);
        QFile::remove(childPid);
        WriteScript(bin + "/xdg-mime", ("echo $$ > '" + helperPid + "'\nsleep 600 &\necho $! > '" + childPid +
                                        ".part'\nmv '" + childPid + ".part' '" + childPid + "'\nwait\n")
                                           .toUtf8());
        Register({platform::kPdfType});
        QProcess program;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("PATH", bin + ":" + env.value("PATH"));
        env.insert(kEndWhileHelperHangs, how);
        env.insert(kHelperChildPidFile, childPid);
        program.setProcessEnvironment(env);
        program.start(QCoreApplication::applicationFilePath(), {});
        QVERIFY(QTest::qWaitFor([&] { return PidFrom(helperPid) > 0 && PidFrom(childPid) > 0; }, 30000));
        const auto endLeftovers = qScopeGuard([&] {
            for (const QString& file : {helperPid, childPid})
                if (const qint64 pid = PidFrom(file); pid > 0 && !ProcessGone(pid))
                    ::kill(static_cast<pid_t>(pid), SIGKILL);
        });
        if (signal != 0) ::kill(static_cast<pid_t>(program.processId()), signal);
        // The program may have ended already while the wait above ran the event loop: then
        // QProcess has seen it end, and waitForFinished() would return false. Its own state says
        // either way.
        QVERIFY2(QTest::qWaitFor([&] { return program.state() == QProcess::NotRunning; }, 120000),
                 "the program runs on");
        if (signal != 0) {
            // Still ended by that signal, as without a helper.
            QCOMPARE(program.exitStatus(), QProcess::CrashExit);
        }
        QVERIFY2(QTest::qWaitFor([&] { return ProcessGone(PidFrom(helperPid)); }, 30000),
                 "the helper runs on");
        QVERIFY2(QTest::qWaitFor([&] { return ProcessGone(PidFrom(childPid)); }, 30000),
                 "what the helper started runs on");
    }

    // The registered program is missing or fails at once: the document's launch-failure message.
    void viewerThatCannotStartGivesTheMessage_data() {
        QTest::addColumn<QString>("exec");
        QTest::newRow("program missing") << "/nonexistent/viewer";
        QTest::newRow("program fails at once") << "false";
    }
    void viewerThatCannotStartGivesTheMessage() {
        QFETCH(QString, exec);
        Register({platform::kPdfType}, exec);
        platform::TDesktop desktop = platform::SystemDesktop();
        desktop.ProgramFolder = [this] { return home.path() + "/"; };
        Pdf("slab_off.pdf");
        TSeenBox box;
        AnswerNextBox(box, {}, 3000);
        ui::OpenDocument(nullptr, desktop, "slab_off.pdf");
        QTRY_VERIFY_WITH_TIMEOUT(box.seen, 30000);
        QCOMPARE(
            box.text,
            QString(
                "De file \"slab_off.pdf\" kon niet geopend worden. Mischien heeft U niet de Acrobat Reader "
                "op Uw computer. Deze is gratis te downloaden van de web-site get.adobe.com"));
    }

    // A viewer that keeps running is not waited for: the answer comes while it runs, and it
    // goes on after the program that opened it has ended.
    void viewerOutlivesTheProgram() {
        const QString viewerPid = home.filePath("viewer.pid");
        const QString viewer = home.filePath("long-viewer");
        WriteScript(viewer, ("echo $$ > '" + viewerPid + "'\nexec sleep 600\n").toUtf8());
        Register({platform::kPdfType}, viewer);
        const QString folder = home.filePath("program");
        QDir().mkpath(folder);
        QVERIFY(QFile::copy(QCoreApplication::applicationFilePath(), folder + "/opener"));
        QFile pdf(folder + "/slab_off.pdf");
        QVERIFY(pdf.open(QIODevice::WriteOnly));
        pdf.write(kPdf);
        pdf.close();

        QProcess program;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(kOpenFromOwnFolder, "1");
        env.insert("PK_SHELL_TEST_START_MS", "1000");
        program.setProcessEnvironment(env);
        program.start(folder + "/opener", {});
        QVERIFY(program.waitForFinished(60000));
        const QString output = QString::fromUtf8(program.readAllStandardOutput());
        QVERIFY2(output.contains("opened 1"), qPrintable(output + program.readAllStandardError()));
        QVERIFY(QTest::qWaitFor([&] { return PidFrom(viewerPid) > 0; }, 30000));
        const qint64 pid = PidFrom(viewerPid);
        started << pid;
        QVERIFY2(program.state() == QProcess::NotRunning && !ProcessGone(pid),
                 "the viewer ended with the program");
        QVERIFY2(::getsid(static_cast<pid_t>(pid)) != ::getsid(0), "the viewer shares the program's session");
    }

    // The program's folder is named with the byte 0xE9 (é in Latin-1, not valid UTF-8 on its own):
    // the document beside the program is found and handed over with exactly those bytes.
    void folderNameThatIsNotUtf8() {
        Register({platform::kPdfType});
        const QByteArray folder = QFile::encodeName(home.path()) + "/caf\xE9";
        QVERIFY(::mkdir(folder.constData(), 0700) == 0);
        // QDir cannot name what is in it, so the temporary folder could not remove it.
        const auto removeFolder = qScopeGuard([folder] {
            for (const char* file : {"/opener", "/slab_off.pdf"}) ::unlink((folder + file).constData());
            ::rmdir(folder.constData());
        });
        const QByteArray copy = folder + "/opener";
        QFile self(QCoreApplication::applicationFilePath());
        QVERIFY(self.open(QIODevice::ReadOnly));
        const QByteArray image = self.readAll();
        FILE* out = std::fopen(copy.constData(), "wb");
        QVERIFY(out);
        QCOMPARE(std::fwrite(image.constData(), 1, static_cast<size_t>(image.size()), out),
                 static_cast<size_t>(image.size()));
        std::fclose(out);
        QVERIFY(::chmod(copy.constData(), 0700) == 0);
        FILE* pdf = std::fopen((folder + "/slab_off.pdf").constData(), "wb");
        QVERIFY(pdf);
        std::fputs(kPdf, pdf);
        std::fclose(pdf);

        QProcess program;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(kOpenFromOwnFolder, "1");
        env.insert("PK_SHELL_TEST_START_MS", "10000");
        env.insert("LC_ALL", "C.UTF-8");
        program.setProcessEnvironment(env);
        // Started from its own folder with a relative name: the name is handed over as bytes.
        program.setChildProcessModifier([folder] {
            if (::chdir(folder.constData()) != 0) ::_exit(125);
        });
        program.start("./opener", {});
        QVERIFY(program.waitForFinished(60000));
        const QString output = QString::fromUtf8(program.readAllStandardOutput());
        QVERIFY2(output.contains("folder " + (folder + "/").toHex() + "\n"), qPrintable(output));
        QVERIFY2(output.contains("exists 1"), qPrintable(output));
        QVERIFY2(output.contains("opened 1"), qPrintable(output));
        QCOMPARE(Received(), QList<QByteArray>{folder + "/slab_off.pdf"});
    }

    void fileNamesKeepTheirBytes_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("shown");
        QTest::newRow("UTF-8") << QByteArray("/opt/caf\xC3\xA9/") << QString("/opt/caf\u00E9/");
        QTest::newRow("Latin-1 byte") << QByteArray("/opt/caf\xE9/") << QString("/opt/caf\uFFFD/");
        QTest::newRow("cut-off sequence") << QByteArray("/a\xE2\x82") << QString("/a\uFFFD\uFFFD");
        QTest::newRow("encoded surrogate") << QByteArray("/\xED\xB2\x80") << QString("/\uFFFD\uFFFD\uFFFD");
        QTest::newRow("four bytes then a stray byte")
            << QByteArray("/\xF0\x9F\x98\x80\xFF") << QString("/\U0001F600\uFFFD");
    }
    void fileNamesKeepTheirBytes() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, shown);
        const QString name = platform::DecodeFileName(bytes);
        QCOMPARE(platform::EncodeFileName(name), bytes);
        QCOMPARE(platform::DisplayFileName(name), shown);
    }

    void messagesWithTheRealDesktop() {
        platform::TDesktop desktop = platform::SystemDesktop();
        Register({platform::kPdfType});

        TSeenBox mail;
        AnswerNextBox(mail, {}, 3000);
        ui::OpenMail(nullptr, desktop);
        QTRY_VERIFY_WITH_TIMEOUT(mail.seen, 30000);
        QCOMPARE(mail.text, QString("Het mail-programma kon niet geopend worden."));

        TSeenBox missing;
        AnswerNextBox(missing);
        ui::OpenDocument(nullptr, desktop, "geen_bestand.pdf");
        const QString folder = QCoreApplication::applicationDirPath() + "/";
        QCOMPARE(missing.text, "Kan het bestand \"geen_bestand.pdf\" niet vinden in de folder " + folder);
        QCOMPARE(platform::ProgramFolder(), folder);
    }
};

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (qEnvironmentVariableIsSet(kOpenFromOwnFolder)) return OpenFromOwnFolder();
    if (qEnvironmentVariableIsSet(kEndWhileHelperHangs))
        return EndWhileHelperHangs(qEnvironmentVariable(kEndWhileHelperHangs));
    ShellTest test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "ShellTest.moc"
