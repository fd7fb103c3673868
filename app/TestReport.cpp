#include "TestReport.h"

#include <unistd.h>

#include <QLabel>

#include "UMain.h"

namespace app {

std::function<void(TFMain*)> TestReportHook() {
    bool ok = false;
    const int fd = qEnvironmentVariableIntValue("PRISMAKOMPAS_TEST_REPORT_FD", &ok);
    if (!ok || fd < 3) return {};
    return [fd](TFMain* window) {
        QObject::connect(window, &TFMain::ResultShown, window, [fd, window] {
            QStringList parts;
            for (const char* name : {"LSlabOD", "LBaseOD", "LSlabOS", "LBaseOS", "LCommentaar"})
                parts << window->findChild<QLabel*>(QString::fromLatin1(name))->text();
            const QByteArray line = parts.join(QLatin1Char('|')).toUtf8() + '\n';
            [[maybe_unused]] const auto written = ::write(fd, line.constData(), static_cast<size_t>(line.size()));
        });
    };
}

}  // namespace app
