// Correctly rounded sine, cosine, arctangent, logarithm and power for the
// Windows build, with Boost's binary floating point of chosen precision: no
// x87 code and no DLL, so Wine runs the very instructions Windows runs.
//
// An angle is reduced by pi/2 with 1280 bits of pi, which holds the integer
// part of every double (up to 2^1024) with 256 bits to spare; the nearest a
// double comes to a multiple of pi/2 is about 2^-61, so the remainder keeps
// well over 128 good bits. The functions then run at 128 bits and round once.

#include <emmintrin.h>

#include <cmath>
#include <cstdlib>
#include <limits>

// No errors to report: every argument is checked here first. Without the
// policies' messages and exceptions, and without the standard streams that
// cpp_int.hpp includes but does not use (their static set-up would run at
// every start), the program stays small and starts as before.
#define BOOST_MATH_DOMAIN_ERROR_POLICY ignore_error
#define BOOST_MATH_POLE_ERROR_POLICY ignore_error
#define BOOST_MATH_OVERFLOW_ERROR_POLICY ignore_error
#define BOOST_MATH_UNDERFLOW_ERROR_POLICY ignore_error
#define BOOST_MATH_DENORM_ERROR_POLICY ignore_error
#define BOOST_MATH_EVALUATION_ERROR_POLICY ignore_error
#define BOOST_MATH_ROUNDING_ERROR_POLICY ignore_error
#define BOOST_MATH_INDETERMINATE_RESULT_ERROR_POLICY ignore_error
#define BOOST_NO_EXCEPTIONS
#include <istream>
#include <ostream>
#define _GLIBCXX_IOSTREAM 1
#include <boost/math/constants/constants.hpp>
#include <boost/multiprecision/cpp_bin_float.hpp>
#undef _GLIBCXX_IOSTREAM

namespace boost {
// Reached only by a fault here: nothing to recover.
[[noreturn]] void throw_exception(const std::exception&) { std::abort(); }
[[noreturn]] void throw_exception(const std::exception&, const boost::source_location&) { std::abort(); }
}  // namespace boost

#include "commands/math.h"

namespace rzy::math {
namespace {

namespace mp = boost::multiprecision;
using Wide = mp::number<mp::cpp_bin_float<128, mp::digit_base_2>, mp::et_off>;
using Reducing = mp::number<mp::cpp_bin_float<1280, mp::digit_base_2>, mp::et_off>;

// Rounds to the nearest double, ties to even, into the subnormals and to
// infinity, by hand: one rounding, whatever Boost's conversion does.
double ToDouble(const Wide& value) {
  if (value == 0) return 0.0;
  const bool negative = value < 0;
  int exponent = 0;
  const Wide fraction = mp::frexp(mp::abs(value), &exponent);  // in [0.5, 1)
  double result;
  if (exponent > std::numeric_limits<double>::max_exponent) {
    result = std::numeric_limits<double>::infinity();
  } else {
    // 53 bits in the normal range, fewer below it (2^-1074 is the last).
    const int bits = std::min(std::numeric_limits<double>::digits, exponent + 1074);
    if (bits < 0) {
      result = 0.0;
    } else {
      const Wide scaled = mp::ldexp(fraction, bits);
      Wide whole = mp::floor(scaled);
      const Wide rest = scaled - whole;
      if (rest > 0.5 || (rest == 0.5 && mp::fmod(whole, Wide(2)) != 0)) whole += 1;
      result = std::ldexp(whole.convert_to<double>(), exponent - bits);  // exact, or infinity
    }
  }
  return negative ? -result : result;
}

// x = n * pi/2 + r with |r| <= pi/4; quadrant is n mod 4.
struct Reduced {
  int quadrant;
  Wide rest;
};

Reduced Reduce(double x) {
  static const Reducing halfPi = boost::math::constants::half_pi<Reducing>();
  const Reducing exact = x;
  const Reducing turns = mp::round(exact / halfPi);
  const Reducing rest = exact - turns * halfPi;
  int quadrant = static_cast<int>(mp::fmod(turns, Reducing(4)).convert_to<double>());
  if (quadrant < 0) quadrant += 4;
  return {quadrant, Wide(rest)};
}

// The SSE2 square root, correctly rounded: mingw-w64's sqrt, which the
// compiler may call, takes the x87 fsqrt and rounds twice.
double SquareRoot(double x) { return _mm_cvtsd_f64(_mm_sqrt_sd(_mm_set_sd(x), _mm_set_sd(x))); }

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

}  // namespace

double Sin(double x) {
  if (!std::isfinite(x)) return kNaN;
  if (x == 0) return x;  // keeps the sign of zero
  const Reduced reduced = Reduce(x);
  switch (reduced.quadrant) {
    case 0: return ToDouble(mp::sin(reduced.rest));
    case 1: return ToDouble(mp::cos(reduced.rest));
    case 2: return ToDouble(-mp::sin(reduced.rest));
    default: return ToDouble(-mp::cos(reduced.rest));
  }
}

double Cos(double x) {
  if (!std::isfinite(x)) return kNaN;
  const Reduced reduced = Reduce(x);
  switch (reduced.quadrant) {
    case 0: return ToDouble(mp::cos(reduced.rest));
    case 1: return ToDouble(-mp::sin(reduced.rest));
    case 2: return ToDouble(-mp::cos(reduced.rest));
    default: return ToDouble(mp::sin(reduced.rest));
  }
}

double Atan(double x) {
  if (std::isnan(x)) return x;
  if (x == 0) return x;
  if (std::isinf(x)) return ToDouble(x > 0 ? boost::math::constants::half_pi<Wide>() : -boost::math::constants::half_pi<Wide>());
  return ToDouble(mp::atan(Wide(x)));
}

double Log(double x) {
  if (std::isnan(x) || x < 0) return kNaN;
  if (x == 0) return -kInfinity;
  if (std::isinf(x)) return x;
  if (x == 1) return 0.0;
  return ToDouble(mp::log(Wide(x)));
}

double Pow(double x, double y) {
  // The squares and square roots of the commands: the correctly rounded
  // power is the hardware's product and square root.
  if (y == 2) return x * x;
  if (y == 0.5 && !(x == -kInfinity)) return x == 0 ? 0.0 : SquareRoot(x);
  if (y == 0 || x == 1) return 1.0;
  if (std::isnan(x) || std::isnan(y)) return kNaN;
  const bool odd = std::fabs(y) < 0x1p53 && std::fmod(y, 2.0) != 0 && y == std::trunc(y);
  if (x < 0 && y != std::trunc(y) && std::isfinite(x)) return kNaN;
  const double magnitude = std::fabs(x);
  double result;
  if (magnitude == 0 || std::isinf(magnitude) || std::isinf(y)) {
    // The C library's table of special cases, for the magnitude.
    if (std::isinf(y)) {
      result = (magnitude > 1) == (y > 0) ? kInfinity : (magnitude == 1 ? 1.0 : 0.0);
    } else {
      result = (magnitude == 0) == (y < 0) ? kInfinity : 0.0;
    }
  } else {
    const Wide exponent = Wide(y) * mp::log(Wide(magnitude));
    // e^710 is beyond the doubles, e^-746 below half the smallest.
    if (exponent > 710) {
      result = kInfinity;
    } else if (exponent < -746) {
      result = 0.0;
    } else {
      result = ToDouble(mp::exp(exponent));
    }
  }
  return x < 0 && odd ? -result : result;
}

}  // namespace rzy::math
