/*
 * Builds the operands of GL's transform calls in double and multiplies them into the float
 * matrices a stack holds. The builders stay in double, so precision drops to float only in
 * Multiply. MatrixStack keeps at least one entry, which is what lets Top read the back without a
 * check.
 */
#include "platform_web_gl_logic/matrices.h"

#include <cmath>

namespace web_gl {

namespace {

constexpr double kPi = 3.14159265358979323846;

MatrixD IdentityD() {
  MatrixD m{};
  m[0] = m[5] = m[10] = m[15] = 1.0;
  return m;
}

}  // namespace

Matrix IdentityMatrix() {
  Matrix m{};
  m[0] = m[5] = m[10] = m[15] = 1.0f;
  return m;
}

Matrix Multiply(const Matrix& a, const MatrixD& b) {
  Matrix out{};
  for (int column = 0; column < 4; ++column) {
    for (int row = 0; row < 4; ++row) {
      double sum = 0.0;
      // With b on the right, a point goes through b first and then a, the order GL's transform
      // calls need.
      for (int k = 0; k < 4; ++k) sum += static_cast<double>(a[4 * k + row]) * b[4 * column + k];
      out[4 * column + row] = static_cast<float>(sum);
    }
  }
  return out;
}

MatrixD Widened(const Matrix& m) {
  MatrixD out{};
  for (std::size_t k = 0; k < 16; ++k) out[k] = m[k];
  return out;
}

MatrixD TranslationMatrix(double x, double y, double z) {
  MatrixD m = IdentityD();
  m[12] = x;
  m[13] = y;
  m[14] = z;
  return m;
}

MatrixD ScalingMatrix(double x, double y, double z) {
  MatrixD m = IdentityD();
  m[0] = x;
  m[5] = y;
  m[10] = z;
  return m;
}

MatrixD RotationMatrix(double degrees, double x, double y, double z) {
  const double length = std::sqrt(x * x + y * y + z * z);
  // Leaves before the divisions below, which would turn a zero axis into NaNs.
  if (length == 0.0) return IdentityD();
  x /= length;
  y /= length;
  z /= length;
  const double radians = degrees * kPi / 180.0;
  const double c = std::cos(radians);
  const double s = std::sin(radians);
  const double t = 1.0 - c;
  MatrixD m = IdentityD();
  // For 90 degrees about (0, 0, 1), c is about 0 and s and t about 1, so m[1] = 1 and m[4] = -1: x
  // turns onto y.
  m[0] = x * x * t + c;
  m[1] = y * x * t + z * s;
  m[2] = x * z * t - y * s;
  m[4] = x * y * t - z * s;
  m[5] = y * y * t + c;
  m[6] = y * z * t + x * s;
  m[8] = x * z * t + y * s;
  m[9] = y * z * t - x * s;
  m[10] = z * z * t + c;
  return m;
}

MatrixD FrustumMatrix(double left, double right, double bottom, double top, double zNear, double zFar) {
  // Starts from zeros because m[15] must be 0: with m[11] = -1, clip w is then -z. For zNear 1 and
  // zFar 3, m[10] = -2 and m[14] = -3, so z = -1 maps to -1 and z = -3 to 1 after the divide.
  MatrixD m{};
  m[0] = 2.0 * zNear / (right - left);
  m[5] = 2.0 * zNear / (top - bottom);
  m[8] = (right + left) / (right - left);
  m[9] = (top + bottom) / (top - bottom);
  m[10] = -(zFar + zNear) / (zFar - zNear);
  m[11] = -1.0;
  m[14] = -2.0 * zFar * zNear / (zFar - zNear);
  return m;
}

MatrixD OrthoMatrix(double left, double right, double bottom, double top, double zNear, double zFar) {
  MatrixD m = IdentityD();
  m[0] = 2.0 / (right - left);
  m[5] = 2.0 / (top - bottom);
  m[10] = -2.0 / (zFar - zNear);
  m[12] = -(right + left) / (right - left);
  m[13] = -(top + bottom) / (top - bottom);
  m[14] = -(zFar + zNear) / (zFar - zNear);
  return m;
}

bool PerspectiveMatrix(double fovyDegrees, double aspect, double zNear, double zFar, MatrixD& out) {
  const double half = fovyDegrees * kPi / 360.0;
  const double sine = std::sin(half);
  if (aspect == 0.0 || zNear == zFar || sine == 0.0) return false;
  const double f = std::cos(half) / sine;  // the cotangent of half the field of view
  out = MatrixD{};
  out[0] = f / aspect;
  out[5] = f;
  out[10] = (zFar + zNear) / (zNear - zFar);
  out[11] = -1.0;
  out[14] = 2.0 * zFar * zNear / (zNear - zFar);
  return true;
}

bool MatrixStack::Push() {
  if (stack_.size() >= depth_) return false;
  // Growth may move the entries, so a reference taken from Top must not be used after a Push.
  stack_.push_back(stack_.back());
  return true;
}

bool MatrixStack::Pop() {
  if (stack_.size() <= 1) return false;
  stack_.pop_back();
  return true;
}

}  // namespace web_gl
