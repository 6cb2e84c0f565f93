/*
 * Gives the engine its vector, angle, colour and matrix arithmetic as plain values without shared
 * state. Matrices act on column vectors, so in a product the right-hand factor is applied first;
 * TRS, Rotate and Inverse all rely on that order. Point applies a whole matrix, while Direction
 * leaves the translation out, which Inverse uses to work out its own translation.
 */
#pragma once
// Small value types: vectors in world units, colours with 0..1 channels, and a column-major
// 4x4 affine matrix. Angles are degrees unless a name says otherwise.
#include <algorithm>
#include <cmath>

namespace engine {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kDeg2Rad = kPi / 180.0f;

struct Vec2 {
  float x = 0, y = 0;
  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
  constexpr Vec2 operator-() const { return {-x, -y}; }
  Vec2& operator+=(Vec2 o) { return *this = *this + o; }
  Vec2& operator-=(Vec2 o) { return *this = *this - o; }
  // Compares exactly, with no tolerance for rounding.
  constexpr bool operator==(const Vec2&) const = default;
  float Length() const { return std::sqrt(x * x + y * y); }
  Vec2 Normalized() const {
    float l = Length();
    // A vector no longer than 1e-6 becomes zero, which avoids dividing by zero or by a length that
    // is mostly rounding error.
    return l > 1e-6f ? *this / l : Vec2{};
  }
};

struct Vec3 {
  float x = 0, y = 0, z = 0;
  constexpr Vec3() = default;
  constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
  // Implicit on purpose of use: a Vec2 can be passed where a Vec3 is expected and lands at z 0.
  constexpr Vec3(Vec2 v) : x(v.x), y(v.y), z(0) {}
  constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
  constexpr Vec3 operator-() const { return {-x, -y, -z}; }
  Vec3& operator+=(Vec3 o) { return *this = *this + o; }
  Vec3& operator-=(Vec3 o) { return *this = *this - o; }
  constexpr bool operator==(const Vec3&) const = default;
  constexpr Vec2 xy() const { return {x, y}; }
  float Length() const { return std::sqrt(x * x + y * y + z * z); }
};

inline float Distance(Vec2 a, Vec2 b) { return (a - b).Length(); }
inline float Distance(Vec3 a, Vec3 b) { return (a - b).Length(); }
inline float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
// The z part of the 3D cross product: positive when b is counterclockwise from a with y up, as
// (1,0) and (0,1) give 1, and zero when they are parallel.
inline float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }
// t is not clamped, so values outside 0..1 extrapolate: Lerp(0, 10, 1.5) is 15.
inline float Lerp(float a, float b, float t) { return a + (b - a) * t; }
inline Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
// With lo above hi the result is hi, as the upper limit is applied last.
inline float Clamp(float v, float lo, float hi) { return std::min(std::max(v, lo), hi); }
// Angle in (-180, 180] that turns a onto b.
inline float DeltaAngle(float a, float b) {
  // fmod keeps the sign of b - a, so the result lies between -360 and 360 and one correction is
  // enough. From 350 to 10 it gives -340, which becomes 20; from 180 to 0 it gives -180, which
  // becomes 180.
  float d = std::fmod(b - a, 360.0f);
  if (d > 180) d -= 360;
  if (d <= -180) d += 360;
  return d;
}

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  constexpr bool operator==(const Color&) const = default;
  // Takes 0xRRGGBB: 0xFF8000 gives r 1, g 128/255 (about 0.5) and b 0. Bits above the lowest 24
  // are ignored.
  static constexpr Color Hex(unsigned rgb, float alpha = 1) {
    return {((rgb >> 16) & 255) / 255.0f, ((rgb >> 8) & 255) / 255.0f, (rgb & 255) / 255.0f, alpha};
  }
  constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
};

// Column-major affine 4x4: m[col*4 + row].
struct Mat4 {
  float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

  static Mat4 Translate(Vec3 t) {
    Mat4 r;
    r.m[12] = t.x, r.m[13] = t.y, r.m[14] = t.z;
    return r;
  }
  static Mat4 Scale(Vec3 s) {
    Mat4 r;
    r.m[0] = s.x, r.m[5] = s.y, r.m[10] = s.z;
    return r;
  }
  // Rotation by Euler angles in degrees, applied z first, then x, then y.
  static Mat4 Rotate(Vec3 euler);
  // Translate(t) * Rotate(euler) * Scale(s); a turn about z alone (every 2D transform) is built
  // directly, with the same values.
  static Mat4 TRS(Vec3 t, Vec3 euler, Vec3 s) {
    if (euler.x != 0 || euler.y != 0) return Translate(t) * Rotate(euler) * Scale(s);
    float c = 1, sn = 0;
    if (euler.z != 0) c = std::cos(euler.z * kDeg2Rad), sn = std::sin(euler.z * kDeg2Rad);
    Mat4 r;
    // Each column is a turned axis times its scale. With a 90 degree turn, scale (2, 1) and
    // translation (5, 0), the point (1, 0) goes to about (5, 2).
    r.m[0] = c * s.x, r.m[1] = sn * s.x, r.m[4] = -sn * s.y, r.m[5] = c * s.y, r.m[10] = s.z;
    r.m[12] = t.x, r.m[13] = t.y, r.m[14] = t.z;
    return r;
  }

  Mat4 operator*(const Mat4& o) const {
    Mat4 r;
    for (int c = 0; c < 4; ++c)
      for (int row = 0; row < 4; ++row) {
        float v = 0;
        // Row of this matrix times column of o; the result is built apart in r, so multiplying a
        // matrix by itself works.
        for (int k = 0; k < 4; ++k) v += m[k * 4 + row] * o.m[c * 4 + k];
        r.m[c * 4 + row] = v;
      }
    return r;
  }
  Vec3 Point(Vec3 p) const {
    return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12],
            m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
            m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
  }
  Vec3 Direction(Vec3 d) const {
    return {m[0] * d.x + m[4] * d.y + m[8] * d.z, m[1] * d.x + m[5] * d.y + m[9] * d.z,
            m[2] * d.x + m[6] * d.y + m[10] * d.z};
  }
  Vec3 Translation() const { return {m[12], m[13], m[14]}; }
  Mat4 Inverse() const;
};

inline Mat4 Mat4::Rotate(Vec3 e) {
  float cx = std::cos(e.x * kDeg2Rad), sx = std::sin(e.x * kDeg2Rad);
  float cy = std::cos(e.y * kDeg2Rad), sy = std::sin(e.y * kDeg2Rad);
  float cz = std::cos(e.z * kDeg2Rad), sz = std::sin(e.z * kDeg2Rad);
  Mat4 rx, ry, rz;
  rx.m[5] = cx, rx.m[6] = sx, rx.m[9] = -sx, rx.m[10] = cx;
  ry.m[0] = cy, ry.m[2] = -sy, ry.m[8] = sy, ry.m[10] = cy;
  rz.m[0] = cz, rz.m[1] = sz, rz.m[4] = -sz, rz.m[5] = cz;
  // Reads right to left on a point: z, then x, then y.
  return ry * rx * rz;
}

inline Mat4 Mat4::Inverse() const {
  // General affine inverse: invert the 3x3 part, then the translation.
  const float a = m[0], b = m[4], c = m[8], d = m[1], e = m[5], f = m[9], g = m[2], h = m[6],
              i = m[10];
  // Cofactors of the first row; the determinant expands along that row, and the same three values,
  // divided by it, form the first column of the inverse.
  float A = e * i - f * h, B = -(d * i - f * g), C = d * h - e * g;
  float det = a * A + b * B + c * C;
  Mat4 r;
  if (std::fabs(det) < 1e-12f) {
    // A flattened transform (scale 0, or turned 90 degrees edge-on) has no inverse; keep the
    // translation so points still land somewhere sensible.
    r.m[12] = -m[12], r.m[13] = -m[13], r.m[14] = -m[14];
    return r;
  }
  float inv = 1.0f / det;
  r.m[0] = A * inv;
  r.m[1] = B * inv;
  r.m[2] = C * inv;
  r.m[4] = -(b * i - c * h) * inv;
  r.m[5] = (a * i - c * g) * inv;
  r.m[6] = -(a * h - b * g) * inv;
  r.m[8] = (b * f - c * e) * inv;
  r.m[9] = -(a * f - c * d) * inv;
  r.m[10] = (a * e - b * d) * inv;
  // Needs the inverted 3x3 part filled in first. Undoing p = M*q + t gives q = M⁻¹*p - M⁻¹*t, so a
  // scale of 2 with translation 6 inverts to scale 0.5 with translation -3.
  Vec3 t = r.Direction({m[12], m[13], m[14]});
  r.m[12] = -t.x, r.m[13] = -t.y, r.m[14] = -t.z;
  return r;
}

}  // namespace engine
