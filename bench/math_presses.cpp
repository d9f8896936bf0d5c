// One press of each button, built twice into math_bench: over the rounded
// functions, and (the namespace renamed) over the C library's, so that the
// two are timed side by side in one run.

#include <benchmark/benchmark.h>

#include "bench/typical_sheet.h"
#include "commands/commands.h"

#if defined(RZY_MATH_LIBC)
#define RZY_MATH_NAME "/C_library"
#else
#define RZY_MATH_NAME "/rounded"
#endif

namespace rzy {
namespace {

// The typical sheet, and one of an impedance of 1e14 ohms at an angle
// beyond half a turn.
Sheet Huge() {
  Sheet sheet = bench::Typical();
  sheet[Field::Zo] = "123456789012345";
  sheet[Field::RhoMagIn] = "0.859419";
  sheet[Field::RhoAngIn] = "205.9199642708063";
  return sheet;
}

template <Group group, Sheet (*Typed)()>
void BM_Press(benchmark::State& state) {
  const Sheet typed = Typed();
  for (auto _ : state) {
    Sheet sheet = typed;
    benchmark::DoNotOptimize(Calculate(group, sheet));
    benchmark::DoNotOptimize(sheet);
  }
}
BENCHMARK(BM_Press<Group::Impedance, bench::Typical>)->Name("Press/Impedance" RZY_MATH_NAME);
BENCHMARK(BM_Press<Group::Reflection, bench::Typical>)->Name("Press/Reflection" RZY_MATH_NAME);
BENCHMARK(BM_Press<Group::ReturnLoss, bench::Typical>)->Name("Press/ReturnLoss" RZY_MATH_NAME);
BENCHMARK(BM_Press<Group::Admittance, bench::Typical>)->Name("Press/Admittance" RZY_MATH_NAME);
BENCHMARK(BM_Press<Group::Reflection, Huge>)->Name("Press/ReflectionOfZo1e14" RZY_MATH_NAME);

}  // namespace
}  // namespace rzy
