// Opening documents and addresses through the real xdg-utils, with a recording program
// registered in a temporary XDG environment.
#include <QTemporaryDir>
#include <QtTest>

#include "Desktop.h"
#include "Links.h"
#include "Shell.h"
#include "WidgetTestSupport.h"

using namespace testing_support;

class ShellTest : public QObject {
    Q_OBJECT

    QTemporaryDir home;
    QString record;

    void Register(const QStringList& types) {
        QDir(home.path()).mkpath("data/applications");
        QDir(home.path()).mkpath("config");
        const QString recorder = home.filePath("recorder");
        QFile script(recorder);
        QVERIFY(script.open(QIODevice::WriteOnly));
        script.write(("#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > '" + record + ".part'\nmv '" + record +
                      ".part' '" + record + "'\n").toUtf8());
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QFile desktop(home.filePath("data/applications/fake.desktop"));
        QVERIFY(desktop.open(QIODevice::WriteOnly));
        desktop.write(("[Desktop Entry]\nType=Application\nName=Fake\nExec=" + recorder +
                       " %u\nMimeType=" + types.join(';') + ";\n").toUtf8());
        desktop.close();
        QFile mimeapps(home.filePath("config/mimeapps.list"));
        QVERIFY(mimeapps.open(QIODevice::WriteOnly));
        QByteArray list = "[Default Applications]\n";
        for (const QString& t : types) list += (t + "=fake.desktop\n").toUtf8();
        mimeapps.write(list);
    }

    // What the registered program received as its arguments.
    QStringList Received() {
        if (!QTest::qWaitFor([this] { return QFile::exists(record); }, 5000)) return {};
        QFile f(record);
        if (!f.open(QIODevice::ReadOnly)) return {};
        QStringList lines = QString::fromUtf8(f.readAll()).split('\n');
        lines.removeLast();
        return lines.mid(1);
    }

private slots:
    void initTestCase() {
        QVERIFY(home.isValid());
        record = home.filePath("received.txt");
        qputenv("HOME", home.path().toUtf8());
        qputenv("XDG_DATA_HOME", home.filePath("data").toUtf8());
        qputenv("XDG_CONFIG_HOME", home.filePath("config").toUtf8());
        qputenv("XDG_DATA_DIRS", "/usr/share");
        qputenv("DISPLAY", ":99");  // xdg-open's generic mode asks xdg-mime only with a display
        qunsetenv("XDG_CURRENT_DESKTOP");
        qunsetenv("BROWSER");
    }
    void init() {
        QFile::remove(record);
        QFile::remove(home.filePath("config/mimeapps.list"));
        QFile::remove(home.filePath("data/applications/fake.desktop"));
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
        if (target.isEmpty()) {
            target = home.filePath("Richtlijnen onderzoek Slab off.pdf");
            QFile pdf(target);
            QVERIFY(pdf.open(QIODevice::WriteOnly));
            pdf.write("%PDF-1.4\n%%EOF\n");
        }
        Register({platform::kPdfType, platform::kWebType, platform::kMailType});
        QVERIFY(platform::OpenWithRegisteredProgram(target, type));
        QCOMPARE(Received(), QStringList{target});
    }

    void nothingRegisteredIsAFailure_data() {
        QTest::addColumn<QString>("type");
        QTest::newRow("no PDF viewer") << platform::kPdfType;
        QTest::newRow("no browser") << platform::kWebType;
        QTest::newRow("no mail program") << platform::kMailType;
    }
    void nothingRegisteredIsAFailure() {
        QFETCH(QString, type);
        QStringList others = {platform::kPdfType, platform::kWebType, platform::kMailType};
        others.removeAll(type);
        Register(others);
        QVERIFY(!platform::OpenWithRegisteredProgram(home.filePath("x.pdf"), type));
        QTest::qWait(300);
        QVERIFY(!QFile::exists(record));
    }

    void messagesWithTheRealDesktop() {
        platform::TDesktop desktop = platform::SystemDesktop();
        Register({platform::kPdfType});

        TSeenBox mail;
        AnswerNextBox(mail);
        ui::OpenMail(nullptr, desktop);
        QCOMPARE(mail.text, QString("Het mail-programma kon niet geopend worden."));

        TSeenBox missing;
        AnswerNextBox(missing);
        ui::OpenDocument(nullptr, desktop, "geen_bestand.pdf");
        const QString folder = QCoreApplication::applicationDirPath() + "/";
        QVERIFY2(missing.text.endsWith(" " + folder), qPrintable(missing.text));
        QCOMPARE(platform::ProgramFolder(), folder);
    }
};

QTEST_MAIN(ShellTest)
#include "ShellTest.moc"
