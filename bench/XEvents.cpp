// Prints what happens to the top-level windows of an X display, one line per event:
//   MILLISECONDS KIND WINDOW NAME
// (KIND: create, map, paint, unmap, destroy; the name as the window had it when the event came).
// First prints "ready" once it watches. Ends after SECONDS (default 10), or as soon as a window
// whose name is UNTIL has been mapped.
//   pk_xevents [SECONDS] [UNTIL]
#include <cstdio>
#include <cstdlib>
#include <string>

#include "XRecorder.h"

int main(int argc, char** argv) {
    const double seconds = argc > 1 ? std::atof(argv[1]) : 10;
    const std::string until = argc > 2 ? argv[2] : "";
    xrecord::TRecorder x(nullptr);
    if (!x.Ok()) {
        std::fprintf(stderr, "pk_xevents: %s\n", x.Error().c_str());
        return 1;
    }
    std::printf("ready\n");
    std::fflush(stdout);
    const double start = xrecord::Now();
    while (const auto event = x.Next(start + seconds * 1000)) {
        const std::string name = event->Kind == xrecord::TKind::Destroy ? "" : x.Name(event->Window);
        std::printf("%.3f %s 0x%08x %s\n", event->Milliseconds - start, xrecord::KindName(event->Kind),
                    event->Window, name.c_str());
        std::fflush(stdout);
        if (!until.empty() && event->Kind == xrecord::TKind::Map && name == until) return 0;
    }
    return until.empty() ? 0 : 1;
}
