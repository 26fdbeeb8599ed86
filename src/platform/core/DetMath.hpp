#pragma once
// Trigonometry and powers that give the same bits on every CPU and C library we ship to.
//
// The C library's acosf, atan2f, tanf, exp2 and friends are allowed to differ in the last bit, and
// do between glibc on x86-64 (which even picks FMA variants by CPU), glibc on ARM and Android's
// libm. Anything that feeds game state goes through these instead: each works in double precision
// with only + - * / and sqrt (all exactly rounded by IEEE 754) and rounds to float once at the end,
// so the result is within 1 ulp of the true value and the same everywhere, as long as the build
// keeps floating-point contraction off.
//
// Valid range: sin, cos and tan are within 1 ulp for |x| < 1.6e6 radians; beyond that they stay
// deterministic but lose accuracy (game angles are a few turns at most).

namespace bc::detmath {

float sin(float x);
float cos(float x);
float tan(float x);
// NaN outside [-1, 1], like the C library.
float asin(float x);
float acos(float x);
float atan(float x);
// Same quadrants and signed zeros and infinities as the C library's atan2.
float atan2(float y, float x);
float exp2(float x);
// sqrt(x * x + y * y) without overflow; +inf when either is infinite, even with a NaN.
float hypot(float x, float y);

}  // namespace bc::detmath
