// Samples one uniform Catmull-Rom piece, from its second control point to its third, at
// equal parameter steps by forward differences: three additions per coordinate and step.
#pragma once

#include <cassert>
#include <cstdint>

template <class Real> class SplineStepper {
public:
    // The current point starts at p1 and reaches p2 (up to rounding) after `steps` advances.
    // The points are anything with integer x and y: a curve's points, or the live nodes that
    // the hit tests walk.
    template <class Point>
    SplineStepper(const Point& p0, const Point& p1, const Point& p2, const Point& p3, int steps)
        : m_x(p0.x, p1.x, p2.x, p3.x, steps), m_y(p0.y, p1.y, p2.y, p3.y, steps) {}

    void Advance() {
        m_x.Advance();
        m_y.Advance();
    }
    Real X() const { return m_x.value; }
    Real Y() const { return m_y.value; }

private:
    struct Axis {
        Axis(std::int64_t p0, std::int64_t p1, std::int64_t p2, std::int64_t p3, int steps) {
            assert(steps >= 1 && "a curve piece needs at least one step");
            // The integer combinations are formed in 64 bits: node coordinates read from a
            // file are not bounded, and the 32-bit sums could overflow.
            const Real a = static_cast<Real>(p3 + 3 * p1 - 3 * p2 - p0) / 2;
            const Real b = static_cast<Real>(2 * p0 + 4 * p2 - 5 * p1 - p3) / 2;
            const Real c = static_cast<Real>(p2 - p0) / 2;
            const Real h = Real(1) / static_cast<Real>(steps);
            value = static_cast<Real>(p1);
            d1 = h * (h * (h * a + b) + c);
            d2 = h * h * (2 * b + 6 * a * h);
            d3 = 6 * a * h * h * h;
        }
        void Advance() {
            value += d1;
            d1 += d2;
            d2 += d3;
        }
        Real value;
        Real d1;
        Real d2;
        Real d3;
    };

    Axis m_x;
    Axis m_y;
};
