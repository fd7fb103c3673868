// Start-up time and peak memory of the program's path up to the splash painted, against a bare
// Qt window of the same size (and the same window with one line of text), alternating in one
// run. Needs an X display (see startup.sh).
//   StartupBench PROBE BARE [RUNS]
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

extern char** environ;

namespace {

struct TSeries {
    const char* name;
    std::vector<char*> argv;
    std::vector<double> milliseconds;
    std::vector<double> kilobytes;
};

bool Run(TSeries& s) {
    const auto start = std::chrono::steady_clock::now();
    pid_t pid;
    if (posix_spawn(&pid, s.argv[0], nullptr, nullptr, s.argv.data(), environ) != 0) return false;
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid) return false;
    s.milliseconds.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    s.kilobytes.push_back(static_cast<double>(usage.ru_maxrss));
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// The median of the run-by-run ratios: runs next to each other share the machine's moods.
double PairedRatio(const std::vector<double>& a, const std::vector<double>& b) {
    std::vector<double> r;
    for (std::size_t i = 0; i < a.size(); ++i) r.push_back(a[i] / b[i]);
    return Median(r);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: StartupBench PROBE BARE [RUNS]\n");
        return 2;
    }
    const int runs = argc > 3 ? std::atoi(argv[3]) : 15;
    static char text[] = "text";
    TSeries program{"program", {argv[1], nullptr}, {}, {}};
    TSeries bare{"bare Qt window", {argv[2], nullptr}, {}, {}};
    TSeries bareText{"bare Qt window with text", {argv[2], text, nullptr}, {}, {}};
    TSeries* all[] = {&program, &bare, &bareText};
    for (TSeries* s : all) {  // one warm-up each, so that all start from the same file cache
        if (!Run(*s)) {
            std::fprintf(stderr, "%s failed to run\n", s->name);
            return 1;
        }
        s->milliseconds.clear();
        s->kilobytes.clear();
    }
    for (int i = 0; i < runs; ++i)
        for (TSeries* s : all)
            if (!Run(*s)) return 1;

    std::printf("start-up to the splash painted, %d alternating runs each, medians\n", runs);
    for (TSeries* s : all)
        std::printf("  %-26s %7.1f ms  %8.0f KiB\n", s->name, Median(s->milliseconds), Median(s->kilobytes));
    for (TSeries* s : {&bare, &bareText})
        std::printf("  program / %-26s time %.3f x   memory %.3f x\n", s->name,
                    PairedRatio(program.milliseconds, s->milliseconds), PairedRatio(program.kilobytes, s->kilobytes));
    std::printf("  goals against the bare window: time <= 1.10 x, memory <= 1.15 x\n");
    return 0;
}
