#include "platform/Shell.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QSet>
#include <QTimer>
#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <memory>
#include <sys/types.h>
#include <unistd.h>

namespace platform {

namespace {

// The process groups of the helpers that run now. When the program is ended by a signal, or by
// exit() (as when its X connection is lost), no destructor runs, so they are ended from here: a
// fixed set of slots, which a signal handler may read. At most one request per document or link
// waits at a time, so a few slots are plenty; a helper that finds none is only ended by its
// deadline or with the application object.
std::array<std::atomic<pid_t>, 32> runningGroups{};

void RememberGroup(pid_t group) {
    for (auto& slot : runningGroups) {
        pid_t none = 0;
        if (slot.compare_exchange_strong(none, group)) return;
    }
}

void ForgetGroup(pid_t group) {
    for (auto& slot : runningGroups) {
        pid_t expected = group;
        slot.compare_exchange_strong(expected, 0);
    }
}

// Only what a signal handler may do: kill().
void EndRunningGroups() {
    for (auto& slot : runningGroups)
        if (const pid_t group = slot.exchange(0); group > 0) ::kill(-group, SIGKILL);
}

// A helper is being started: it may already run (and start programs of its own) before its
// group is in the slots, for QProcess::start() returns only after the helper's exec, and on a
// busy machine this program waits for the processor while the helper goes on. A signal that
// comes meanwhile is kept here and handled by Start() once the group is in the slots.
std::atomic<int> startingHelpers{0};
std::atomic<int> keptSignal{0};

// Ends the helpers, then lets the signal end the program as it would have: with the default
// handling back, the signal raised again is delivered when the handler returns (or at once,
// outside the handler). Only what a signal handler may do.
void EndRunningGroupsAndRaise(int signal) {
    EndRunningGroups();
    struct sigaction ending {};
    ending.sa_handler = SIG_DFL;
    sigemptyset(&ending.sa_mask);
    ::sigaction(signal, &ending, nullptr);
    ::raise(signal);
}

// The signal is kept first and the starts looked at after, and Start() does the same the other
// way round, so that one of the two sees the other: the signal is never lost.
extern "C" void EndRunningGroupsOnSignal(int signal) {
    const int savedErrno = errno;
    keptSignal.store(signal);
    if (startingHelpers.load() == 0) EndRunningGroupsAndRaise(signal);
    errno = savedErrno;
}

// Once, before the first helper starts: the signals that end a program (the end of the desktop
// session, a closed terminal, Ctrl+C) end its helpers first, unless someone else handles or
// ignores them; and so does exit().
void EndHelpersWithTheProgram() {
    static const bool installed = [] {
        for (const int signal : {SIGTERM, SIGHUP, SIGINT}) {
            struct sigaction current {};
            if (::sigaction(signal, nullptr, &current) != 0 || current.sa_handler != SIG_DFL) continue;
            struct sigaction ending {};
            ending.sa_handler = EndRunningGroupsOnSignal;
            sigemptyset(&ending.sa_mask);
            // A signal kept for later returns from the handler: what it came in on (a read, a
            // wait) goes on instead of failing.
            ending.sa_flags = SA_RESTART;
            ::sigaction(signal, &ending, nullptr);
        }
        std::atexit(EndRunningGroups);
        return true;
    }();
    (void)installed;
}

// A helper in a process group of its own, so that ending the group ends whatever it started.
class TGroupProcess : public QProcess {
public:
    explicit TGroupProcess(QObject* parent) : QProcess(parent) {
        setChildProcessModifier([] { ::setpgid(0, 0); });
        setStandardInputFile(QProcess::nullDevice());
        setStandardErrorFile(QProcess::nullDevice());
        connect(this, &QProcess::finished, this, [this] { ForgetGroup(group); });
    }
    // Ended with the program: nobody is told any more (its signals are blocked).
    ~TGroupProcess() override {
        blockSignals(true);
        EndGroup();
    }

    // The group is in the slots before a signal that came during the start is handled.
    void Start(const QString& program, const QStringList& arguments) {
        EndHelpersWithTheProgram();
        startingHelpers.fetch_add(1);
        start(program, arguments);
        if (state() != QProcess::NotRunning && processId() > 0) {
            group = static_cast<pid_t>(processId());
            // The helper makes its group itself; made here too, the group is there whichever of
            // the two runs first (after the helper's exec this one fails, harmlessly).
            ::setpgid(group, group);
            RememberGroup(group);
        }
        startingHelpers.fetch_sub(1);
        if (const int signal = keptSignal.exchange(0); signal != 0) EndRunningGroupsAndRaise(signal);
    }

    void EndGroup() {
        const qint64 pid = processId();
        if (state() == QProcess::NotRunning || pid <= 0) return;  // never kill(0): this program's group
        ForgetGroup(group);
        ::kill(static_cast<pid_t>(-pid), SIGKILL);
        kill();
    }

private:
    pid_t group = 0;
};

// The xdg-open processes that are still running. They are never deleted while they run: a
// QProcess ends its process when it is deleted, and the viewer must outlive this program. Nor is
// the set: at the program's end it still holds them.
QSet<QProcess*>& Launched() {
    static auto* launched = new QSet<QProcess*>;
    return *launched;
}

// A kept byte is a lone low surrogate in U+DC80..U+DCFF (after a high surrogate it would be half
// of a real character).
bool IsKeptByte(const QString& s, qsizetype i) {
    const char16_t c = s.at(i).unicode();
    return c >= 0xDC80 && c <= 0xDCFF && (i == 0 || !s.at(i - 1).isHighSurrogate());
}

// Length of the valid UTF-8 sequence at bytes[i], 0 when there is none.
int Utf8Length(const QByteArray& bytes, qsizetype i) {
    const auto at = [&](qsizetype k) { return k < bytes.size() ? static_cast<unsigned char>(bytes[k]) : 0u; };
    const unsigned lead = at(i);
    const auto continuation = [&](qsizetype k, unsigned low = 0x80, unsigned high = 0xBF) {
        return at(k) >= low && at(k) <= high;
    };
    if (lead < 0x80) return 1;
    if (lead >= 0xC2 && lead <= 0xDF) return continuation(i + 1) ? 2 : 0;
    if (lead >= 0xE0 && lead <= 0xEF) {
        const unsigned low = lead == 0xE0 ? 0xA0 : 0x80, high = lead == 0xED ? 0x9F : 0xBF;
        return continuation(i + 1, low, high) && continuation(i + 2) ? 3 : 0;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        const unsigned low = lead == 0xF0 ? 0x90 : 0x80, high = lead == 0xF4 ? 0x8F : 0xBF;
        return continuation(i + 1, low, high) && continuation(i + 2) && continuation(i + 3) ? 4 : 0;
    }
    return 0;
}

// What xdg-open gets: the target itself, or for a file whose name has kept bytes a file URL
// with every byte written out (xdg-open turns it back into the same bytes).
QString HandOver(const QString& target) {
    const QByteArray bytes = EncodeFileName(target);
    if (!target.startsWith(u'/') || bytes == QFile::encodeName(target)) return target;
    return QStringLiteral("file://") + QString::fromLatin1(bytes.toPercentEncoding("/"));
}

void Launch(const QString& target, const std::function<void(bool)>& done, const TShellTimes& times) {
    auto* opener = new QProcess;
    // A session of its own and no pipes to this program: nothing of this program's ending
    // (its terminal, its closed pipes) reaches the viewer.
    opener->setChildProcessModifier([] { ::setsid(); });
    opener->setStandardInputFile(QProcess::nullDevice());
    opener->setStandardOutputFile(QProcess::nullDevice());
    opener->setStandardErrorFile(QProcess::nullDevice());
    auto answered = std::make_shared<bool>(false);
    const auto answer = [answered, done](bool opened) {
        if (*answered) return;
        *answered = true;
        done(opened);
    };
    const auto forget = [opener] {
        Launched().remove(opener);
        opener->deleteLater();
    };
    auto* watch = new QTimer(opener);
    watch->setSingleShot(true);
    QObject::connect(watch, &QTimer::timeout, opener, [answer] { answer(true); });
    QObject::connect(opener, &QProcess::finished, opener,
                     [answer, forget](int code, QProcess::ExitStatus status) {
                         answer(status == QProcess::NormalExit && code == 0);
                         forget();
                     });
    QObject::connect(opener, &QProcess::errorOccurred, opener,
                     [answer, forget](QProcess::ProcessError error) {
                         if (error != QProcess::FailedToStart) return;
                         answer(false);
                         forget();
                     });
    Launched().insert(opener);
    watch->start(times.StartMs);
    opener->start(QStringLiteral("xdg-open"), {HandOver(target)});
}

}  // namespace

void OpenWithRegisteredProgram(const QString& target, const QString& mimeType,
                               std::function<void(bool opened)> done, const TShellTimes& times) {
    // xdg-open reports nothing useful when no program is registered: ask first, without waiting.
    auto* query = new TGroupProcess(QCoreApplication::instance());
    auto* deadline = new QTimer(query);
    deadline->setSingleShot(true);
    QObject::connect(deadline, &QTimer::timeout, query, [query] { query->EndGroup(); });
    QObject::connect(query, &QProcess::finished, query,
                     [query, deadline, target, done, times](int, QProcess::ExitStatus status) {
                         deadline->stop();
                         const bool registered = status == QProcess::NormalExit &&
                                                 !query->readAllStandardOutput().trimmed().isEmpty();
                         query->deleteLater();
                         if (registered) Launch(target, done, times);
                         else done(false);
                     });
    QObject::connect(query, &QProcess::errorOccurred, query, [query, done](QProcess::ProcessError error) {
        if (error != QProcess::FailedToStart) return;
        query->deleteLater();
        done(false);
    });
    deadline->start(times.AnswerMs);
    query->Start(QStringLiteral("xdg-mime"), {QStringLiteral("query"), QStringLiteral("default"), mimeType});
}

QString ProgramFolder() {
    // The kernel's bytes of the program's path (links resolved), not a decoded copy of them.
    QByteArray path(4096, '\0');
    const ssize_t length = ::readlink("/proc/self/exe", path.data(), static_cast<size_t>(path.size()));
    QString folder;
    if (length > 0 && length < path.size()) {
        path.truncate(length);
        folder = DecodeFileName(path.left(path.lastIndexOf('/') + 1));
    } else {
        folder = QCoreApplication::applicationDirPath();
    }
    if (!folder.endsWith(u'/')) folder += u'/';
    return folder;
}

QString DecodeFileName(const QByteArray& bytes) {
    const QString decoded = QFile::decodeName(bytes);
    if (QFile::encodeName(decoded) == bytes) return decoded;
    // Not readable as a whole: valid UTF-8 sequences as characters, any other byte kept.
    QString kept;
    for (qsizetype i = 0; i < bytes.size();) {
        const int length = Utf8Length(bytes, i);
        if (length > 0) {
            kept += QString::fromUtf8(bytes.mid(i, length));
            i += length;
        } else {
            kept += QChar(static_cast<char16_t>(0xDC00 + static_cast<unsigned char>(bytes[i])));
            ++i;
        }
    }
    return kept;
}

QByteArray EncodeFileName(const QString& name) {
    bool hasKept = false;
    for (qsizetype i = 0; i < name.size(); ++i) hasKept = hasKept || IsKeptByte(name, i);
    if (!hasKept) return QFile::encodeName(name);
    QByteArray bytes;
    QString run;
    for (qsizetype i = 0; i < name.size(); ++i) {
        if (IsKeptByte(name, i)) {
            bytes += run.toUtf8();
            run.clear();
            bytes += static_cast<char>(name.at(i).unicode() - 0xDC00);
        } else {
            run += name.at(i);
        }
    }
    return bytes + run.toUtf8();
}

QString DisplayFileName(const QString& name) {
    QString shown = name;
    for (qsizetype i = 0; i < shown.size(); ++i)
        if (IsKeptByte(name, i)) shown[i] = QChar::ReplacementCharacter;
    return shown;
}

}  // namespace platform
