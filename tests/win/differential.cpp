// The core's results from the native build and from the Windows build (run
// under Wine), to be compared to the character: both have the same correctly
// rounded math functions, whatever their C libraries.
//   rzy_differential cases FILE         every case of the press table: the group, the outcome and the
//                                       fourteen texts after the press
//   rzy_differential sheets SEED COUNT huge|extreme
//                                       seeded sheets, the same: huge angles (1e15 to 1e308) and
//                                       magnitudes from 1e-320 to 1e308, or Zo from 1e-30 to 1e45, |Γ|
//                                       next to 1 and angles to 10,000 degrees
//   rzy_differential functions SEED COUNT
//                                       the math functions' results for a few hard arguments and for
//                                       seeded ones over the whole range of doubles, in hexadecimal
//                                       bits: "sin ARG RESULT"
//   rzy_differential compare FILE       reads the lines of `functions` from FILE (the other build's),
//                                       computes each again here and prints, per function, how many
//                                       differ and by how many units in the last place at most

#include <algorithm>
#include <bit>
#include <cinttypes>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <string_view>

#include "commands/commands.h"
#include "rounded_math/rounded_math.h"
#include "tests/press_cases/press_cases.h"

namespace {

using rzy::Field;
using rzy::Sheet;

std::uint64_t BitsOf(double value) { return std::bit_cast<std::uint64_t>(value); }
double FromBits(std::uint64_t bits) { return std::bit_cast<double>(bits); }

void Print(rzy::Group group, const Sheet& typed) {
  Sheet sheet = typed;
  const rzy::Outcome outcome = rzy::Calculate(group, sheet);
  std::printf("%d %s", static_cast<int>(group), outcome ? "ok" : outcome.reason().c_str());
  if (outcome.field()) std::printf(" at %s", std::string(rzy::FieldName(*outcome.field())).c_str());
  for (const Field field : rzy::kAllFields) std::printf(" |%s", sheet[field].c_str());
  std::printf("\n");
}

int Cases(const std::string& path) {
  for (const rzy::testing::PressCase& press : rzy::testing::ReadPressCases(path)) {
    Print(press.group, rzy::testing::SheetWith(press.typed));
  }
  return 0;
}

// Number texts from integers alone, so that both builds type the same.
struct Typist {
  std::mt19937_64 random;
  std::string Number(int lowExponent, int highExponent) {
    std::string text = random() % 2 ? "-" : "";
    text += std::to_string(1 + random() % 9);
    const int digits = static_cast<int>(random() % 16);
    if (digits > 0) text += '.';
    for (int i = 0; i < digits; ++i) text += static_cast<char>('0' + random() % 10);
    const int span = highExponent - lowExponent + 1;
    return text + "e" + std::to_string(lowExponent + static_cast<int>(random() % static_cast<unsigned>(span)));
  }
  std::string Everyday(int whole) {
    std::string text = random() % 4 == 0 ? "-" : "";
    text += std::to_string(random() % static_cast<unsigned>(whole)) + "." + std::to_string(random() % 100);
    return text;
  }
  // Huge angles (1e15 to 1e308, both signs) most of the time.
  std::string Angle() { return random() % 4 ? Number(15, 308) : Everyday(360); }
  std::string Magnitude() {
    switch (random() % 4) {
      case 0: return Number(-320, 308);
      case 1: return "0.9999999999" + std::to_string(random() % 1000000);
      default: return Everyday(2);
    }
  }
};

int Sheets(unsigned seed, int count, bool extreme) {
  Typist typist{std::mt19937_64(seed)};
  for (int i = 0; i < count; ++i) {
    Sheet sheet;
    if (extreme) {
      sheet[Field::Zo] = typist.Number(-30, 45);
      if (sheet[Field::Zo][0] == '-') sheet[Field::Zo].erase(0, 1);
      sheet[Field::RhoMagIn] = typist.random() % 2 ? typist.Magnitude() : typist.Number(-30, 45);
      sheet[Field::RhoAngIn] = typist.Everyday(10000);
      sheet[Field::R_In] = typist.Number(-30, 45);
      sheet[Field::X_In] = typist.Number(-30, 45);
      sheet[Field::G_In] = typist.Number(-30, 45);
      sheet[Field::B_In] = typist.Number(-30, 45);
      sheet[Field::RetLossIn] = typist.Number(-30, 45);
      sheet[Field::RetLossAngIn] = typist.Everyday(10000);
      Print(rzy::kAllGroups[typist.random() % 4], sheet);
      continue;
    }
    if (typist.random() % 2) sheet[Field::Zo] = typist.Number(-300, 300);
    sheet[Field::RhoMagIn] = typist.Magnitude();
    sheet[Field::RhoAngIn] = typist.Angle();
    sheet[Field::R_In] = typist.random() % 2 ? typist.Number(-320, 308) : typist.Everyday(1000);
    sheet[Field::X_In] = typist.random() % 2 ? typist.Number(-320, 308) : typist.Everyday(1000);
    sheet[Field::G_In] = typist.random() % 2 ? typist.Number(-320, 308) : typist.Everyday(100);
    sheet[Field::B_In] = typist.random() % 2 ? typist.Number(-320, 308) : typist.Everyday(100);
    sheet[Field::RetLossIn] = typist.random() % 2 ? typist.Number(-20, 308) : typist.Everyday(7000);
    sheet[Field::RetLossAngIn] = typist.Angle();
    Print(rzy::kAllGroups[typist.random() % 4], sheet);
  }
  return 0;
}

double Compute(std::string_view function, double x) {
  if (function == "sin" || function == "hard-sin") return rzy::math::Sin(x);
  if (function == "cos" || function == "hard-cos") return rzy::math::Cos(x);
  if (function == "atan") return rzy::math::Atan(x);
  if (function == "log") return rzy::math::Log(x);
  if (function == "pow10") return rzy::math::Pow(10.0, x);
  if (function == "square") return rzy::math::Pow(x, 2.0);
  return rzy::math::Pow(x, 0.5);  // root
}

int Functions(unsigned seed, int count) {
  std::mt19937_64 random(seed);
  const auto emit = [](const char* function, double x) {
    std::printf("%s %016" PRIx64 " %016" PRIx64 "\n", function, BitsOf(x), BitsOf(Compute(function, x)));
  };
  const auto anyFinite = [&] {
    double x;
    do x = FromBits(random()); while (!std::isfinite(x));
    return x;
  };
  const auto uniform = [&](double low, double high) {
    return low + (high - low) * static_cast<double>(random() >> 11) * 0x1p-53;
  };
  // The double nearest a multiple of pi/2 of all, pi/2 and pi, the angles
  // that went wrong, the largest double and the smallest.
  for (const double x : {0x1.6ac5b262ca1ffp+849, 0x1.921fb54442d18p+0, 0x1.921fb54442d18p+1, 1e21, 1e19,
                         5.7222e307, 1.7976931348623157e308, 0x1p-1074}) {
    emit("hard-sin", x);
    emit("hard-cos", x);
  }
  for (int i = 0; i < count; ++i) {
    const double huge = anyFinite();
    const double everyday = uniform(-720, 720) * 3.141592654 / 180;
    emit("sin", huge);
    emit("cos", huge);
    emit("sin", everyday);
    emit("cos", everyday);
    emit("atan", anyFinite());
    emit("atan", uniform(-4, 4));
    emit("log", std::fabs(anyFinite()));
    emit("log", uniform(0, 2));
    emit("pow10", uniform(-330, 310));
    emit("pow10", uniform(-2, 0));
    emit("square", anyFinite());
    emit("root", std::fabs(anyFinite()));
  }
  return 0;
}

// Units in the last place between two doubles of one sign.
std::uint64_t Ulps(double a, double b) {
  if (BitsOf(a) == BitsOf(b) || (std::isnan(a) && std::isnan(b))) return 0;
  if (std::signbit(a) != std::signbit(b)) return a == b ? 0 : UINT64_MAX;
  const std::uint64_t x = BitsOf(std::fabs(a));
  const std::uint64_t y = BitsOf(std::fabs(b));
  return x > y ? x - y : y - x;
}

int Compare(const std::string& path) {
  std::ifstream in(path);
  std::map<std::string, std::pair<long, long>> counts;  // values, differences
  std::map<std::string, std::uint64_t> bound;
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    std::string function, argument, result;
    if (!(fields >> function >> argument >> result)) continue;
    const double x = FromBits(std::stoull(argument, nullptr, 16));
    const std::uint64_t ulps = Ulps(FromBits(std::stoull(result, nullptr, 16)), Compute(function, x));
    ++counts[function].first;
    if (ulps != 0) {
      ++counts[function].second;
      bound[function] = std::max(bound[function], std::min<std::uint64_t>(ulps, 999999999));  // a sign apart: "999999999"
    }
  }
  for (const auto& [function, count] : counts) {
    std::printf("%s %ld %ld %" PRIu64 "\n", function.c_str(), count.first, count.second, bound[function]);
  }
  return counts.empty() ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string_view mode = argc > 1 ? argv[1] : "";
  if (mode == "cases" && argc == 3) return Cases(argv[2]);
  if (mode == "sheets" && argc == 5) {
    return Sheets(static_cast<unsigned>(std::atoi(argv[2])), std::atoi(argv[3]), std::string_view(argv[4]) == "extreme");
  }
  if (mode == "functions" && argc == 4) {
    return Functions(static_cast<unsigned>(std::atoi(argv[2])), std::atoi(argv[3]));
  }
  if (mode == "compare" && argc == 3) return Compare(argv[2]);
  std::fprintf(stderr, "usage: rzy_differential cases FILE | sheets SEED COUNT huge|extreme | functions SEED COUNT | compare FILE\n");
  return 2;
}
