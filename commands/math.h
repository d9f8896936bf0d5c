#pragma once

// The commands' sine, cosine, arctangent, natural logarithm and power.
// Elsewhere they are the C library's. mingw-w64's own, which a Windows build
// links statically, reduce a huge argument with the x87 fprem1 and a 64-bit
// pi, so sin(1e21 degrees) came out wrong: there the Windows build has its
// own, correctly rounded for every double (math_windows.cpp).

#if defined(_WIN32)

namespace rzy::math {

double Sin(double x);
double Cos(double x);
double Atan(double x);
double Log(double x);
double Pow(double x, double y);

}  // namespace rzy::math

#else

#include <cmath>

namespace rzy::math {

inline double Sin(double x) { return std::sin(x); }
inline double Cos(double x) { return std::cos(x); }
inline double Atan(double x) { return std::atan(x); }
inline double Log(double x) { return std::log(x); }
inline double Pow(double x, double y) { return std::pow(x, y); }

}  // namespace rzy::math

#endif
