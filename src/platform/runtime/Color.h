/*
 * Holds an RGBA colour as four floats with component-wise arithmetic, usable in constant
 * expressions. Results can leave [0, 1], as when White plus White gives 2 in each component; only
 * Lerp limits its input, and that is the weight, not the colours.
 */
#pragma once

#include <algorithm>

namespace sorvi::runtime {

// Linear RGBA, components nominally in [0, 1]; arithmetic does not clamp.
struct Color {
    float r;
    float g;
    float b;
    float a;

    // Opaque black, the same as Black(); a fully transparent colour has to be asked for with
    // Clear().
    constexpr Color() : r(0.0f), g(0.0f), b(0.0f), a(1.0f) {}
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

    static constexpr Color White() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color Black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color Clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }
    static constexpr Color Red() { return {1.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color Green() { return {0.0f, 1.0f, 0.0f, 1.0f}; }
    static constexpr Color Blue() { return {0.0f, 0.0f, 1.0f, 1.0f}; }
    static constexpr Color Yellow() { return {1.0f, 1.0f, 0.0f, 1.0f}; }

    // Weighted form so that t = 0 and t = 1 return the endpoints exactly.
    static constexpr Color Lerp(Color from, Color to, float t) {
        // A weight outside the range lands on an endpoint: t = 2 gives `to`, t = -1 gives `from`.
        // Between them, 0.2 to 0.6 at t = 0.25 gives 0.15 + 0.15 = 0.3.
        const float k = std::clamp(t, 0.0f, 1.0f);
        return from * (1.0f - k) + to * k;
    }

    friend constexpr Color operator+(Color p, Color q) {
        return {p.r + q.r, p.g + q.g, p.b + q.b, p.a + q.a};
    }
    friend constexpr Color operator-(Color p, Color q) {
        return {p.r - q.r, p.g - q.g, p.b - q.b, p.a - q.a};
    }
    // Alpha is multiplied too, so tinting with a half-transparent colour halves the alpha.
    friend constexpr Color operator*(Color p, Color q) {
        return {p.r * q.r, p.g * q.g, p.b * q.b, p.a * q.a};
    }
    friend constexpr Color operator*(Color c, float s) { return {c.r * s, c.g * s, c.b * s, c.a * s}; }
    friend constexpr Color operator*(float s, Color c) { return c * s; }
    friend constexpr bool operator==(Color p, Color q) {
        return p.r == q.r && p.g == q.g && p.b == q.b && p.a == q.a;
    }
};

}  // namespace sorvi::runtime
