// The correctly rounded functions: the special arguments first, then the
// fast estimate when it rounds with certainty, else the slow path.

#include "rounded_math/rounded_math.h"

#include <cmath>
#include <limits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "rounded_math/estimates.h"

namespace rzy::math {
namespace {

using detail::Estimate;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();
// The double nearest pi/2: atan of every x beyond 2^60, where pi/2 - 1/x
// is far nearer it than half a unit in its last place.
constexpr double kHalfPi = 0x1.921fb54442d18p+0;

// The double nearest log 10.
constexpr double kLog10 = 0x1.26bb1bbb55516p+1;

// Below 2^-27, sin x and atan x are within a quarter unit of x, cos x of 1.
constexpr double kTiny = 0x1p-27;

// The SSE2 square root, correctly rounded: mingw-w64's sqrt, which the
// compiler may call, takes the x87 fsqrt and rounds twice.
double SquareRoot(double x) {
#if defined(__SSE2__)
  return _mm_cvtsd_f64(_mm_sqrt_sd(_mm_set_sd(x), _mm_set_sd(x)));
#else
  return std::sqrt(x);
#endif
}

template <typename Estimator, typename Slow>
double Rounded(Estimator estimator, Slow slow, double x) {
  Estimate estimate;
  double result;
  if (estimator(x, estimate) && detail::RoundEstimate(estimate, result)) return result;
  return slow(x);
}

}  // namespace

double Sin(double x) {
  if (!std::isfinite(x)) return kNaN;
  if (std::fabs(x) < kTiny) return x;  // keeps the sign of zero
  return Rounded(detail::EstimateSin, detail::SlowSin, x);
}

double Cos(double x) {
  if (!std::isfinite(x)) return kNaN;
  if (std::fabs(x) < kTiny) return 1.0;
  return Rounded(detail::EstimateCos, detail::SlowCos, x);
}

double Atan(double x) {
  if (std::isnan(x) || std::fabs(x) < kTiny) return x;
  if (std::fabs(x) > 0x1p60) return x > 0 ? kHalfPi : -kHalfPi;
  return Rounded(detail::EstimateAtan, detail::SlowAtan, x);
}

double Log(double x) {
  if (std::isnan(x) || x < 0) return kNaN;
  if (x == 0) return -kInfinity;
  if (std::isinf(x)) return x;
  if (x == 1) return 0.0;
  if (x == 10) return kLog10;  // in every Impedance press
  return Rounded(detail::EstimateLog, detail::SlowLog, x);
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
  } else if (magnitude == 1) {
    result = 1.0;
  } else {
    Estimate estimate;
    if (!(detail::EstimatePow(magnitude, y, estimate) && detail::RoundEstimate(estimate, result))) {
      result = detail::SlowPow(magnitude, y);
    }
  }
  return x < 0 && odd ? -result : result;
}

}  // namespace rzy::math
