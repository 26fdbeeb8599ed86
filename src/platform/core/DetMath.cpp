#include "platform/core/DetMath.hpp"

#include <cmath>
#include <limits>

namespace bc::detmath {
namespace {

constexpr double kPi = 3.141592653589793238;
constexpr double kPiOver2 = 1.570796326794896619;
constexpr double kTwoOverPi = 0.636619772367581343;
// pi/2 in two parts: the first has its low 20 bits clear, so k * kPio2Hi is exact for |k| < 2^20
// and x - k * pi/2 keeps its accuracy near every multiple of pi/2.
constexpr double kPio2Hi = 1.57079632673412561417e+00;
constexpr double kPio2Lo = 6.07710050650619224932e-11;
constexpr double kLn2 = 0.693147180559945309;
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

constexpr double invFactorial(int n) {
    double f = 1;
    for (int i = 2; i <= n; ++i) f *= i;
    return 1 / f;
}

// Taylor series on |r| <= pi/4 (a little beyond is fine): the first term left out is below 1e-20.
double sinPoly(double r) {
    const double z = r * r;
    double p = -invFactorial(19);
    p = p * z + invFactorial(17);
    p = p * z - invFactorial(15);
    p = p * z + invFactorial(13);
    p = p * z - invFactorial(11);
    p = p * z + invFactorial(9);
    p = p * z - invFactorial(7);
    p = p * z + invFactorial(5);
    p = p * z - invFactorial(3);
    return r + r * z * p;
}

double cosPoly(double r) {
    const double z = r * r;
    double p = invFactorial(18);
    p = p * z - invFactorial(16);
    p = p * z + invFactorial(14);
    p = p * z - invFactorial(12);
    p = p * z + invFactorial(10);
    p = p * z - invFactorial(8);
    p = p * z + invFactorial(6);
    p = p * z - invFactorial(4);
    p = p * z + invFactorial(2);
    return 1 - z * p;
}

// x = k * pi/2 + r; the quadrant is k mod 4.
struct Reduced {
    double r;
    int quadrant;
};
Reduced reduce(double x) {
    const double k = std::floor(x * kTwoOverPi + 0.5);
    const double r = (x - k * kPio2Hi) - k * kPio2Lo;
    const long long q = static_cast<long long>(k);
    return {r, static_cast<int>(q & 3)};
}

// atan on [0, 1]: two half-angle steps, atan t = 2 atan(t / (1 + sqrt(1 + t^2))), bring t below
// tan(pi/16) = 0.199, where the series' first term left out (t^23 / 23) is below 1e-17.
double atanUnit(double t) {
    for (int i = 0; i < 2; ++i) t = t / (1 + std::sqrt(1 + t * t));
    const double z = t * t;
    double p = 1.0 / 21;
    // 1 - z/3 + z^2/5 - ... - z^9/19 + z^10/21
    for (int n = 19; n >= 1; n -= 2) p = 1.0 / n - z * p;
    return 4 * t * p;
}

// Finite, non-NaN arguments; y may be a signed zero.
double atan2Finite(double y, double x) {
    if (y == 0) return (x > 0 || (x == 0 && !std::signbit(x))) ? y : std::copysign(kPi, y);
    if (x == 0) return std::copysign(kPiOver2, y);
    const double ax = std::fabs(x), ay = std::fabs(y);
    double a = ay <= ax ? atanUnit(ay / ax) : kPiOver2 - atanUnit(ax / ay);
    if (x < 0) a = kPi - a;
    return std::copysign(a, y);
}

}  // namespace

float sin(float x) {
    if (!std::isfinite(x)) return kNaN;
    if (x == 0) return x;  // keeps the sign of a zero
    const Reduced d = reduce(x);
    double v;
    switch (d.quadrant) {
        case 0:
            v = sinPoly(d.r);
            break;
        case 1:
            v = cosPoly(d.r);
            break;
        case 2:
            v = -sinPoly(d.r);
            break;
        default:
            v = -cosPoly(d.r);
            break;
    }
    return static_cast<float>(v);
}

float cos(float x) {
    if (!std::isfinite(x)) return kNaN;
    const Reduced d = reduce(x);
    double v;
    switch (d.quadrant) {
        case 0:
            v = cosPoly(d.r);
            break;
        case 1:
            v = -sinPoly(d.r);
            break;
        case 2:
            v = -cosPoly(d.r);
            break;
        default:
            v = sinPoly(d.r);
            break;
    }
    return static_cast<float>(v);
}

float tan(float x) {
    if (!std::isfinite(x)) return kNaN;
    if (x == 0) return x;
    const Reduced d = reduce(x);
    const double s = sinPoly(d.r), c = cosPoly(d.r);
    return static_cast<float>(d.quadrant % 2 == 0 ? s / c : -c / s);
}

float asin(float x) {
    if (!(std::fabs(x) <= 1)) return kNaN;
    const double v = x;
    return static_cast<float>(atan2Finite(v, std::sqrt((1 - v) * (1 + v))));
}

float acos(float x) {
    if (!(std::fabs(x) <= 1)) return kNaN;
    const double v = x;
    return static_cast<float>(atan2Finite(std::sqrt((1 - v) * (1 + v)), v));
}

float atan(float x) {
    if (std::isnan(x)) return x;
    if (std::isinf(x)) return static_cast<float>(std::copysign(kPiOver2, x));
    return static_cast<float>(atan2Finite(x, 1.0));
}

float atan2(float y, float x) {
    if (std::isnan(x) || std::isnan(y)) return kNaN;
    if (std::isinf(x)) {
        if (std::isinf(y)) return static_cast<float>(std::copysign(x > 0 ? kPi / 4 : 3 * kPi / 4, y));
        return static_cast<float>(x > 0 ? std::copysign(0.0, y) : std::copysign(kPi, y));
    }
    if (std::isinf(y)) return static_cast<float>(std::copysign(kPiOver2, y));
    return static_cast<float>(atan2Finite(y, x));
}

float exp2(float x) {
    if (std::isnan(x)) return x;
    if (x >= 128) return kInf;
    // 2^-150 is the halfway point below the smallest subnormal and rounds (to even) to zero.
    if (x <= -150) return 0.f;
    const double k = std::floor(double(x) + 0.5);
    const double u = (double(x) - k) * kLn2;  // |u| <= ln2 / 2
    // e^u by its Taylor series to u^14 (the next term is below 1e-19).
    double p = invFactorial(14);
    for (int n = 13; n >= 0; --n) p = p * u + invFactorial(n);
    // Scaling by a power of two is exact; the one rounding is the conversion to float.
    return static_cast<float>(std::ldexp(p, static_cast<int>(k)));
}

float hypot(float x, float y) {
    if (std::isinf(x) || std::isinf(y)) return kInf;
    // Products of floats are exact in double and cannot overflow it.
    const double dx = x, dy = y;
    return static_cast<float>(std::sqrt(dx * dx + dy * dy));
}

}  // namespace bc::detmath
