// CGlobe::Draw, recorded from its glBegin/glColor3d/glVertex3d/glEnd calls
// (see gl_recorder.h).

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>

#include "gl_recorder.h"
#include "globe/Globe.h"
#include "literal_globe.h"
#include "platform/crt.h"

namespace {

using literal::AIndex;
using literal::BIndex;
using literal::Vertex;

constexpr int kStripLength = 250001;

bool SameBits(const Vertex& a, const Vertex& b) {
  return std::memcmp(&a, &b, sizeof(Vertex)) == 0;
}

void ExpectColour(const Vertex& v, double red, double green, double blue) {
  EXPECT_EQ(v.color[0], red);
  EXPECT_EQ(v.color[1], green);
  EXPECT_EQ(v.color[2], blue);
}

double Length(const Vertex& v) {
  return std::hypot(v.position[0], v.position[1], v.position[2]);
}

class GlobeDrawTest : public ::testing::Test {
 protected:
  // Land above 20.0 shaded up to a highest point of 22.0.
  void UseHandMadeRelief() { globe->m_dHighest = 22.0; }

  const std::vector<Vertex>& Draw() {
    ResetGlRecord();
    globe->Draw();
    return Recorded().vertices;
  }

  Vertex Expected(double r, int thetaIndex, int phiIndex) const {
    return literal::PlaceSample(r, globe->m_dSeaLevel, globe->m_dHighest, thetaIndex, phiIndex);
  }

  std::unique_ptr<CGlobe> globe = std::make_unique<CGlobe>();
};

TEST_F(GlobeDrawTest, EmitsOneStripOfColouredVertices) {
  globe->ApplyFaults(1);
  const auto& vertices = Draw();
  const GlRecord& gl = Recorded();
  EXPECT_EQ(gl.begins, 1);
  EXPECT_EQ(gl.ends, 1);
  EXPECT_EQ(gl.mode, static_cast<GLenum>(GL_TRIANGLE_STRIP));
  EXPECT_EQ(vertices.size(), static_cast<size_t>(kStripLength));
  EXPECT_EQ(gl.verticesWithoutColour, 0);
  EXPECT_EQ(gl.coloursWithoutVertex, 0);
  EXPECT_EQ(gl.callsOutsideStrip, 0);
}

// Every colour and position as evaluating sin and cos for each vertex gives,
// bit for bit, on relief grown by many planes.
TEST_F(GlobeDrawTest, MatchesPerVertexSinCos) {
  crt::srand(4242);
  for (int pass = 0; pass < 150; ++pass) globe->ApplyFaults(1);
  const auto& vertices = Draw();
  const std::vector<Vertex> expected = literal::Strip(*globe);
  ASSERT_EQ(vertices.size(), expected.size());
  int mismatches = 0;
  int first = -1;
  int land = 0;
  for (size_t k = 0; k < expected.size(); ++k) {
    if (!SameBits(vertices[k], expected[k])) {
      if (first < 0) first = static_cast<int>(k);
      ++mismatches;
    }
    land += expected[k].color[2] != 0.9;
  }
  EXPECT_EQ(mismatches, 0) << "first at vertex " << first;
  EXPECT_GT(land, 1000);
  EXPECT_GT(static_cast<int>(expected.size()) - land, 1000);
}

TEST_F(GlobeDrawTest, AfterFirstPassLandIsPeakColourAndSeaLiesOnSphere) {
  globe->ApplyFaults(1);
  int land = 0;
  int sea = 0;
  for (const Vertex& v : Draw()) {
    if (v.color[2] == 0.9) {
      ExpectColour(v, 0.0, 0.0, 0.9);
      EXPECT_NEAR(Length(v), 20.0, 1e-12);
      ++sea;
    } else {
      ExpectColour(v, 0.455, 0.39, 0.196);
      EXPECT_NEAR(Length(v), 20.02, 1e-12);
      ++land;
    }
    if (HasFailure()) break;
  }
  EXPECT_GT(land, 0);
  EXPECT_GT(sea, 0);
}

TEST_F(GlobeDrawTest, StartsAtNorthPoleSampleOfColumnZero) {
  UseHandMadeRelief();
  globe->m_dRadius[0][0] = 21.0;
  const Vertex first = Draw().at(0);
  ExpectColour(first, 0.455 * 0.5, 0.39 * 0.5 + (1 - 0.5), 0.196 * 0.5);
  EXPECT_EQ(first.position[0], 0.0);
  EXPECT_EQ(first.position[1], 21.0);
  EXPECT_EQ(first.position[2], 0.0);
}

// A at j = 250 is placed at the south pole (theta = pi) but reads the
// north-pole sample (i, 0), not the southernmost sample (i, 249).
TEST_F(GlobeDrawTest, SouthPoleVertexTakesNorthPoleSample) {
  UseHandMadeRelief();
  for (int i : {0, 137, 499}) {
    globe->m_dRadius[i][0] = 22.0;
    globe->m_dRadius[i][249] = 19.0;
  }
  const auto& vertices = Draw();
  for (int i : {0, 137, 499}) {
    SCOPED_TRACE(i);
    const Vertex& pole = vertices.at(AIndex(i, 250));
    ExpectColour(pole, 0.455, 0.39, 0.196);
    EXPECT_TRUE(SameBits(pole, Expected(22.0, 250, i)));
    EXPECT_NEAR(pole.position[1], -22.0, 1e-12);
  }
}

// The last pass reads column 0 for its B vertices and places them at
// phi = 2pi, where the sine is a rounding residue rather than 0.
TEST_F(GlobeDrawTest, LastPassClosesSeamWithColumnZeroAtTwoPi) {
  UseHandMadeRelief();
  for (int j = 0; j < CGlobe::kRows; ++j) {
    globe->m_dRadius[0][j] = 20.5 + j * 0.005;
    globe->m_dRadius[499][j] = 19.0;
  }
  const auto& vertices = Draw();
  for (int j = 1; j <= CGlobe::kRows; ++j) {
    SCOPED_TRACE(j);
    const Vertex& seam = vertices.at(BIndex(499, j));
    ASSERT_TRUE(SameBits(seam, Expected(globe->m_dRadius[0][j - 1], j - 1, 500)));
    if (j > 1) {
      ASSERT_NE(seam.position[2], 0.0);
    }
    // The first pass's A vertices place the same samples at phi = 0.
    const Vertex& start = vertices.at(j == 1 ? 0 : AIndex(0, j - 1));
    if (j > 1) {
      ASSERT_EQ(start.position[2], 0.0);
    }
    ASSERT_NEAR(seam.position[0], start.position[0], 1e-12);
  }
}

// Which samples are sea and how land is shaded, by radius with the sea at
// 20.0 and the highest point at 22.0.
struct ColourCase {
  double radius;
  bool sea;
  double t;  // for land
};

TEST_F(GlobeDrawTest, SeaAndLandColours) {
  UseHandMadeRelief();
  const ColourCase cases[] = {
      {19.5, true, 0},     {20.0, true, 0},     // at sea level is still sea
      {22.0, false, 1},    {21.0, false, 0.5},  // peak and halfway
      {20.5, false, 0.25}, {20.000001, false, (20.000001 - 20.0) / 2.0},
  };
  // Each case at its own sample (i, 100), drawn as A at (i, 100).
  for (size_t c = 0; c < std::size(cases); ++c) globe->m_dRadius[10 + c][100] = cases[c].radius;
  const auto& vertices = Draw();
  for (size_t c = 0; c < std::size(cases); ++c) {
    const ColourCase& expected = cases[c];
    SCOPED_TRACE(expected.radius);
    const int i = 10 + static_cast<int>(c);
    const Vertex& v = vertices.at(AIndex(i, 100));
    if (expected.sea) {
      ExpectColour(v, 0.0, 0.0, 0.9);
      EXPECT_TRUE(SameBits(v, Expected(20.0, 100, i)));  // on the sea-level sphere
    } else {
      const double t = expected.t;
      ExpectColour(v, 0.455 * t, 0.39 * t + (1 - t), 0.196 * t);
      EXPECT_NEAR(Length(v), expected.radius, 1e-12);
    }
  }
}

}  // namespace
