#include "app/DisplayCheck.h"

#include <unistd.h>

#include <QString>
#include <QtGlobal>
#include <cstdio>
#include <string>
#include <vector>

#include "texts/Texts.h"

namespace app {

namespace {

struct THeldMessage {
    QtMsgType type;
    std::string file, function, category;
    int line;
    QString text;
};
std::vector<THeldMessage> held;
QtMessageHandler passOn = nullptr;

void PassHeldMessages(QtMessageHandler handler) {
    if (handler)
        for (const THeldMessage& m : held) {
            const QMessageLogContext context(m.file.c_str(), m.line, m.function.c_str(), m.category.c_str());
            handler(m.type, context, m.text);
        }
    held.clear();
}

void HoldMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtFatalMsg && text.contains(QLatin1String("platform plugin"))) {
        const QString display = qEnvironmentVariable("DISPLAY");
        const QString line = display.isEmpty() ? QString::fromUtf8(texts::kNoDisplaySet)
                                               : QString::fromUtf8(texts::kNoDisplay).arg(display);
        std::fprintf(stderr, "%s\n", line.toLocal8Bit().constData());
        std::fflush(stderr);
        _exit(1);
    }
    if (type == QtFatalMsg && passOn) {  // anything else fatal is shown as Qt would show it
        PassHeldMessages(passOn);
        passOn(type, context, text);
        return;
    }
    held.push_back({type, context.file ? context.file : "", context.function ? context.function : "",
                    context.category ? context.category : "", context.line, text});
}

}  // namespace

TDisplayCheck::TDisplayCheck() { passOn = qInstallMessageHandler(HoldMessage); }

TDisplayCheck::~TDisplayCheck() {
    qInstallMessageHandler(passOn);
    PassHeldMessages(passOn);
}

}  // namespace app
