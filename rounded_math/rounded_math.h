#pragma once

// Sine, cosine, arctangent, natural logarithm and power, correctly rounded
// (to nearest, ties to even) for every double, so that every native build
// gives the same last bit whatever its C library: a double-double estimate
// with an error bound far wider than its error first, and 192-bit
// arithmetic only when the exact value may lie on the other side of a
// rounding boundary (rounded_math.cpp, estimates.cpp).
//
// The page keeps its browser's C library (and math_bench, to compare, the
// C library's where RZY_MATH_LIBC is defined): there the functions are the
// C library's own, which may differ from these in the last bit.

#if defined(__EMSCRIPTEN__) || defined(RZY_MATH_LIBC)

#include <cmath>

namespace rzy::math {

inline double Sin(double x) { return std::sin(x); }
inline double Cos(double x) { return std::cos(x); }
inline double Atan(double x) { return std::atan(x); }
inline double Log(double x) { return std::log(x); }
inline double Pow(double x, double y) { return std::pow(x, y); }

}  // namespace rzy::math

#else

namespace rzy::math {

double Sin(double x);
double Cos(double x);
double Atan(double x);
double Log(double x);
double Pow(double x, double y);

}  // namespace rzy::math

#endif
