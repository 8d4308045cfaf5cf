#pragma once
// A linear RGBA colour, each channel nominally 0..1.
#include <cstdint>

#include "engine/math/MathError.hpp"
#include "engine/math/Mathf.hpp"

namespace engine {
struct Color {
    float r = 0;  // red, 0..1
    float g = 0;  // green, 0..1
    float b = 0;  // blue, 0..1
    float a = 0;  // alpha (opacity), 0..1
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}

    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
    static constexpr Color red() { return {1, 0, 0, 1}; }
    static constexpr Color green() { return {0, 1, 0, 1}; }
    static constexpr Color blue() { return {0, 0, 1, 1}; }
    static constexpr Color yellow() { return {1, 0.92156863f, 0.015686275f, 1}; }  // a warm yellow
    static constexpr Color cyan() { return {0, 1, 1, 1}; }
    static constexpr Color magenta() { return {1, 0, 1, 1}; }
    static constexpr Color gray() { return {0.5f, 0.5f, 0.5f, 1}; }
    static constexpr Color grey() { return gray(); }

    // Channels by index 0..3 (r, g, b, a); an invalid index is logged and reads r.
    float& operator[](int i) {
        if (i == 1) return g;
        if (i == 2) return b;
        if (i == 3) return a;
        if (i != 0) detail::ReportBadIndex("Color", i);
        return r;
    }
    float operator[](int i) const { return const_cast<Color&>(*this)[i]; }

    // Perceived brightness of the RGB channels.
    constexpr float grayscale() const { return 0.299f * r + 0.587f * g + 0.114f * b; }
    // The largest of r, g and b.
    float maxColorComponent() const { return Mathf::Max(Mathf::Max(r, g), b); }

    friend constexpr Color operator+(Color x, Color y) {
        return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a};
    }
    friend constexpr Color operator-(Color x, Color y) {
        return {x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a};
    }
    // Channel-wise product (tinting).
    friend constexpr Color operator*(Color x, Color y) {
        return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a};
    }
    friend constexpr Color operator*(Color c, float s) { return {c.r * s, c.g * s, c.b * s, c.a * s}; }
    friend constexpr Color operator*(float s, Color c) { return c * s; }
    friend constexpr Color operator/(Color c, float s) { return {c.r / s, c.g / s, c.b / s, c.a / s}; }
    constexpr Color& operator+=(Color o) { return *this = *this + o; }
    constexpr Color& operator-=(Color o) { return *this = *this - o; }
    constexpr Color& operator*=(float s) { return *this = *this * s; }
    // Exact channel comparison.
    friend constexpr bool operator==(Color x, Color y) {
        return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a;
    }
    friend constexpr bool operator!=(Color x, Color y) { return !(x == y); }

    // Interpolation with t clamped to 0..1.
    static Color Lerp(Color x, Color y, float t) { return LerpUnclamped(x, y, Mathf::Clamp01(t)); }
    static constexpr Color LerpUnclamped(Color x, Color y, float t) { return x + (y - x) * t; }
};

// A colour as four bytes, 0..255 per channel.
struct Color32 {
    uint8_t r = 0;  // red, 0..255
    uint8_t g = 0;  // green, 0..255
    uint8_t b = 0;  // blue, 0..255
    uint8_t a = 0;  // alpha, 0..255
    constexpr Color32() = default;
    constexpr Color32(uint8_t r_, uint8_t g_, uint8_t b_, uint8_t a_) : r(r_), g(g_), b(b_), a(a_) {}
    // Each channel clamped to 0..1, scaled to 0..255 and rounded.
    explicit Color32(Color c) : r(ToByte(c.r)), g(ToByte(c.g)), b(ToByte(c.b)), a(ToByte(c.a)) {}
    constexpr Color ToColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
    friend constexpr bool operator==(Color32 x, Color32 y) {
        return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a;
    }
    friend constexpr bool operator!=(Color32 x, Color32 y) { return !(x == y); }

private:
    static uint8_t ToByte(float v) {
        return static_cast<uint8_t>(Mathf::RoundToInt(Mathf::Clamp01(v) * 255.0f));
    }
};
}  // namespace engine
