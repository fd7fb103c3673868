// The text conversions against the standard library's, on the same inputs, and one whole request.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <vector>

#include "calc/Extended.h"
#include "calc/NumberText.h"
#include "form/CalculatorForm.h"
#include "form/SlabOffTexts.h"

namespace {

const std::vector<std::string> kTexts = {"2.5", "-1.25", "0",   "180",   "12.75", "0.5",  "-4", "90",
                                         "1e1", "3.75",  "100", "-0.25", "45",    "2.00", "10", "6.5"};

const std::vector<double> kValues = {0.0,     0.25, 1.5,  3.75, 7.5, 12.3, 0.35, 2.449,
                                     1234.56, 6.0,  0.05, 11.9, 3.0, 1.46, 9.96, 20.0};

void BM_ParseDecimal(benchmark::State& state) {
    for (auto _ : state)
        for (const std::string& t : kTexts) benchmark::DoNotOptimize(calc::ParseDecimal(t, "."));
    state.SetItemsProcessed(state.iterations() * static_cast<long>(kTexts.size()));
}
BENCHMARK(BM_ParseDecimal);

void BM_FromChars(benchmark::State& state) {
    for (auto _ : state)
        for (const std::string& t : kTexts) {
            double v = 0;
            benchmark::DoNotOptimize(std::from_chars(t.data(), t.data() + t.size(), v));
            benchmark::DoNotOptimize(v);
        }
    state.SetItemsProcessed(state.iterations() * static_cast<long>(kTexts.size()));
}
BENCHMARK(BM_FromChars);

void BM_FormatPrism(benchmark::State& state) {
    for (auto _ : state)
        for (double v : kValues) benchmark::DoNotOptimize(calc::FormatPrism(v, "."));
    state.SetItemsProcessed(state.iterations() * static_cast<long>(kValues.size()));
}
BENCHMARK(BM_FormatPrism);

void BM_ToChars17(benchmark::State& state) {
    for (auto _ : state)
        for (double v : kValues) {
            char buf[64];
            auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific, 17);
            benchmark::DoNotOptimize(r);
            benchmark::DoNotOptimize(buf);
        }
    state.SetItemsProcessed(state.iterations() * static_cast<long>(kValues.size()));
}
BENCHMARK(BM_ToChars17);

// The cosine of the calculation (integers, the same on every processor) against the C library's
// long double cosine, on the angles of 16 axes as the calculation computes them.
std::vector<calc::Extended> Angles() {
    std::vector<calc::Extended> angles;
    for (double axis :
         {0.0, 45.0, 90.0, 120.0, 180.0, 15.0, 33.0, 170.0, 1e6, 1e12, 1e18, -75.0, 135.0, 1.5, 60.0, 100.0})
        angles.push_back(calc::FromDouble(axis) * calc::Pi() / calc::FromDouble(180));
    return angles;
}

void BM_Cosine(benchmark::State& state) {
    const auto angles = Angles();
    for (auto _ : state)
        for (const auto& a : angles) benchmark::DoNotOptimize(calc::Cosine(a));
    state.SetItemsProcessed(state.iterations() * static_cast<long>(angles.size()));
}
BENCHMARK(BM_Cosine);

#if PK_EXTENDED_IS_X87
void BM_CosineLibrary(benchmark::State& state) {
    const auto angles = Angles();
    for (auto _ : state)
        for (const auto& a : angles) benchmark::DoNotOptimize(std::cos(a));
    state.SetItemsProcessed(state.iterations() * static_cast<long>(angles.size()));
}
BENCHMARK(BM_CosineLibrary);
#endif

// One operation of the extended format: the portable type against the x87 unit, each on 16
// operand pairs of the calculation's kind (angles, cosines, powers, imbalances).
template <typename T>
std::vector<T> Operands() {
    std::vector<T> v;
    for (double d : {0.7853981633974483, 0.4999999999999999, -2.25, 3.0000000000000004, 12.5, 1e-3, 180.0,
                     57.29577951308232, 6.0, -0.75, 1.4999999999999998, 20.0, 3.75, 0.1, -1e10, 2.5})
        v.push_back(static_cast<T>(d));
    return v;
}

template <typename T, int kOperator>
void BM_ExtendedOperation(benchmark::State& state) {
    const std::vector<T> a = Operands<T>();
    std::vector<T> b = Operands<T>();
    std::rotate(b.begin(), b.begin() + 5, b.end());
    for (auto _ : state)
        for (std::size_t i = 0; i < a.size(); ++i) {
            T x = a[i], y = b[i];
            benchmark::DoNotOptimize(x);
            benchmark::DoNotOptimize(y);
            T r = kOperator == 0 ? x + y : kOperator == 1 ? x - y : kOperator == 2 ? x * y : x / y;
            benchmark::DoNotOptimize(r);
        }
    state.SetItemsProcessed(state.iterations() * static_cast<long>(a.size()));
}
BENCHMARK(BM_ExtendedOperation<calc::TPortableExtended, 0>)->Name("BM_PortableAdd");
BENCHMARK(BM_ExtendedOperation<calc::TPortableExtended, 1>)->Name("BM_PortableSubtract");
BENCHMARK(BM_ExtendedOperation<calc::TPortableExtended, 2>)->Name("BM_PortableMultiply");
BENCHMARK(BM_ExtendedOperation<calc::TPortableExtended, 3>)->Name("BM_PortableDivide");
#if PK_EXTENDED_IS_X87
BENCHMARK(BM_ExtendedOperation<long double, 0>)->Name("BM_X87Add");
BENCHMARK(BM_ExtendedOperation<long double, 1>)->Name("BM_X87Subtract");
BENCHMARK(BM_ExtendedOperation<long double, 2>)->Name("BM_X87Multiply");
BENCHMARK(BM_ExtendedOperation<long double, 3>)->Name("BM_X87Divide");
#endif

void BM_WholeRequest(benchmark::State& state) {
    form::TPrescriptionTexts t;
    t.OD.Sphere = "+2.00";
    t.OD.Cylinder = "-1.25";
    t.OD.Axis = "45";
    t.OD.Addition = "+2.50";
    t.OS.Sphere = "-1.00";
    t.OS.Cylinder = "-0.75";
    t.OS.Axis = "120";
    t.OS.Addition = "+2.50";
    t.ReadingDepth = "12";
    for (auto _ : state) benchmark::DoNotOptimize(form::ComputeSlabOff(t, calc::skStandard, "."));
}
BENCHMARK(BM_WholeRequest);

// The form's calculation as the page's core runs it, here natively: the page's benchmark
// (tests/web/bench_page.py) sets the page's beside these, to tell the crossing into the page from
// the core's own work. Enter again on the prescription shown; another kind each time.
form::TCalculatorForm FilledForm() {
    form::TCalculatorForm form;
    const std::pair<form::TField, const char*> texts[] = {
        {form::TField::SphereOD, "+2.00"}, {form::TField::CylinderOD, "-1.25"},
        {form::TField::AxisOD, "45"},      {form::TField::AdditionOD, "+2.50"},
        {form::TField::SphereOS, "-1.00"}, {form::TField::CylinderOS, "-0.75"},
        {form::TField::AxisOS, "120"},     {form::TField::AdditionOS, "+2.50"},
        {form::TField::ReadingDepth, "12"}};
    for (const auto& [field, text] : texts) form.FieldEdited(field, text);
    return form;
}

void BM_FormEnterAgain(benchmark::State& state) {
    form::TCalculatorForm form = FilledForm();
    for (auto _ : state) benchmark::DoNotOptimize(form.Calculate());
}
BENCHMARK(BM_FormEnterAgain);

void BM_FormAnotherKind(benchmark::State& state) {
    form::TCalculatorForm form = FilledForm();
    bool opposite = false;
    for (auto _ : state) {
        opposite = !opposite;
        benchmark::DoNotOptimize(form.KindChosen(opposite ? calc::skOpposite : calc::skStandard));
    }
}
BENCHMARK(BM_FormAnotherKind);

}  // namespace

BENCHMARK_MAIN();
