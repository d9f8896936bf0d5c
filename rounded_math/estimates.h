#pragma once

// The two halves of each correctly rounded function: a fast double-double
// estimate with an error bound, and the slow 192-bit evaluation for the
// arguments whose estimate cannot be rounded with certainty.

namespace rzy::math::detail {

// hi + lo is within bound of the exact value (hi the nearest double to
// hi + lo, or close to it).
struct Estimate {
  double hi = 0;
  double lo = 0;
  double bound = 0;
};

// Each returns false where it gives no estimate (an argument beyond its
// range, or a result too near the subnormals): the slow path takes those.
bool EstimateSin(double x, Estimate& out);
bool EstimateCos(double x, Estimate& out);
bool EstimateAtan(double x, Estimate& out);
bool EstimateLog(double x, Estimate& out);  // x > 0, finite, not 1
bool EstimatePow(double x, double y, Estimate& out);  // x > 0, finite, not 1; y finite

// The double nearest the estimate's exact value, when every value within
// its bound rounds to it.
bool RoundEstimate(const Estimate& estimate, double& result);

// Correctly rounded at 192 bits (and 1344 for the reduction of an angle),
// for finite arguments the public functions have screened.
double SlowSin(double x);
double SlowCos(double x);
double SlowAtan(double x);
double SlowLog(double x);
double SlowPow(double magnitude, double y);  // magnitude > 0, finite, y finite

}  // namespace rzy::math::detail
