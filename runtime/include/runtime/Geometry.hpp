#pragma once
#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

namespace rt {

struct Point {
    double x = 0;
    double y = 0;
};

struct Rect {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;

    double right() const { return x + width; }
    double bottom() const { return y + height; }
    bool contains(double px, double py) const { return px >= x && px <= right() && py >= y && py <= bottom(); }
    bool intersects(const Rect& o) const {
        return x <= o.right() && o.x <= right() && y <= o.bottom() && o.y <= bottom();
    }
    Rect united(const Rect& o) const {
        double l = std::min(x, o.x), t = std::min(y, o.y);
        return {l, t, std::max(right(), o.right()) - l, std::max(bottom(), o.bottom()) - t};
    }
};

// 2D affine transform: x' = a*x + c*y + tx, y' = b*x + d*y + ty.
struct Matrix {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    Point apply(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // this * other: apply other first, then this.
    Matrix operator*(const Matrix& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d,
                a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    Matrix inverted() const {
        double det = a * d - b * c;
        if (det == 0) return {0, 0, 0, 0, 0, 0};
        Matrix m{d / det, -b / det, -c / det, a / det, 0, 0};
        m.tx = -(m.a * tx + m.c * ty);
        m.ty = -(m.b * tx + m.d * ty);
        return m;
    }
    // The axis-aligned box around the transformed rectangle.
    Rect mapRect(const Rect& r) const {
        if (b == 0 && c == 0) { // no rotation: scale (maybe negative) and move
            double x0 = a * r.x + tx, x1 = a * r.right() + tx, y0 = d * r.y + ty, y1 = d * r.bottom() + ty;
            return {std::min(x0, x1), std::min(y0, y1), std::abs(x1 - x0), std::abs(y1 - y0)};
        }
        Point p[4] = {apply({r.x, r.y}), apply({r.right(), r.y}), apply({r.x, r.bottom()}), apply({r.right(), r.bottom()})};
        double l = p[0].x, t = p[0].y, rr = p[0].x, bb = p[0].y;
        for (auto& q : p) {
            l = std::min(l, q.x); t = std::min(t, q.y); rr = std::max(rr, q.x); bb = std::max(bb, q.y);
        }
        return {l, t, rr - l, bb - t};
    }
};

// A rotation in degrees, brought into (-180, 180], with its cosine and sine (which nobody reads when
// it is none).
struct Turn {
    double degrees = 0;
    double cos = 1, sin = 0;

    static Turn of(double degrees) {
        // Most things placed are not turned.
        if (degrees == 0) return {degrees};
        double r = std::fmod(degrees, 360.0);
        if (r > 180) r -= 360;
        if (r <= -180) r += 360;
        if (r == 0) return {r};
        double rad = r * std::numbers::pi / 180.0;
        return {r, std::cos(rad), std::sin(rad)};
    }
};

} // namespace rt
