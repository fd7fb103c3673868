// Start-up of the real program against two bare Qt windows of the splash's size (one empty, one
// showing a line of text), each started as a process under an Xvfb of this benchmark's own,
// alternating run by run. For every run, as an X client watching the root window sees it:
//   - time from the process start to its first window mapped, and to the first paint into it;
//   - peak resident memory (VmHWM) and processor time (all threads) read as soon as that paint
//     is seen;
//   - for the program also the hand-over from the splash to the calculator window: splash
//     unmapped → calculator window mapped, and that the splash was destroyed before.
// Prints medians and the spread of the run-by-run ratios (runs side by side share the machine's
// load, so their ratio is steadier than either time).
//   pk_bench_startup PROGRAM BARE_WINDOW [RUNS] [--events]
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "XRecorder.h"

extern char** environ;

namespace {

using xrecord::TKind;

struct TRun {
    double MapMs = 0, PaintMs = 0, PeakKiB = 0;
    double CpuMs = 0;  // time on a processor, all threads, up to the first paint
    // The hand-over, for the program only.
    double SplashUnmapMs = 0, SplashDestroyMs = 0, MainMapMs = 0;
};

struct TSeries {
    std::string Name;
    std::vector<std::string> Argv;
    bool HandOver;  // wait for the calculator window after the splash
    std::vector<TRun> Runs;
};

std::vector<std::string> childEnvironment;

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

double Quantile(std::vector<double> v, double q) {
    std::sort(v.begin(), v.end());
    return v[static_cast<std::size_t>(q * static_cast<double>(v.size() - 1) + 0.5)];
}

double PeakKiB(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::atof(line.c_str() + 6);
    return 0;
}

// Time the process's threads have run on a processor so far: unlike the wall time, this hardly
// depends on how many other processes wait for the two cores.
double CpuMs(pid_t pid) {
    double total = 0;
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    if (DIR* dir = opendir(tasks.c_str())) {
        while (const dirent* task = readdir(dir)) {
            if (task->d_name[0] == '.') continue;
            std::ifstream stat(tasks + "/" + task->d_name + "/schedstat");
            double nanoseconds = 0;
            if (stat >> nanoseconds) total += nanoseconds / 1e6;
        }
        closedir(dir);
    }
    return total;
}

pid_t Spawn(const std::vector<std::string>& args, const std::vector<std::string>& env) {
    std::vector<char*> argv, envp;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    for (const auto& e : env) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    pid_t pid = 0;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const int failed = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    return failed ? -1 : pid;
}

// One run: start, watch, read the memory, stop. False (with a message) when something is amiss.
bool RunOnce(xrecord::TRecorder& x, TSeries& s, bool printEvents) {
    TRun run;
    const double start = xrecord::Now();
    const pid_t pid = Spawn(s.Argv, childEnvironment);
    if (pid < 0) {
        std::fprintf(stderr, "%s: cannot start %s\n", s.Name.c_str(), s.Argv[0].c_str());
        return false;
    }
    xcb_window_t first = 0, second = 0;
    bool painted = false;
    const double deadline = start + (s.HandOver ? 15000 : 5000);
    while (!(painted && (!s.HandOver || second))) {
        const auto event = x.Next(deadline);
        if (!event) break;
        const double at = event->Milliseconds - start;
        if (printEvents)
            std::fprintf(stderr, "  %9.2f ms  %-7s 0x%08x\n", at, xrecord::KindName(event->Kind),
                         event->Window);
        switch (event->Kind) {
            case TKind::Map:
                if (!first) {
                    first = event->Window;
                    run.MapMs = at;
                } else if (!second && event->Window != first) {
                    second = event->Window;
                    run.MainMapMs = at;
                }
                break;
            case TKind::Paint:
                if (event->Window == first && !painted) {
                    painted = true;
                    run.PaintMs = at;
                    run.PeakKiB = PeakKiB(pid);
                    run.CpuMs = CpuMs(pid);
                }
                break;
            case TKind::Unmap:
                if (event->Window == first && !run.SplashUnmapMs) run.SplashUnmapMs = at;
                break;
            case TKind::Destroy:
                if (event->Window == first && !run.SplashDestroyMs) run.SplashDestroyMs = at;
                break;
            case TKind::Create: break;
        }
    }
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    // Whatever the killed process left behind is gone before the next one starts.
    while (x.Next(xrecord::Now() + 50)) {
    }
    if (!painted || (s.HandOver && (!second || !run.SplashUnmapMs))) {
        std::fprintf(stderr, "%s: no %s within the time\n", s.Name.c_str(),
                     !first     ? "window"
                     : !painted ? "paint"
                                : "calculator window after the splash");
        return false;
    }
    s.Runs.push_back(run);
    return true;
}

// The display of an Xvfb started here, 1280 × 1024 at 96 dpi; its process in `pid`.
std::string StartXvfb(pid_t& pid) {
    int fds[2];
    if (pipe(fds) != 0) return {};
    const std::string fd = std::to_string(fds[1]);
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) env.emplace_back(*e);
    pid = Spawn({"Xvfb", "-displayfd", fd, "-screen", "0", "1280x1024x24", "-dpi", "96", "-nolisten", "tcp",
                 "-noreset"},
                env);
    close(fds[1]);
    std::string number;
    char c;
    while (pid > 0 && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    return number.empty() ? std::string() : ":" + number;
}

template <typename F>
std::vector<double> Each(const TSeries& s, F field) {
    std::vector<double> v;
    for (const TRun& r : s.Runs) v.push_back(field(r));
    return v;
}

template <typename F>
std::vector<double> Ratios(const TSeries& a, const TSeries& b, F field) {
    std::vector<double> v;
    for (std::size_t i = 0; i < a.Runs.size() && i < b.Runs.size(); ++i)
        v.push_back(field(a.Runs[i]) / field(b.Runs[i]));
    return v;
}

void PrintSpread(const char* label, const std::vector<double>& v, const char* unit) {
    std::printf("  %-44s median %8.3f%s  (quartiles %.3f–%.3f, range %.3f–%.3f)\n", label, Median(v), unit,
                Quantile(v, 0.25), Quantile(v, 0.75), *std::min_element(v.begin(), v.end()),
                *std::max_element(v.begin(), v.end()));
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args;
    bool printEvents = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--events") == 0) printEvents = true;
        else args.emplace_back(argv[i]);
    }
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: pk_bench_startup PROGRAM BARE_WINDOW [RUNS] [--events]\n");
        return 2;
    }
    const int runs = args.size() > 2 ? std::max(1, std::atoi(args[2].c_str())) : 15;

    pid_t xvfb = 0;
    const std::string display = StartXvfb(xvfb);
    if (display.empty()) {
        std::fprintf(stderr, "cannot start Xvfb\n");
        return 1;
    }
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        for (const char* drop : {"DISPLAY=", "LANG=", "LC_", "QT_QPA_PLATFORM=", "WAYLAND_DISPLAY="})
            if (entry.rfind(drop, 0) == 0) goto skip;
        childEnvironment.push_back(entry);
    skip:;
    }
    childEnvironment.push_back("DISPLAY=" + display);
    childEnvironment.push_back("LANG=nl_NL.UTF-8");
    childEnvironment.push_back("QT_QPA_PLATFORM=xcb");

    int code = 0;
    {
        xrecord::TRecorder x(display.c_str());
        if (!x.Ok()) {
            std::fprintf(stderr, "%s\n", x.Error().c_str());
            kill(xvfb, SIGTERM);
            return 1;
        }
        TSeries program{"PrismaKompas", {args[0]}, true, {}};
        TSeries bare{"bare Qt window", {args[1]}, false, {}};
        TSeries bareText{"bare Qt window with text", {args[1], "text"}, false, {}};
        TSeries* all[] = {&program, &bare, &bareText};
        for (TSeries* s : all) {  // one warm-up each, so that all start from the same file cache
            if (!RunOnce(x, *s, false)) code = 1;
            s->Runs.clear();
        }
        for (int i = 0; i < runs && code == 0; ++i)
            for (TSeries* s : all) {
                if (printEvents) std::fprintf(stderr, "%s, run %d\n", s->Name.c_str(), i + 1);
                if (!RunOnce(x, *s, printEvents)) code = 1;
            }
        if (code == 0) {
            std::printf("Start-up under Xvfb 1280x1024, LANG=nl_NL.UTF-8, %d alternating runs each\n", runs);
            std::printf("  %-26s %12s %12s %14s %14s\n", "median of", "to map", "to paint", "CPU to paint",
                        "peak memory");
            for (TSeries* s : all)
                std::printf("  %-26s %9.1f ms %9.1f ms %11.1f ms %10.0f KiB\n", s->Name.c_str(),
                            Median(Each(*s, [](const TRun& r) { return r.MapMs; })),
                            Median(Each(*s, [](const TRun& r) { return r.PaintMs; })),
                            Median(Each(*s, [](const TRun& r) { return r.CpuMs; })),
                            Median(Each(*s, [](const TRun& r) { return r.PeakKiB; })));
            std::printf("Run-by-run ratios of the program to\n");
            for (TSeries* s : {&bare, &bareText}) {
                std::printf(" %s:\n", s->Name.c_str());
                PrintSpread("time to the first window mapped",
                            Ratios(program, *s, [](const TRun& r) { return r.MapMs; }), " x");
                PrintSpread("time to the first paint",
                            Ratios(program, *s, [](const TRun& r) { return r.PaintMs; }), " x");
                PrintSpread("processor time to the first paint",
                            Ratios(program, *s, [](const TRun& r) { return r.CpuMs; }), " x");
                PrintSpread("peak memory at the first paint",
                            Ratios(program, *s, [](const TRun& r) { return r.PeakKiB; }), " x");
            }
            std::printf("Hand-over from the splash to the calculator window:\n");
            PrintSpread("splash unmapped -> calculator window mapped",
                        Each(program, [](const TRun& r) { return r.MainMapMs - r.SplashUnmapMs; }), " ms");
            PrintSpread("splash shown (first paint -> unmapped)",
                        Each(program, [](const TRun& r) { return r.SplashUnmapMs - r.PaintMs; }), " ms");
            int destroyedFirst = 0;
            for (const TRun& r : program.Runs)
                if (r.SplashDestroyMs > 0 && r.SplashDestroyMs <= r.MainMapMs) ++destroyedFirst;
            std::printf("  splash destroyed before the calculator window mapped: %d of %zu runs\n",
                        destroyedFirst, program.Runs.size());
            std::printf(
                "Goals: time <= 1.10 x and memory <= 1.05 x the bare window with text; "
                "hand-over <= 17 ms.\n");
        }
    }
    kill(xvfb, SIGTERM);
    waitpid(xvfb, nullptr, 0);
    return code;
}
