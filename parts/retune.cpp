#include "retune.h"

#include <QHash>
#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "parts.h"

namespace parts {
namespace {

using circuit::Design;

constexpr double kTolerancePercent = 1;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// One design's figures at single frequencies, its network laid out once.
class Figures {
public:
    explicit Figures(const Design& d)
        : d_(d), net_(d.valid && d.circuit ? circuit::network(d) : circuit::Network{}) {}

    // The level whose crossing marks a key frequency: S21 in dB, or tweeter − woofer in dB;
    // NaN where the circuit cannot be solved.
    double key(double hz) const {
        const auto p = at(hz);
        if (!p) return kNaN;
        return circuit::isCrossover(*d_.circuit) ? p->tweeterDb - p->wooferDb : p->s21Db;
    }

    double returnLoss(double hz) const {
        const auto p = at(hz);
        return p ? p->returnLossDb : -circuit::kLevelLimitDb;
    }

private:
    std::optional<circuit::ResponsePoint> at(double hz) const {
        const auto p = circuit::analyse(d_, net_, std::vector<double>{hz});
        if (p.empty() || !p.front().computed) return std::nullopt;
        return p.front();
    }

    const Design& d_;
    circuit::Network net_;
};

// Where `actual` takes the level `ideal` has at f, on the same slope, nearest to f within a
// factor of 2: scanned outward from f in steps of 0.2 %, both ways in turn, then refined by
// regula falsi with the Illinois modification.
std::optional<double> crossing(const Figures& ideal, const Figures& actual, double f) {
    const double target = ideal.key(f);
    const double slope = ideal.key(f * 1.001) - ideal.key(f / 1.001);
    if (!std::isfinite(target) || !std::isfinite(slope) || slope == 0) return std::nullopt;
    auto g = [&](double x) { return actual.key(std::exp(x)) - target; };
    const double x0 = std::log(f);
    const double g0 = g(x0);
    if (g0 == 0) return f;
    const double step = std::log(1.002);
    const int steps = int(std::ceil(std::log(2.0) / step));
    // A bracket [a, b] (a < b) whose ends straddle the level on the ideal's slope.
    auto straddles = [&](double ga, double gb) {
        return std::isfinite(ga) && std::isfinite(gb) && (ga < 0) != (gb < 0) &&
               (gb - ga > 0) == (slope > 0);
    };
    double a = 0, b = 0, ga = 0, gb = 0;
    bool found = false;
    double upX = x0, upG = g0, downX = x0, downG = g0;
    for (int k = 1; k <= steps && !found; ++k) {
        const double ux = x0 + k * step, ug = g(ux);
        if (straddles(upG, ug)) a = upX, ga = upG, b = ux, gb = ug, found = true;
        upX = ux, upG = ug;
        if (found) break;
        const double dx = x0 - k * step, dg = g(dx);
        if (straddles(dg, downG)) a = dx, ga = dg, b = downX, gb = downG, found = true;
        downX = dx, downG = dg;
    }
    if (!found) return std::nullopt;
    int side = 0;
    double c = a;
    for (int i = 0; i < 100; ++i) {
        c = (a * gb - b * ga) / (gb - ga);
        if (b - a < 1e-13 * std::abs(c)) break;
        const double gc = g(c);
        if (!std::isfinite(gc) || gc == 0) break;
        if ((gc < 0) == (gb < 0)) {
            b = c, gb = gc;
            if (side == -1) ga /= 2;
            side = -1;
        } else {
            a = c, ga = gc;
            if (side == +1) gb /= 2;
            side = +1;
        }
        if (std::abs(gc) < 1e-12) break;
    }
    return std::exp(c);
}

// The frequency of the best return loss within f/2 … 2·f: the best of 41 points, then a
// golden-section search between its neighbours (an exact match is a cusp, which it finds).
std::optional<double> bestMatch(const Figures& actual, double f) {
    constexpr int kPoints = 41;
    const double lo = std::log(f / 2), span = std::log(4.0);
    auto x = [&](int k) { return lo + span * k / (kPoints - 1); };
    int best = 0;
    double bestLoss = -circuit::kLevelLimitDb;
    for (int k = 0; k < kPoints; ++k) {
        const double loss = actual.returnLoss(std::exp(x(k)));
        if (loss > bestLoss) best = k, bestLoss = loss;
    }
    if (best == 0 || best == kPoints - 1) return std::nullopt;
    const double golden = (std::sqrt(5.0) - 1) / 2;
    double a = x(best - 1), b = x(best + 1);
    double c = b - golden * (b - a), d = a + golden * (b - a);
    double fc = actual.returnLoss(std::exp(c)), fd = actual.returnLoss(std::exp(d));
    for (int i = 0; i < 100 && b - a > 1e-13; ++i) {
        if (fc >= fd) {
            b = d, d = c, fd = fc;
            c = b - golden * (b - a), fc = actual.returnLoss(std::exp(c));
        } else {
            a = c, c = d, fc = fd;
            d = a + golden * (b - a), fd = actual.returnLoss(std::exp(d));
        }
    }
    return std::exp((a + b) / 2);
}

// The inductors of a design.
std::vector<circuit::PartCount> inductors(const Design& d) {
    std::vector<circuit::PartCount> out;
    for (const circuit::PartCount& pc : circuit::partList(*d.circuit))
        if (pc.type == circuit::ElementType::Inductor) out.push_back(pc);
    return out;
}

// Solves the n × n system a·y = r (n ≤ a few) by Gaussian elimination; false when singular.
bool solveSmall(std::vector<std::vector<double>> a, std::vector<double>& r) {
    const std::size_t n = r.size();
    for (std::size_t k = 0; k < n; ++k) {
        std::size_t p = k;
        for (std::size_t i = k + 1; i < n; ++i)
            if (std::abs(a[i][k]) > std::abs(a[p][k])) p = i;
        if (!(std::abs(a[p][k]) > 1e-300)) return false;
        std::swap(a[k], a[p]);
        std::swap(r[k], r[p]);
        for (std::size_t i = k + 1; i < n; ++i) {
            const double f = a[i][k] / a[k][k];
            for (std::size_t j = k; j < n; ++j) a[i][j] -= f * a[k][j];
            r[i] -= f * r[k];
        }
    }
    for (std::size_t k = n; k-- > 0;) {
        for (std::size_t j = k + 1; j < n; ++j) r[k] -= a[k][j] * r[j];
        r[k] /= a[k][k];
    }
    return true;
}

}  // namespace

std::vector<double> keyFrequencies(const Design& ideal, const Design& actual) {
    if (!ideal.valid || !actual.valid || !ideal.circuit || !actual.circuit) return {};
    const std::vector<double> f = circuit::markerFrequencies(ideal);
    if (f.empty()) return {};
    const Figures reference(ideal), figures(actual);
    std::vector<double> out;
    if (keyOf(ideal) == Key::Match) {
        const auto m = bestMatch(figures, f.front());
        if (!m) return {};
        return {*m};
    }
    for (double hz : keyOf(ideal) == Key::Centre ? f : std::vector<double>{f.front()}) {
        const auto x = crossing(reference, figures, hz);
        if (!x) return {};
        out.push_back(*x);
    }
    return out;
}

Retuned snapAndRetune(const Design& ideal, eseries::Series series, const KeyFrequencies& key) {
    Retuned out;
    out.design = ideal;
    if (!ideal.valid || !ideal.circuit) return out;
    out.exactHz = key(ideal, ideal);
    if (out.exactHz.empty()) return out;

    // The capacitors from the series, and how far each moved (log scale).
    Design snapped = ideal;
    QHash<QString, double> moved;  // by the capacitor's symbol
    double meanMove = 0;
    for (const circuit::PartCount& pc : circuit::partList(*ideal.circuit)) {
        if (pc.type != circuit::ElementType::Capacitor) continue;
        const auto v = eseries::nearest(ideal.elementValue[pc.slot], series);
        if (!v) return out;
        moved.insert(pc.symbol, std::log(ideal.elementValue[pc.slot] / *v));
        meanMove += moved.value(pc.symbol);
        snapped.elementValue[pc.slot] = *v;
    }
    if (!moved.isEmpty()) meanMove /= moved.size();
    const std::vector<circuit::PartCount> coils = inductors(ideal);
    auto designAt = [&](const std::vector<double>& logScale) {
        Design d = snapped;
        for (std::size_t i = 0; i < coils.size(); ++i)
            d.elementValue[coils[i].slot] =
                ideal.elementValue[coils[i].slot] * std::exp(logScale[i]);
        return d;
    };
    // Log errors of the key frequencies; empty when one is lost.
    auto residual = [&](const std::vector<double>& logScale) {
        const std::vector<double> k = key(ideal, designAt(logScale));
        std::vector<double> r;
        if (k.size() != out.exactHz.size()) return r;
        for (std::size_t j = 0; j < k.size(); ++j) r.push_back(std::log(k[j] / out.exactHz[j]));
        return r;
    };
    auto worst = [](const std::vector<double>& r) {
        double w = 0;
        for (double v : r) w = std::max(w, std::abs(v));
        return r.empty() ? std::numeric_limits<double>::infinity() : w;
    };
    auto squares = [](const std::vector<double>& r) {
        double sum = 0;
        for (double v : r) sum += v * v;
        return r.empty() ? std::numeric_limits<double>::infinity() : sum;
    };

    // Three starts, the best of them kept: the inductors as they are; all moved against the
    // capacitors' mean change (a common change keeps every resonance); each moved against its
    // own capacitor ("L2" against "C2": keeps that arm's resonance).
    const std::size_t m = coils.size();
    std::vector<std::vector<double>> starts{std::vector<double>(m, 0),
                                            std::vector<double>(m, meanMove)};
    std::vector<double> paired(m, meanMove);
    for (std::size_t i = 0; i < m; ++i) {
        const QString partner = QString(coils[i].symbol).replace(0, 1, u'C');
        if (moved.contains(partner)) paired[i] = moved.value(partner);
    }
    starts.push_back(paired);
    std::vector<double> x = starts.front();
    std::vector<double> r = residual(x);
    for (const auto& start : starts) {
        const std::vector<double> rs = residual(start);
        if (worst(rs) < worst(r)) x = start, r = rs;
    }

    // Levenberg-Marquardt in the least-norm form: Δ = −Jᵀ (J Jᵀ + λI)⁻¹ r, the Jacobian by
    // forward differences; λ falls after a step that helps and rises after one that does not.
    double lambda = 1e-6;
    for (int iteration = 0; iteration < 40 && worst(r) > 1e-9 && m > 0; ++iteration) {
        constexpr double h = 1e-5;
        const std::size_t n = r.size();
        std::vector<std::vector<double>> jac(n, std::vector<double>(m));
        bool lost = false;
        for (std::size_t i = 0; i < m && !lost; ++i) {
            std::vector<double> xi = x;
            xi[i] += h;
            const std::vector<double> ri = residual(xi);
            if (ri.size() != n) lost = true;
            for (std::size_t j = 0; j < n && !lost; ++j) jac[j][i] = (ri[j] - r[j]) / h;
        }
        if (lost) break;
        bool better = false, converged = false;
        for (; lambda < 1e3 && !better; lambda *= 10) {
            std::vector<std::vector<double>> a(n, std::vector<double>(n));
            for (std::size_t p = 0; p < n; ++p) {
                for (std::size_t q = 0; q < n; ++q)
                    for (std::size_t i = 0; i < m; ++i) a[p][q] += jac[p][i] * jac[q][i];
                a[p][p] += lambda;
            }
            std::vector<double> y = r;
            if (!solveSmall(a, y)) continue;
            std::vector<double> next = x;
            for (std::size_t i = 0; i < m; ++i)
                for (std::size_t j = 0; j < n; ++j) next[i] -= jac[j][i] * y[j];
            const std::vector<double> rn = residual(next);
            if (squares(rn) < squares(r)) {
                // A step that gains next to nothing is the least-squares minimum: the key
                // frequencies cannot all be met (a capacitor moved too far), so stop there.
                converged = squares(rn) > squares(r) * (1 - 1e-3);
                x = next, r = rn, better = true;
            }
        }
        if (!better || converged) break;
        lambda = std::max(lambda / 100, 1e-12);  // undo the loop's last rise, and one more
    }
    out.design = designAt(x);
    out.achievedHz = key(ideal, out.design);
    if (out.achievedHz.size() != out.exactHz.size()) return out;
    for (std::size_t j = 0; j < out.exactHz.size(); ++j)
        out.worstPercent =
            std::max(out.worstPercent, std::abs(out.achievedHz[j] / out.exactHz[j] - 1) * 100);
    out.ok = out.worstPercent <= kTolerancePercent;
    return out;
}

}  // namespace parts
