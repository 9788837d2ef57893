#pragma once

#include <functional>

// One-dimensional searches on an exact function: the largest value in a bracket and the crossing
// of a level. The frequency searches run them on the logarithm of the frequency, so a tolerance
// is a relative one in hertz.
namespace circuit {

struct Extremum {
    double x = 0;
    double value = 0;
};

// The largest value of `f` between a and b, starting from a point `x` inside the bracket whose
// value `fx` is known to be at least that of both ends (a local peak of a sampled curve).
// Brent's method: parabolic steps where the curve is smooth, golden-section steps elsewhere,
// so a cusp (an exact match, an exact notch) is found as surely as a rounded peak. Stops when
// the bracket is narrower than `tolerance`.
Extremum maximise(const std::function<double(double)>& f, double a, double x, double fx, double b,
                  double tolerance);

// Where `f` crosses zero between a and b, whose values fa and fb have opposite signs; bisection
// until the bracket is narrower than `tolerance`. The ends may be given in either order.
double crossing(const std::function<double(double)>& f, double a, double fa, double b,
                double tolerance);

}  // namespace circuit
