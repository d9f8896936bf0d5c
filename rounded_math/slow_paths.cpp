// The slow path of the correctly rounded functions, with Boost's binary
// floating point of chosen precision: integer arithmetic alone, so every
// platform computes the very same bits.
//
// An angle is reduced by pi/2 with 1344 bits of pi, which holds the integer
// part of every double (up to 2^1024) with 320 bits to spare; the nearest a
// double comes to a multiple of pi/2 is about 2^-61, so the remainder keeps
// over 250 good bits. The functions then run at 192 bits and round once:
// the hardest doubles to round that are known lie some 2^-120 from a
// rounding boundary, far beyond the few last bits that the 192-bit
// functions may get wrong (a power exactly on a double or halfway between
// two is found exactly).

#include <cmath>
#include <cstdint>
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
BOOST_NORETURN void throw_exception(const std::exception&) { std::abort(); }
BOOST_NORETURN void throw_exception(const std::exception&, const boost::source_location&) { std::abort(); }
}  // namespace boost

#include "rounded_math/estimates.h"

namespace rzy::math::detail {
namespace {

namespace mp = boost::multiprecision;
using Wide = mp::number<mp::cpp_bin_float<192, mp::digit_base_2>, mp::et_off>;
using Reducing = mp::number<mp::cpp_bin_float<1344, mp::digit_base_2>, mp::et_off>;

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

constexpr double kInfinity = std::numeric_limits<double>::infinity();

// x^y exactly, where it is W 2^F with W below 2^64: the powers that may fall
// on a double or halfway between two, which no approximation can round.
// With x = M 2^E (M odd) and y = P/Q (Q a power of two), x^y is such a
// number only if M is a Q-th power R^Q and E P / Q is whole: it is then
// R^P 2^(E P / Q). For R >= 3, R^Q <= 2^53 and R^P < 2^64 keep Q <= 32
// and P <= 40.
bool ExactPower(double x, double y, Wide& exact) {
  int exponent = 0;
  const double fraction = std::frexp(x, &exponent);  // exact
  auto odd = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
  exponent -= 53;
  while (odd % 2 == 0) {
    odd /= 2;
    ++exponent;
  }
  std::int64_t q = 1;
  while (q <= 32 && std::trunc(y * static_cast<double>(q)) != y * static_cast<double>(q)) q *= 2;
  if (q > 32) return false;
  const double scaled = y * static_cast<double>(q);
  if (odd == 1) {
    // A power of two: 2^(E y), if whole and within reach of the doubles.
    if (std::fabs(scaled) > 0x1p40) return false;
    const auto p = static_cast<std::int64_t>(scaled);
    if ((exponent * p) % q != 0 || std::fabs(static_cast<double>(exponent) * y) > 4000) return false;
    exact = mp::ldexp(Wide(1), static_cast<int>(exponent * p / q));
    return true;
  }
  if (scaled < 1 || scaled > 40) return false;
  const auto p = static_cast<int>(scaled);
  // R = the Q-th root of M, if whole: by bisection over [1, 2^27].
  const auto power = [](std::uint64_t base, std::int64_t n, std::uint64_t limit) -> std::uint64_t {
    std::uint64_t result = 1;
    for (std::int64_t i = 0; i < n; ++i) {
      if (result > limit / base) return limit + 1;
      result *= base;
    }
    return result;
  };
  std::uint64_t low = 1, high = std::uint64_t{1} << 27;
  while (low < high) {
    const std::uint64_t middle = (low + high) / 2;
    if (power(middle, q, odd) < odd) low = middle + 1; else high = middle;
  }
  if (power(low, q, odd) != odd) return false;
  const std::uint64_t whole = power(low, p, std::numeric_limits<std::uint64_t>::max() - 1);
  if (whole == std::numeric_limits<std::uint64_t>::max() || (static_cast<std::int64_t>(exponent) * p) % q != 0) return false;
  exact = mp::ldexp(Wide(whole), static_cast<int>(static_cast<std::int64_t>(exponent) * p / q));
  return true;
}

}  // namespace

double SlowSin(double x) {
  const Reduced reduced = Reduce(x);
  switch (reduced.quadrant) {
    case 0: return ToDouble(mp::sin(reduced.rest));
    case 1: return ToDouble(mp::cos(reduced.rest));
    case 2: return ToDouble(-mp::sin(reduced.rest));
    default: return ToDouble(-mp::cos(reduced.rest));
  }
}

double SlowCos(double x) {
  const Reduced reduced = Reduce(x);
  switch (reduced.quadrant) {
    case 0: return ToDouble(mp::cos(reduced.rest));
    case 1: return ToDouble(-mp::sin(reduced.rest));
    case 2: return ToDouble(-mp::cos(reduced.rest));
    default: return ToDouble(mp::sin(reduced.rest));
  }
}

double SlowAtan(double x) { return ToDouble(mp::atan(Wide(x))); }

double SlowLog(double x) { return ToDouble(mp::log(Wide(x))); }

double SlowPow(double magnitude, double y) {
  Wide exact;
  if (ExactPower(magnitude, y, exact)) return ToDouble(exact);
  const Wide exponent = Wide(y) * mp::log(Wide(magnitude));
  // e^710 is beyond the doubles, e^-746 below half the smallest.
  if (exponent > 710) return kInfinity;
  if (exponent < -746) return 0.0;
  return ToDouble(mp::exp(exponent));
}

}  // namespace rzy::math::detail
