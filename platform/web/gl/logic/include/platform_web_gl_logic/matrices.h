// 4 x 4 matrices as GL keeps them (column-major floats), the matrices of
// GL 1.1's and GLU's transform calls, and GL's matrix stacks.
#pragma once

#include <array>
#include <cstddef>
#include <vector>

namespace web_gl {

// Column-major: element (row, column) is m[4 * column + row].
using Matrix = std::array<float, 16>;
// An operand of a transform call, before it is multiplied in.
using MatrixD = std::array<double, 16>;

Matrix IdentityMatrix();
// a * b: each element is summed in double and rounded to float once.
Matrix Multiply(const Matrix& a, const MatrixD& b);
MatrixD Widened(const Matrix& m);

// glTranslate, glScale.
MatrixD TranslationMatrix(double x, double y, double z);
MatrixD ScalingMatrix(double x, double y, double z);
// glRotate: `degrees` counter-clockwise about (x, y, z), which is
// normalised; a zero axis gives the identity.
MatrixD RotationMatrix(double degrees, double x, double y, double z);
// glFrustum and glOrtho, whose arguments are checked by the caller.
MatrixD FrustumMatrix(double left, double right, double bottom, double top, double zNear, double zFar);
MatrixD OrthoMatrix(double left, double right, double bottom, double top, double zNear, double zFar);
// gluPerspective: false (and no matrix) when the aspect is 0, zNear equals
// zFar or the field of view's sine is 0, where GLU changes nothing.
bool PerspectiveMatrix(double fovyDegrees, double aspect, double zNear, double zFar, MatrixD& out);

// One of GL's matrix stacks: the top is the current matrix; there is always
// one, and at most `depth`.
class MatrixStack {
 public:
  explicit MatrixStack(std::size_t depth) : depth_(depth), stack_{IdentityMatrix()} {}
  Matrix& Top() { return stack_.back(); }
  const Matrix& Top() const { return stack_.back(); }
  std::size_t Depth() const { return stack_.size(); }
  std::size_t MaxDepth() const { return depth_; }
  // False when full (GL_STACK_OVERFLOW) or holding one (GL_STACK_UNDERFLOW).
  bool Push();
  bool Pop();

 private:
  std::size_t depth_;
  std::vector<Matrix> stack_;
};

}  // namespace web_gl
