// The portable extended type against this processor's x87 unit: the same operation on the same
// operands must give the same bits (sign, significand, exponent; infinities; "not a number").
//   pk_extended_differential OPERATIONS_PER_OPERATOR SEED
// The operands: doubles of any magnitude and ordinary ones, earlier results, pairs whose
// exponents lie 60 to 70 bits apart, exact ties (the exact sum or product halfway between two
// 64-bit significands; a quotient of two 64-bit significands is never exactly halfway, so for ÷
// quotients within 1/b of a halfway point) and now and then a zero, an infinity or "not a
// number". Results beyond the range the calculation reaches are left out (the portable type
// refuses to make them). Prints the counts per operator; exits 1 on any difference, 77 where
// `long double` is not the x87 format.
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "calc/Extended.h"

#if !PK_EXTENDED_IS_X87

int main() {
    std::puts("skipped: long double is not the x87 extended format here");
    return 77;
}

#else

namespace {

using calc::TBinary;
using calc::TPortableExtended;
using u64 = std::uint64_t;
__extension__ typedef unsigned __int128 u128;
constexpr u64 kTop = u64{1} << 63;

class TRandom {
public:
    explicit TRandom(u64 seed) : state_(seed) {}
    u64 Next() {  // splitmix64
        u64 z = (state_ += 0x9E3779B97F4A7C15u);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
        return z ^ (z >> 31);
    }
    int Below(int n) { return static_cast<int>(Next() % static_cast<u64>(n)); }
    bool Coin() { return (Next() & 1) != 0; }

private:
    u64 state_;
};

// One operand in both forms.
struct TPair {
    long double X87 = 0;
    TPortableExtended Own;
};

TPair FromDouble(double d) { return {static_cast<long double>(d), TPortableExtended(d)}; }

TPair FromBinary(const TBinary& b) { return {calc::Compose(b), TPortableExtended::FromBinary(b)}; }

int BitLength(u128 v) {
    const u64 hi = static_cast<u64>(v >> 64);
    return hi != 0 ? 128 - std::countl_zero(hi) : 64 - std::countl_zero(static_cast<u64>(v));
}

// True when the exact value V (integer, more than 64 bits) lies halfway between two 64-bit ones.
bool IsTie(u128 v) {
    const int drop = BitLength(v) - 64;
    if (drop <= 0) return false;
    const u128 rest = v & ((u128{1} << drop) - 1);
    return rest == u128{1} << (drop - 1);
}

enum TOperator { kAdd, kSubtract, kMultiply, kDivide };
const char* const kNames[] = {"+", "-", "*", "/"};

struct TCounts {
    long Operations = 0, FromDoubles = 0, FromEarlier = 0, Gaps = 0, Ties = 0, Specials = 0;
    long ExactTies = 0, Skipped = 0, Differences = 0;
};

// The x87's result and ours in one comparable form.
bool SameBits(long double x, const TPortableExtended& own) {
    if (std::isnan(x)) return own.IsNaN();
    if (std::isinf(x)) return own.IsInfinite() && own.SignBit() == std::signbit(x);
    if (!own.IsFinite()) return false;
    const TBinary a = calc::Decompose(x), b = own.Binary();
    return a.Negative == b.Negative && a.Significand == b.Significand &&
           (a.Significand == 0 || a.Exponent == b.Exponent);
}

void Print(const char* label, long double x, const TPortableExtended& own) {
    const TBinary a = calc::Decompose(x);
    std::printf("  %s x87 %La (%c%016llx × 2^%d)", label, x, a.Negative ? '-' : '+',
                static_cast<unsigned long long>(a.Significand), a.Exponent);
    if (own.IsFinite()) {
        const TBinary b = own.Binary();
        std::printf(", own %c%016llx × 2^%d\n", b.Negative ? '-' : '+',
                    static_cast<unsigned long long>(b.Significand), b.Exponent);
    } else {
        std::printf(", own %s\n", own.IsNaN() ? "NaN" : (own.SignBit() ? "-inf" : "+inf"));
    }
}

class TDifferential {
public:
    explicit TDifferential(u64 seed) : random_(seed) {
        for (TPair& p : pool_) p = AnyDouble();
    }

    void Run(TOperator op, long operations, TCounts& counts) {
        while (counts.Operations < operations) {
            TPair a, b;
            bool tie = false;
            switch (random_.Below(20)) {
                case 0:
                case 1:
                case 2:
                case 3:
                case 4:
                case 5:
                    a = AnyDouble();
                    b = AnyDouble();
                    ++counts.FromDoubles;
                    break;
                case 6:
                case 7:
                case 8:
                case 9:
                case 10:
                    a = pool_[Slot()];
                    b = random_.Coin() ? pool_[Slot()] : AnyDouble();
                    if (random_.Coin()) std::swap(a, b);
                    ++counts.FromEarlier;
                    break;
                case 11:
                case 12:
                case 13:
                case 14:
                    Gap(a, b);
                    ++counts.Gaps;
                    break;
                case 15:
                case 16:
                case 17:
                case 18:
                    tie = Tie(op, a, b);
                    ++counts.Ties;
                    break;
                default:
                    Special(a, b);
                    ++counts.Specials;
                    break;
            }
            long double x = 0;
            switch (op) {
                case kAdd: x = a.X87 + b.X87; break;
                case kSubtract: x = a.X87 - b.X87; break;
                case kMultiply: x = a.X87 * b.X87; break;
                case kDivide: x = a.X87 / b.X87; break;
            }
            // Beyond the calculation's range: the portable type would (rightly) stop.
            if (std::isfinite(x) && x != 0 && (std::fabs(x) < 0x1p-2200L || std::fabs(x) >= 0x1p2051L)) {
                ++counts.Skipped;
                continue;
            }
            if (std::isinf(x) && std::isfinite(a.X87) && std::isfinite(b.X87) && b.X87 != 0) {
                ++counts.Skipped;
                continue;
            }
            TPortableExtended own;
            switch (op) {
                case kAdd: own = a.Own + b.Own; break;
                case kSubtract: own = a.Own - b.Own; break;
                case kMultiply: own = a.Own * b.Own; break;
                case kDivide: own = a.Own / b.Own; break;
            }
            ++counts.Operations;
            if (tie) ++counts.ExactTies;
            if (!SameBits(x, own)) {
                if (++counts.Differences <= 5) {
                    std::printf("difference in %s:\n", kNames[op]);
                    Print("a", a.X87, a.Own);
                    Print("b", b.X87, b.Own);
                    Print("=", x, own);
                }
                continue;  // (a differing result would make later operands differ as well)
            }
            if (std::isfinite(x)) pool_[Slot()] = {x, own};
        }
    }

private:
    static constexpr int kPool = 256;

    TPair AnyDouble() {
        double d = 0;
        if (random_.Coin()) {
            do {
                const u64 bits = random_.Next();
                std::memcpy(&d, &bits, sizeof d);
            } while (!std::isfinite(d));
        } else {  // ordinary magnitudes
            d = std::ldexp(static_cast<double>(random_.Next() >> 11), random_.Below(80) - 93);
            if (random_.Coin()) d = -d;
        }
        return FromDouble(d);
    }

    std::size_t Slot() { return static_cast<std::size_t>(random_.Below(kPool)); }

    TBinary AnySignificand(int exponent) { return {random_.Coin(), random_.Next() | kTop, exponent}; }

    void Gap(TPair& a, TPair& b) {
        const int exponent = random_.Below(400) - 200;
        const int gap = 60 + random_.Below(11);
        a = FromBinary(AnySignificand(exponent));
        b = FromBinary(AnySignificand(exponent - gap));
        if (random_.Coin()) std::swap(a, b);
    }

    // Returns whether the exact result is halfway (or, for ÷, within 1/b of halfway).
    bool Tie(TOperator op, TPair& a, TPair& b) {
        const int exponent = random_.Below(400) - 200;
        if (op == kAdd || op == kSubtract) {
            // The bits of B below A's last place are 100…0; whether the exact result is a tie
            // depends on a carry or a cancellation, decided exactly below.
            const int gap = 1 + random_.Below(63);
            const u64 x = random_.Next() | kTop;
            u64 y = random_.Next() | kTop;
            y = (y & ~((u64{1} << gap) - 1)) | (u64{1} << (gap - 1));
            const bool xNegative = random_.Coin();
            const bool yNegative = random_.Coin();
            a = FromBinary({xNegative, x, exponent});
            b = FromBinary({yNegative, y, exponent - gap});
            const bool sameSign = (xNegative == yNegative) == (op == kAdd);
            const u128 wide = (u128{x} << gap);
            const bool tie = IsTie(sameSign ? wide + y : wide - y);
            if (random_.Coin()) std::swap(a, b);
            return tie;
        }
        if (op == kMultiply) {
            // Odd integers of k and 66 − k bits whose product has exactly 65: a tie.
            for (;;) {
                const int k = 2 + random_.Below(62);
                const u64 x = (random_.Next() >> (64 - k)) | (u64{1} << (k - 1)) | 1;
                const u64 y = (random_.Next() >> (k - 2)) | (u64{1} << (65 - k)) | 1;
                const u128 product = u128{x} * y;
                if (BitLength(product) != 65) continue;
                a = FromBinary({random_.Coin(), x << (64 - k), exponent});
                b = FromBinary({random_.Coin(), y << (k - 2), -exponent / 2});
                return IsTie(product);
            }
        }
        // ÷: b odd; the 65-bit odd Q with b × Q ≡ c (mod 2^65), c = ±1 or ±3, makes
        // a = (b × Q − c) / 2^65 a 64-bit integer with a × 2^65 / b = Q − c / b: its quotient
        // lies c / (2b) of a unit from halfway between two 64-bit significands.
        for (;;) {
            const u64 y = random_.Next() | kTop | 1;
            u128 inverse = y;  // Newton's iteration for 1/y modulo 2^128
            for (int i = 0; i < 7; ++i) inverse *= 2 - u128{y} * inverse;
            static constexpr int kOffsets[] = {1, -1, 3, -3};
            const int c = kOffsets[static_cast<std::size_t>(random_.Below(4))];
            const u128 mask = (u128{1} << 65) - 1;
            const u128 q =
                (c > 0 ? inverse * static_cast<unsigned>(c) : 0 - inverse * static_cast<unsigned>(-c)) & mask;
            if ((q >> 64) == 0) continue;  // Q must have all 65 bits
            // b × Q in 129 bits: y × (Q − 2^64) + y × 2^64.
            const u128 low = u128{y} * static_cast<u64>(q);
            const u128 sum = low + (u128{y} << 64);
            const u64 carry = sum < low ? 1 : 0;
            // (b × Q − c) / 2^65: exact by construction.
            const u128 shifted = c > 0 ? sum - static_cast<unsigned>(c) : sum + static_cast<unsigned>(-c);
            const u64 x = static_cast<u64>(shifted >> 65) | (carry << 63);
            const int shift = std::countl_zero(x);
            a = FromBinary({random_.Coin(), x << shift, exponent - shift});
            b = FromBinary({random_.Coin(), y, exponent - 64 - random_.Below(3)});
            return true;
        }
    }

    void Special(TPair& a, TPair& b) {
        static constexpr double kInf = HUGE_VAL;
        const double specials[] = {0.0, -0.0, kInf, -kInf, std::nan(""), 1.0, -1.0};
        a = pool_[Slot()];
        switch (random_.Below(4)) {
            case 0: b = FromDouble(specials[static_cast<std::size_t>(random_.Below(7))]); break;
            case 1: b = a; break;  // x − x, x / x
            case 2: b = {-a.X87, -a.Own}; break;
            default: {
                b = FromDouble(specials[static_cast<std::size_t>(random_.Below(7))]);
                a = FromDouble(specials[static_cast<std::size_t>(random_.Below(7))]);
                break;
            }
        }
        if (random_.Coin()) std::swap(a, b);
    }

    TRandom random_;
    TPair pool_[kPool];
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s OPERATIONS_PER_OPERATOR SEED\n", argv[0]);
        return 2;
    }
    const long operations = std::strtol(argv[1], nullptr, 10);
    TDifferential differential(std::strtoull(argv[2], nullptr, 10));
    long differences = 0;
    std::printf(
        "op  operations  doubles   earlier   gaps60-70 ties      specials  exact-ties  skipped  "
        "differences\n");
    for (const TOperator op : {kAdd, kSubtract, kMultiply, kDivide}) {
        TCounts c;
        differential.Run(op, operations, c);
        std::printf("%s   %-11ld %-9ld %-9ld %-9ld %-9ld %-9ld %-11ld %-8ld %ld\n", kNames[op], c.Operations,
                    c.FromDoubles, c.FromEarlier, c.Gaps, c.Ties, c.Specials, c.ExactTies, c.Skipped,
                    c.Differences);
        differences += c.Differences;
    }
    std::printf("%s\n", differences == 0 ? "the same bits in every operation" : "FAIL: differences");
    return differences == 0 ? 0 : 1;
}

#endif
