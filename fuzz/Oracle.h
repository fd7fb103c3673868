#pragma once
// The reference's reckoning for a fuzz target: how many inputs it decided and how many it left
// undecided, printed at the end of a run (a libFuzzer run or the seed driver's). A reference that
// gave up on every input would pass every check, so each target states the undecided share it
// allows, from a measurement, and a run that passes it fails (exit code 1).

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace oracle {

struct TTally {
    const char* Target = "";
    double Bound = 0;  // the largest undecided share allowed, 0 to 1
    std::uint64_t Decided = 0;
    std::uint64_t Undecided = 0;
};

inline TTally& Tally() {
    static TTally tally;
    return tally;
}

inline void Report() {
    const TTally& t = Tally();
    const std::uint64_t all = t.Decided + t.Undecided;
    const double share = all == 0 ? 0 : static_cast<double>(t.Undecided) / static_cast<double>(all);
    std::fprintf(
        stderr, "oracle: %s: the reference decided %llu inputs, left %llu undecided (%.2f%%, bound %.2f%%)\n",
        t.Target, static_cast<unsigned long long>(t.Decided), static_cast<unsigned long long>(t.Undecided),
        100 * share, 100 * t.Bound);
    if (share > t.Bound) {
        std::fprintf(stderr, "oracle: %s: the undecided share passes its bound\n", t.Target);
        std::fflush(stderr);
        std::_Exit(1);
    }
}

/** Called once, from LLVMFuzzerInitialize, before any other handler at exit is registered: the
    report then comes last. */
inline void Start(const char* target, double bound) {
    Tally().Target = target;
    Tally().Bound = bound;
    std::atexit(Report);
}

inline void Decided() { ++Tally().Decided; }
inline void Undecided() { ++Tally().Undecided; }

}  // namespace oracle
