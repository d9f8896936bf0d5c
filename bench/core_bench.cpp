// One press of each button on a typical sheet, and each number-text conversion.

#include <benchmark/benchmark.h>

#include <string>

#include "bench/typical_sheet.h"
#include "commands/commands.h"
#include "core/number_text.h"

namespace rzy {
namespace {

using bench::Typical;

template <Outcome (*Command)(Sheet&)>
void BM_Press(benchmark::State& state) {
  const Sheet typical = Typical();
  for (auto _ : state) {
    Sheet sheet = typical;
    benchmark::DoNotOptimize(Command(sheet));
    benchmark::DoNotOptimize(sheet);
  }
}
BENCHMARK(BM_Press<CalcImpedance>)->Name("Press/Impedance");
BENCHMARK(BM_Press<CalcReflection>)->Name("Press/Reflection");
BENCHMARK(BM_Press<CalcReturnLoss>)->Name("Press/ReturnLoss");
BENCHMARK(BM_Press<CalcAdmittance>)->Name("Press/Admittance");

void BM_CopySheet(benchmark::State& state) {
  const Sheet typical = Typical();
  for (auto _ : state) {
    Sheet sheet = typical;
    benchmark::DoNotOptimize(sheet);
  }
}
BENCHMARK(BM_CopySheet)->Name("Press/CopyOfTheSheetAlone");

void BM_ReadLenient(benchmark::State& state) {
  const std::string text = "  53.0927835051546 ohm";
  for (auto _ : state) benchmark::DoNotOptimize(ReadLenient(text));
}
BENCHMARK(BM_ReadLenient)->Name("Text/ReadLenient");

void BM_ReadStrict(benchmark::State& state) {
  const std::string text = " -53.09";
  for (auto _ : state) benchmark::DoNotOptimize(ReadStrict(text));
}
BENCHMARK(BM_ReadStrict)->Name("Text/ReadStrict");

void BM_PlainText(benchmark::State& state) {
  double value = 53.09278350515464;
  for (auto _ : state) {
    benchmark::DoNotOptimize(value);
    benchmark::DoNotOptimize(PlainText(value));
  }
}
BENCHMARK(BM_PlainText)->Name("Text/PlainText");

void BM_DisplayText(benchmark::State& state) {
  double value = -53.09278350515464;
  for (auto _ : state) {
    benchmark::DoNotOptimize(value);
    benchmark::DoNotOptimize(DisplayText(value));
  }
}
BENCHMARK(BM_DisplayText)->Name("Text/DisplayText");

void BM_DisplayTextOfField(benchmark::State& state) {
  const std::string text = "53.0927835051546";
  for (auto _ : state) benchmark::DoNotOptimize(DisplayText(std::string_view(text)));
}
BENCHMARK(BM_DisplayTextOfField)->Name("Text/DisplayTextOfAField");

void BM_NormalizeField(benchmark::State& state) {
  Sheet sheet;
  for (auto _ : state) {
    sheet[Field::Zo] = "75.0 ohm";
    benchmark::DoNotOptimize(NormalizeField(sheet, Field::Zo));
  }
}
BENCHMARK(BM_NormalizeField)->Name("Text/NormalizeField");

}  // namespace
}  // namespace rzy
