/*
 * Checks how CGlobe builds its relief: the starting sphere, Fill, and the planes ApplyFaults adds,
 * each of which moves every sample one step up or down. Expected results come either from simple
 * arithmetic or from the literal namespace, which works out each sample directly. Both sides draw
 * from the one global crt generator, so a comparison seeds it, runs one side, seeds it again with
 * the same value and runs the other. Interleaving the two would give them different planes.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstring>
#include <ctime>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "globe/Globe.h"
#include "literal_globe.h"
#include "platform/crt.h"

namespace {

constexpr int kSamples = CGlobe::kColumns * CGlobe::kRows;

// Compares bytes, so a difference in the last bit fails. The pointer type carries only the 250
// rows; b must have as many columns as a.
bool SameRadii(const CGlobe& a, const double (*b)[250]) {
  return std::memcmp(a.m_dRadius, b, sizeof(a.m_dRadius)) == 0;
}

// The first seed after which crt::rand() yields a normal that satisfies `wanted`.
unsigned int SeedFor(const std::function<bool(const literal::Normal&)>& wanted) {
  // Tries seeds in turn and tests only the first normal of each. The generator is left advanced
  // past that normal, so the caller must seed it again with the result.
  for (unsigned int seed = 1; seed < (1u << 28); ++seed) {
    crt::srand(seed);
    if (wanted(literal::NextNormal())) return seed;
  }
  // Marks the test as failed without stopping it; the caller goes on with seed 0.
  ADD_FAILURE() << "no seed gives the wanted normal";
  return 0;
}

class GlobeModelTest : public ::testing::Test {
 protected:
  // A new globe for each test. The radii alone take about 1 MB, 500 columns of 250 doubles, which
  // is a lot for a stack.
  std::unique_ptr<CGlobe> globe = std::make_unique<CGlobe>();
};

TEST_F(GlobeModelTest, StartsAsSeaLevelSphere) {
  EXPECT_EQ(globe->m_dSeaLevel, 20.0);
  for (const auto& column : globe->m_dRadius) {
    for (double radius : column) ASSERT_EQ(radius, 20.0);
  }
}

TEST_F(GlobeModelTest, ConstructionSeedsGeneratorWithCurrentTime) {
  // The clock may tick while the globe is constructed, so the time is taken on both sides and a
  // first draw that matches either seed passes.
  const std::time_t before = std::time(nullptr);
  CGlobe seeded;
  const std::time_t after = std::time(nullptr);
  const int drawn = crt::rand();

  crt::srand(static_cast<unsigned int>(before));
  const int fromBefore = crt::rand();
  crt::srand(static_cast<unsigned int>(after));
  const int fromAfter = crt::rand();
  EXPECT_TRUE(drawn == fromBefore || drawn == fromAfter);
}

TEST_F(GlobeModelTest, FillSetsSeaLevelAndEverySampleButNotHighest) {
  // Roughens the relief first, so that Fill has samples to level.
  globe->ApplyFaults(5);
  // A value no pass would produce, so finding it afterwards shows that Fill left it alone.
  globe->m_dHighest = 123.0;
  globe->Fill(7.5);
  EXPECT_EQ(globe->m_dSeaLevel, 7.5);
  EXPECT_EQ(globe->m_dHighest, 123.0);
  for (const auto& column : globe->m_dRadius) {
    for (double radius : column) ASSERT_EQ(radius, 7.5);
  }
}

// The step is 0.1 % of the sea level: 20.02 / 19.98 for the program's 20.0.
TEST_F(GlobeModelTest, FirstPassMovesEverySampleOneStepUpOrDown) {
  for (double seaLevel : {20.0, 10.0, 0.5}) {
    SCOPED_TRACE(seaLevel);
    globe->Fill(seaLevel);
    crt::srand(2024);
    globe->ApplyFaults(1);
    // For a sea level of 10.0 these are about 10.01 and 9.99. The counts below use exact equality,
    // so the sums must round just as the globe's own do.
    const double raised = seaLevel + seaLevel * 0.001;
    const double lowered = seaLevel - seaLevel * 0.001;
    int raisedCount = 0;
    int loweredCount = 0;
    for (const auto& column : globe->m_dRadius) {
      for (double radius : column) {
        raisedCount += radius == raised;
        loweredCount += radius == lowered;
      }
    }
    // Every sample took exactly one step; the next two checks require the plane to have land on
    // one side and sea on the other.
    EXPECT_EQ(raisedCount + loweredCount, kSamples);
    EXPECT_GT(raisedCount, 0);
    EXPECT_GT(loweredCount, 0);
    EXPECT_EQ(globe->m_dHighest, raised);
  }

  // The program's globe as its frame builds it: 20.02 or 19.98 everywhere.
  auto fresh = std::make_unique<CGlobe>();
  fresh->ApplyFaults(1);
  for (const auto& column : fresh->m_dRadius) {
    for (double radius : column) {
      ASSERT_TRUE(std::fabs(radius - 20.02) < 1e-12 || std::fabs(radius - 19.98) < 1e-12) << radius;
    }
  }
  EXPECT_NEAR(fresh->m_dHighest, 20.02, 1e-12);
}

TEST_F(GlobeModelTest, NonPositiveCountChangesNothingButResetsHighest) {
  // INT_MIN is included because negating it or counting down from it would overflow.
  for (int count : {0, -1, INT_MIN}) {
    SCOPED_TRACE(count);
    crt::srand(99);
    globe->ApplyFaults(20);
    const auto before = std::make_unique<CGlobe>(*globe);
    globe->m_dHighest = 123.0;

    crt::srand(7);
    globe->ApplyFaults(count);
    // Back to sea level even though the relief of 20 planes is still in place: the value describes
    // the planes of the last call, not the samples.
    EXPECT_EQ(globe->m_dHighest, globe->m_dSeaLevel);
    EXPECT_TRUE(SameRadii(*globe, before->m_dRadius));
    // If the call drew nothing, this is still the first number after seed 7, which the next lines
    // draw afresh to compare.
    const int next = crt::rand();
    crt::srand(7);
    EXPECT_EQ(next, crt::rand()) << "no normal may be drawn";
  }
}

// Row 0 is the same point, the pole, in every column, so a plane must move all of its samples
// alike.
TEST_F(GlobeModelTest, NorthPoleRowStaysEqual) {
  crt::srand(31337);
  for (int pass = 0; pass < 300; ++pass) {
    globe->ApplyFaults(1);
    for (int i = 1; i < CGlobe::kColumns; ++i) {
      ASSERT_EQ(globe->m_dRadius[i][0], globe->m_dRadius[0][0]) << "pass " << pass << ", column " << i;
    }
  }
}

// m_dHighest is the radius written at a lone peak, wherever the peak stands.
TEST_F(GlobeModelTest, HighestIsHighestRadiusWritten) {
  // The first and last columns and rows, their neighbours and some inner samples, where a search
  // in blocks or with wrong bounds could miss the peak.
  const int peaks[][2] = {{0, 0}, {0, 1}, {123, 77}, {250, 124}, {499, 248}, {499, 249}, {256, 3}};
  for (const auto& peak : peaks) {
    const int i = peak[0];
    const int j = peak[1];
    SCOPED_TRACE(testing::Message() << "peak at (" << i << ", " << j << ")");
    globe->Fill(20.0);
    // So far above the rest that one plane cannot change which sample is highest: the peak ends at
    // about 25.02 or 24.98, the others at 20.02 at most.
    globe->m_dRadius[i][j] = 25.0;
    globe->ApplyFaults(1);
    const double step = 20.0 * 0.001;
    EXPECT_TRUE(globe->m_dRadius[i][j] == 25.0 + step || globe->m_dRadius[i][j] == 25.0 - step)
        << globe->m_dRadius[i][j];
    EXPECT_EQ(globe->m_dHighest, globe->m_dRadius[i][j]);
  }
}

// ApplyFaults(3) is three planes in a row; m_dHighest covers all three.
TEST_F(GlobeModelTest, CountAppliesThatManyPlanes) {
  auto stepwise = std::make_unique<CGlobe>();
  crt::srand(555);
  // Each call to ApplyFaults starts m_dHighest again from sea level, so the maximum over the three
  // calls is kept here. It can exceed the final relief: a sample raised to 20.04 by the second
  // plane and lowered by the third still counts.
  double highest = stepwise->m_dSeaLevel;
  for (int pass = 0; pass < 3; ++pass) {
    stepwise->ApplyFaults(1);
    highest = std::fmax(highest, stepwise->m_dHighest);
  }

  crt::srand(555);
  globe->ApplyFaults(3);
  EXPECT_TRUE(SameRadii(*globe, stepwise->m_dRadius));
  EXPECT_EQ(globe->m_dHighest, highest);
}

// Radii and m_dHighest equal, bit for bit, evaluating the plane's side with sin
// and cos for every sample, including planes that pass close to the poles or
// the equator, where the side changes in many columns at rows far apart.
struct PlaneCase {
  std::string name;
  // Constrains only the first normal; the later passes take whatever the seed yields next.
  std::function<bool(const literal::Normal&)> wanted;  // for the first plane
  int passes;
};

void PrintTo(const PlaneCase& plane, std::ostream* os) {
  *os << plane.name;
}

class GlobeFaultTest : public ::testing::TestWithParam<PlaneCase> {};

TEST_P(GlobeFaultTest, MatchesPerSampleSinCos) {
  const PlaneCase& plane = GetParam();
  auto globe = std::make_unique<CGlobe>();
  auto expected = std::make_unique<CGlobe>();
  const unsigned int seed = SeedFor(plane.wanted);

  crt::srand(seed);
  std::vector<double> highest;
  // One plane per call, so that the highest radius of each pass can be compared, not just the
  // last.
  for (int pass = 0; pass < plane.passes; ++pass) {
    globe->ApplyFaults(1);
    highest.push_back(globe->m_dHighest);
  }
  crt::srand(seed);
  std::vector<double> expectedHighest;
  for (int pass = 0; pass < plane.passes; ++pass) {
    // Starts at sea level as ApplyFaults does; the call below raises it through the reference.
    double passHighest = expected->m_dSeaLevel;
    literal::ApplyFault(expected->m_dRadius, expected->m_dSeaLevel, literal::NextNormal(), passHighest);
    expectedHighest.push_back(passHighest);
  }
  EXPECT_TRUE(SameRadii(*globe, expected->m_dRadius));
  EXPECT_EQ(highest, expectedHighest);
}

// Accepts the first normal tried, so the search ends at seed 1.
const auto kAnyPlane = [](const literal::Normal&) { return true; };
// A component is a draw from 0 to 32767 divided by 32767, less 0.5. As 32767 is odd it is never 0:
// the draws 16383 and 16384 give -0.5/32767 and +0.5/32767, and the next ones 1.5/32767 in size,
// so this bound admits just those two.
const auto kSmallest = 0.6 / 32767;  // |component| of 16383 or 16384 mapped

// SouthUp and NorthUp need the extreme draws 0 and 32767 for y. NorthUp repeats the mapping's own
// arithmetic because it compares for exact equality, where a plain 0.5 might round differently.
INSTANTIATE_TEST_SUITE_P(
    Planes, GlobeFaultTest,
    ::testing::Values(
        PlaneCase{"ManyPlanes", kAnyPlane, 200},
        PlaneCase{"ThroughThePoles", [](const literal::Normal& n) { return std::fabs(n.y) < kSmallest; }, 3},
        PlaneCase{"ThroughThePolesSmallNormal",
                  [](const literal::Normal& n) {
                    return std::fabs(n.y) < kSmallest && std::fabs(n.x) < 0.03 && std::fabs(n.z) < 0.03;
                  },
                  3},
        PlaneCase{"NearTheEquator",
                  [](const literal::Normal& n) { return std::fabs(n.x) < 1e-3 && std::fabs(n.z) < 1e-3; }, 3},
        PlaneCase{"SouthUp", [](const literal::Normal& n) { return n.y == -0.5; }, 3},
        PlaneCase{"NorthUp", [](const literal::Normal& n) { return n.y == 32767 * (1 / 32767.0) - 0.5; }, 3}),
    [](const ::testing::TestParamInfo<PlaneCase>& info) { return info.param.name; });

}  // namespace
