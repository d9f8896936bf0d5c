// The rounded functions against the C library's, each over 1024 arguments
// of the kind the commands pass (angles to a few turns, ratios, magnitudes
// below 1, losses to 60 dB); the presses are in math_presses.cpp.

#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

#include "rounded_math/rounded_math.h"

namespace {

std::vector<double> Arguments(double low, double high) {
  std::mt19937_64 random(21);
  std::uniform_real_distribution<double> uniform(low, high);
  std::vector<double> values(1024);
  for (double& value : values) value = uniform(random);
  return values;
}

// Through a pointer, the same indirect call for both.
void BM_Function(benchmark::State& state, double (*function)(double), double low, double high) {
  const std::vector<double> values = Arguments(low, high);
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(function(values[i]));
    i = (i + 1) & 1023;
  }
}

double LibcSin(double x) { return std::sin(x); }
double LibcCos(double x) { return std::cos(x); }
double LibcAtan(double x) { return std::atan(x); }
double LibcLog(double x) { return std::log(x); }
double LibcPow10(double x) { return std::pow(10.0, x); }
double RoundedPow10(double x) { return rzy::math::Pow(10.0, x); }

BENCHMARK_CAPTURE(BM_Function, sin, LibcSin, -20.0, 20.0)->Name("Function/sin/C_library");
BENCHMARK_CAPTURE(BM_Function, sin, rzy::math::Sin, -20.0, 20.0)->Name("Function/sin/rounded");
BENCHMARK_CAPTURE(BM_Function, cos, LibcCos, -20.0, 20.0)->Name("Function/cos/C_library");
BENCHMARK_CAPTURE(BM_Function, cos, rzy::math::Cos, -20.0, 20.0)->Name("Function/cos/rounded");
BENCHMARK_CAPTURE(BM_Function, atan, LibcAtan, -10.0, 10.0)->Name("Function/atan/C_library");
BENCHMARK_CAPTURE(BM_Function, atan, rzy::math::Atan, -10.0, 10.0)->Name("Function/atan/rounded");
BENCHMARK_CAPTURE(BM_Function, log, LibcLog, 0.0, 1.0)->Name("Function/log/C_library");
BENCHMARK_CAPTURE(BM_Function, log, rzy::math::Log, 0.0, 1.0)->Name("Function/log/rounded");
BENCHMARK_CAPTURE(BM_Function, pow10, LibcPow10, -3.0, 0.0)->Name("Function/pow10/C_library");
BENCHMARK_CAPTURE(BM_Function, pow10, RoundedPow10, -3.0, 0.0)->Name("Function/pow10/rounded");

}  // namespace
