#pragma once

#include <cmath>
#include <compare>

// Thrown by Checked arithmetic; caught by CircuitModule::Calculate and never beyond it.
struct ArithmeticFault {};

// A double whose every operation checks its result. Division by zero, an invalid operation
// (0/0, the root of a negative number) and overflow all leave the finite range, and each is
// caught at the step where it happens: a later step cannot hide it (1 / inf would read as a
// clean 0, so an overflowing ω0² would otherwise pass as a capacitor of 0 nF). Underflow to
// zero and rounding stay finite and are no faults.
class Checked {
public:
    constexpr Checked(double v) : v_(v) {}  // NOLINT: constants and inputs convert freely

    constexpr double value() const { return v_; }

    friend Checked operator+(Checked a, Checked b) { return checked(a.v_ + b.v_); }
    friend Checked operator-(Checked a, Checked b) { return checked(a.v_ - b.v_); }
    friend Checked operator*(Checked a, Checked b) { return checked(a.v_ * b.v_); }
    friend Checked operator/(Checked a, Checked b) { return checked(a.v_ / b.v_); }
    friend Checked sqrt(Checked a) { return checked(std::sqrt(a.v_)); }

    friend constexpr bool operator==(Checked a, Checked b) { return a.v_ == b.v_; }
    friend constexpr std::partial_ordering operator<=>(Checked a, Checked b) {
        return a.v_ <=> b.v_;
    }

private:
    static Checked checked(double r) {
        if (!std::isfinite(r)) throw ArithmeticFault{};
        return Checked(r);
    }
    double v_;
};

// The same formulas run on plain doubles (the benchmark's unguarded twin) and on Checked.
inline double value(double v) {
    return v;
}
inline double value(Checked v) {
    return v.value();
}
