#include "refine.h"

#include <cmath>
#include <utility>

namespace circuit {

Extremum maximise(const std::function<double(double)>& f, double a, double x, double fx, double b,
                  double tolerance) {
    if (a > b) std::swap(a, b);
    constexpr double kGolden = 0.3819660112501051;  // (3 − √5) / 2
    constexpr int kMaxSteps = 200;
    // w: the second best point, v: the previous w; all three start at the given peak.
    double w = x, v = x, fw = fx, fv = fx;
    double step = 0, previous = 0;  // this step and the one before the last
    for (int i = 0; i < kMaxSteps; ++i) {
        const double middle = (a + b) / 2;
        const double tol1 = tolerance / 2, tol2 = tolerance;
        if (std::abs(x - middle) <= tol2 - (b - a) / 2) break;
        bool golden = true;
        if (std::abs(previous) > tol1) {
            // The parabola through x, w and v; its vertex, if it lies well inside the bracket
            // and the step is shrinking, is the next point.
            const double r = (x - w) * (fv - fx);
            double q = (x - v) * (fw - fx);
            double p = (x - v) * q - (x - w) * r;
            q = 2 * (q - r);
            if (q > 0) p = -p;
            q = std::abs(q);
            const double before = previous;
            previous = step;
            if (std::abs(p) < std::abs(q * before / 2) && p > q * (a - x) && p < q * (b - x)) {
                step = p / q;
                const double u = x + step;
                if (u - a < tol2 || b - u < tol2) step = middle > x ? tol1 : -tol1;
                golden = false;
            }
        }
        if (golden) {
            previous = x >= middle ? a - x : b - x;
            step = kGolden * previous;
        }
        const double u = std::abs(step) >= tol1 ? x + step : x + (step > 0 ? tol1 : -tol1);
        double fu = f(u);
        if (std::isnan(fu)) fu = -HUGE_VAL;
        if (fu >= fx) {
            (u >= x ? a : b) = x;
            v = w;
            fv = fw;
            w = x;
            fw = fx;
            x = u;
            fx = fu;
        } else {
            (u < x ? a : b) = u;
            if (fu >= fw || w == x) {
                v = w;
                fv = fw;
                w = u;
                fw = fu;
            } else if (fu >= fv || v == x || v == w) {
                v = u;
                fv = fu;
            }
        }
    }
    return {x, fx};
}

double crossing(const std::function<double(double)>& f, double a, double fa, double b,
                double tolerance) {
    const bool aBelow = fa < 0;
    for (int i = 0; i < 200 && std::abs(b - a) > tolerance; ++i) {
        const double m = (a + b) / 2;
        const double fm = f(m);
        // A point that cannot be evaluated counts as the side it is nearer to in value: none.
        if (std::isnan(fm)) break;
        ((fm < 0) == aBelow ? a : b) = m;
    }
    return (a + b) / 2;
}

}  // namespace circuit
