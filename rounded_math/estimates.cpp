// Double-double estimates of sine, cosine, arctangent, logarithm and
// exponential: plain double operations alone (no fused multiply-add, no C
// library function), so that every platform computes the very same bits.
//
// Each estimate reduces its argument to a small t with a table of
// double-double values (each within 2^-107 of its exact value, from
// make_tables.py), evaluates a short series in t, and puts the two
// together. The operations below have relative errors of at most 8 u^2
// (u = 2^-53, about 2^-103), the series are cut where the rest is below
// 2^-105, and no step cancels more than a factor of 4: the estimates are
// within about 2^-96 of the exact value relative to it, the power (whose
// exponent y log x carries the logarithm's error times up to 709) within
// 2^-94. The unit tests measure them against a 400-bit reference: at most
// 2^-100 for sine, cosine, arctangent and logarithm, 2^-95.6 for the
// power. The bound each returns is far wider, 2^-76 or 2^-78 of the value,
// so an everyday argument goes to the slow path about once in a million
// calls.

#include <bit>
#include <cfloat>
#include <cstdint>

#include "rounded_math/estimates.h"

// Every double operation rounds once, to nearest: no wider intermediates,
// no reassociation.
static_assert(FLT_EVAL_METHOD == 0, "double operations must round to double");
#if defined(__FAST_MATH__)
#error "the estimates need IEEE arithmetic: build without -ffast-math"
#endif

namespace rzy::math::detail {
namespace {

struct DD {
  double hi;
  double lo;
};

#include "rounded_math/tables.inc"

// hi + lo == a + b exactly.
DD TwoSum(double a, double b) {
  const double s = a + b;
  const double bb = s - a;
  return {s, (a - (s - bb)) + (b - bb)};
}

// The same for |a| >= |b|.
DD FastTwoSum(double a, double b) {
  const double s = a + b;
  return {s, b - (s - a)};
}

// hi + lo == a * b exactly (Dekker; |a|, |b| below 2^995).
DD TwoProduct(double a, double b) {
  constexpr double kSplitter = 134217729.0;  // 2^27 + 1
  const double p = a * b;
  const double ca = kSplitter * a;
  const double ah = ca - (ca - a);
  const double al = a - ah;
  const double cb = kSplitter * b;
  const double bh = cb - (cb - b);
  const double bl = b - bh;
  return {p, ((ah * bh - p) + ah * bl + al * bh) + al * bl};
}

DD Add(DD a, DD b) {
  DD s = TwoSum(a.hi, b.hi);
  const DD t = TwoSum(a.lo, b.lo);
  s = FastTwoSum(s.hi, s.lo + t.hi);
  return FastTwoSum(s.hi, s.lo + t.lo);
}

DD Negate(DD a) { return {-a.hi, -a.lo}; }

DD Multiply(DD a, DD b) {
  const DD p = TwoProduct(a.hi, b.hi);
  return FastTwoSum(p.hi, p.lo + (a.hi * b.lo + a.lo * b.hi));
}

DD Multiply(DD a, double b) {
  const DD p = TwoProduct(a.hi, b);
  return FastTwoSum(p.hi, p.lo + a.lo * b);
}

// One correction of the double quotient: relative error below 2^-100.
DD Divide(DD a, DD b) {
  const double q1 = a.hi / b.hi;
  const DD r = Add(a, Negate(Multiply(b, q1)));
  return FastTwoSum(q1, r.hi / b.hi);
}

// The nearest integer to x, |x| < 2^51, in the current (nearest) rounding.
double NearestInteger(double x) {
  constexpr double kShift = 0x1.8p52;
  return (x + kShift) - kShift;
}

// 2^n for -1022 <= n <= 1023.
double PowerOfTwo(int n) { return std::bit_cast<double>(static_cast<std::uint64_t>(n + 1023) << 52); }

double Magnitude(double x) { return x < 0 ? -x : x; }

constexpr double kRelative78 = 0x1p-78;
constexpr double kRelative76 = 0x1p-76;

// sin and cos of r, 0 <= r <= pi/4 + 2^-30, from sin and cos of i/64.
void SinCosReduced(DD r, DD& sine, DD& cosine) {
  const int i = static_cast<int>(r.hi * 64 + 0.5);
  const DD t = TwoSum(r.hi - i / 64.0, r.lo);  // the difference is exact
  const DD t2 = Multiply(t, t);                // |t| <= 2^-7, t^2 <= 2^-14
  const double s = t2.hi;
  const DD* factorial = kInverseFactorial;
  // sin t = t (1 - t^2/3! + t^4/5! - ... - t^10/11!)
  const double sv = -factorial[7].hi + s * (factorial[9].hi - s * factorial[11].hi);
  DD sp = Add(factorial[5], {s * sv, 0});
  sp = Add(Negate(factorial[3]), Multiply(t2, sp));
  sp = Add({1, 0}, Multiply(t2, sp));
  const DD sinT = Multiply(t, sp);
  // cos t = 1 - t^2/2! + t^4/4! - ... + t^12/12!
  const double cv = -factorial[6].hi + s * (factorial[8].hi - s * (factorial[10].hi - s * factorial[12].hi));
  DD cp = Add(factorial[4], {s * cv, 0});
  cp = Add({-0.5, 0}, Multiply(t2, cp));
  const DD cosT = Add({1, 0}, Multiply(t2, cp));
  sine = Add(Multiply(kSinTable[i], cosT), Multiply(kCosTable[i], sinT));
  cosine = Add(Multiply(kCosTable[i], cosT), Negate(Multiply(kSinTable[i], sinT)));
}

// x = k pi/2 + r with |r| <= pi/4 + 2^-30, for 2^-27 <= |x| <= 2^20; r is
// within 2^-104 |r| + 2^-125 of the exact remainder.
void ReduceAngle(double x, int& quadrant, DD& r) {
  const double k = NearestInteger(x * kTwoOverPi);
  const DD p = TwoProduct(k, kHalfPi3[0]);
  const DD q = TwoProduct(k, kHalfPi3[1]);
  const double s = k * kHalfPi3[2];
  // The large parts one at a time, exactly; what is left is below 2^-52
  // and is summed in plain doubles.
  const DD a = TwoSum(x, -p.hi);
  const DD b = TwoSum(a.hi, -p.lo);
  const DD c = TwoSum(b.hi, -q.hi);
  const double tail = (((a.lo + b.lo) + c.lo) - q.lo) - s;
  r = TwoSum(c.hi, tail);
  quadrant = static_cast<int>(static_cast<std::int64_t>(k) & 3);
}

constexpr double kLargestFastAngle = 0x1p20;

// sin x and cos x, 2^-27 <= |x| <= 2^20.
void SinCosOf(double x, DD& sine, DD& cosine) {
  int quadrant;
  DD r;
  ReduceAngle(x, quadrant, r);
  const bool negative = r.hi < 0;
  if (negative) r = Negate(r);
  DD s, c;
  SinCosReduced(r, s, c);
  if (negative) s = Negate(s);
  // Quadrants 0..3: sin x is sin r, cos r, -sin r, -cos r; cos x is cos r, -sin r, -cos r, sin r.
  sine = (quadrant & 1) ? c : s;
  cosine = (quadrant & 1) ? Negate(s) : c;
  if (quadrant & 2) {
    sine = Negate(sine);
    cosine = Negate(cosine);
  }
}

// The sine and the cosine of the last angle: the commands take both of
// each angle, and one reduction and one series serve the two.
struct SinCos {
  double x = 0;  // 0 is never estimated here
  DD sine{0, 0};
  DD cosine{0, 0};
};
thread_local SinCos last;

// sin or cos of x as the estimate.
bool EstimateTrig(double x, bool cosine, Estimate& out) {
  const double magnitude = Magnitude(x);
  if (!(magnitude >= 0x1p-27 && magnitude <= kLargestFastAngle)) return false;
  if (x != last.x) {
    SinCosOf(x, last.sine, last.cosine);
    last.x = x;
  }
  const DD value = cosine ? last.cosine : last.sine;
  if (Magnitude(value.hi) < 0x1p-900) return false;
  out = {value.hi, value.lo, Magnitude(value.hi) * kRelative78 + 0x1p-118};
  return true;
}

DD LogOf(double x) {
  // x = m 2^e with 0.75 <= m < 1.5.
  std::uint64_t bits = std::bit_cast<std::uint64_t>(x);
  int e = static_cast<int>(bits >> 52) - 1023;
  if (e == -1023) {  // subnormal
    bits = std::bit_cast<std::uint64_t>(x * 0x1p64);
    e = static_cast<int>(bits >> 52) - 1023 - 64;
  }
  double m = std::bit_cast<double>((bits & 0x000fffffffffffffULL) | 0x3ff0000000000000ULL);
  if (m >= 1.5) {
    m *= 0.5;
    ++e;
  }
  const int i = static_cast<int>(m * 64 + 0.5);  // 48 to 96
  const double c = i / 64.0;
  // log m = log c + 2 atanh s, s = (m - c) / (m + c), |s| <= 2^-7.5
  const DD s = Divide({m - c, 0}, TwoSum(m, c));  // m - c is exact
  const DD s2 = Multiply(s, s);
  const double q = s2.hi;
  const double v = kInverseOdd[3].hi + q * (kInverseOdd[4].hi + q * (kInverseOdd[5].hi + q * kInverseOdd[6].hi));
  DD p = Add(kInverseOdd[2], {q * v, 0});
  p = Add(kInverseOdd[1], Multiply(s2, p));
  p = Add({1, 0}, Multiply(s2, p));
  const DD series = Multiply(Multiply(s, p), 2.0);
  return Add(Add(Multiply(kLn2, static_cast<double>(e)), kLogTable[i - 48]), series);
}

}  // namespace

bool RoundEstimate(const Estimate& estimate, double& result) {
  // Twice the bound: the two sums below round by far less than it.
  const double up = estimate.hi + (estimate.lo + 2 * estimate.bound);
  const double down = estimate.hi + (estimate.lo - 2 * estimate.bound);
  if (up != down) return false;
  result = up;
  return true;
}

bool EstimateSin(double x, Estimate& out) { return EstimateTrig(x, false, out); }
bool EstimateCos(double x, Estimate& out) { return EstimateTrig(x, true, out); }

bool EstimateAtan(double x, Estimate& out) {
  const bool negative = x < 0;
  const double magnitude = Magnitude(x);
  if (!(magnitude >= 0x1p-27 && magnitude <= 0x1p60)) return false;
  // atan x = atan c + atan t, t = (x - c) / (1 + x c), |t| <= 2^-7, c = i/64
  // nearest x; beyond 1, pi/2 - atan(1/x), with t = (1 - c x) / (x + c) for
  // c nearest 1/x.
  const bool inverted = magnitude > 1;
  const int i = static_cast<int>((inverted ? 1 / magnitude : magnitude) * 64 + 0.5);  // 0 to 64
  const double c = i / 64.0;
  const DD cx = TwoProduct(c, magnitude);
  const DD t = inverted ? Divide(Add({1, 0}, Negate(cx)), TwoSum(magnitude, c))
                        : Divide(TwoSum(magnitude, -c), Add({1, 0}, cx));
  const DD t2 = Multiply(t, t);
  const double q = t2.hi;
  const auto inverse = [](int k) { return kInverseOdd[k].hi; };  // 1/(2k+1)
  const double v = -inverse(3) + q * (inverse(4) - q * (inverse(5) - q * (inverse(6) - q * inverse(7))));
  DD p = Add(kInverseOdd[2], {q * v, 0});
  p = Add(Negate(kInverseOdd[1]), Multiply(t2, p));
  p = Add({1, 0}, Multiply(t2, p));
  DD value = Add(kAtanTable[i], Multiply(t, p));
  if (inverted) value = Add(kHalfPi, Negate(value));
  if (negative) value = Negate(value);
  out = {value.hi, value.lo, Magnitude(value.hi) * kRelative78};
  return true;
}

bool EstimateLog(double x, Estimate& out) {
  const DD value = LogOf(x);
  out = {value.hi, value.lo, Magnitude(value.hi) * kRelative78};
  return true;
}

bool EstimatePow(double x, double y, Estimate& out) {
  // x^y = e^z, z = y log x = n ln2/64 + r, |r| <= ln2/128 + 2^-40.
  const DD z = Multiply(LogOf(x), y);
  if (!(z.hi > -620 && z.hi < 709)) return false;  // results near the subnormals or beyond the doubles
  const double n = NearestInteger(z.hi * kSixtyFourOverLn2);
  const DD p = TwoProduct(n, kLn2Over64[0]);
  const DD q = TwoProduct(n, kLn2Over64[1]);
  const DD r = Add(Add(TwoSum(z.hi, -p.hi), TwoSum(z.lo, -p.lo)), {-q.hi, -q.lo - n * kLn2Over64[2]});
  // e^r = 1 + r + r^2/2! + ... + r^11/11!
  const auto inverse = [](int k) { return kInverseFactorial[k].hi; };  // 1/k!
  const double h = r.hi;
  const double v =
      inverse(5) +
      h * (inverse(6) + h * (inverse(7) + h * (inverse(8) + h * (inverse(9) + h * (inverse(10) + h * inverse(11))))));
  DD e = Add(kInverseFactorial[4], Multiply(r, v));
  e = Add(kInverseFactorial[3], Multiply(r, e));
  e = Add(kInverseFactorial[2], Multiply(r, e));
  e = Add({1, 0}, Multiply(r, e));
  e = Add({1, 0}, Multiply(r, e));
  const auto whole = static_cast<std::int64_t>(n);
  const DD scaled = Multiply(kExp2Table[whole & 63], e);
  const double power = PowerOfTwo(static_cast<int>((whole - (whole & 63)) / 64));
  const DD value = {scaled.hi * power, scaled.lo * power};
  out = {value.hi, value.lo, Magnitude(value.hi) * kRelative76};
  return true;
}

}  // namespace rzy::math::detail
