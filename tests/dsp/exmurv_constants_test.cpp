// The model constants: each is the single-precision number of its decimal, and
// the "twice" constants are exact doubles of their halves.

#include <cstdlib>

#include <gtest/gtest.h>

#include "dsp/EXMURVConstants.h"

namespace {

using namespace murv::exmurv;

struct ConstantCase {
  const char* name;
  double value;
  const char* decimal; // the shortest decimal of the single-precision number
  double widened;      // that number printed as a 64-bit value
};

// clang-format off
const ConstantCase kConstants[] = {
  {"kPole",       kPole,       "0.993",         0.9929999709129333},
  {"kStep",       kStep,       "0.007",         0.007000000216066837},
  {"kA2P2",       kA2P2,       "1.1702376e-09", 1.1702375735112014e-09},
  {"kA1P2",       kA1P2,       "6.506086e-08",  6.506085981072829e-08},
  {"kA2P1",       kA2P1,       "1.1827552e-09", 1.1827552270915476e-09},
  {"kA1P1",       kA1P1,       "6.612877e-08",  6.612877001543893e-08},
  {"kA2Q",        kA2Q,        "2.3655103e-10", 2.3655102876496414e-10},
  {"kA1Q",        kA1Q,        "1.3225755e-08", 1.3225754713630522e-08},
  {"kB1",         kB1,         "1.0602733e-06", 1.0602733482301119e-06},
  {"kA1",         kA1,         "7.885035e-07",  7.885034847276984e-07},
  {"kA0",         kA0,         "4.408585e-05",  0.00004408584936754778},
  {"kA0Twice",    kA0Twice,    "8.81717e-05",   0.00008817169873509556},
  {"kA2P2Twice",  kA2P2Twice,  "2.3404751e-09", 2.3404751470224028e-09},
  {"kA2P1Twice",  kA2P1Twice,  "2.3655105e-09", 2.365510454183095e-09},
  {"kA2QTwice",   kA2QTwice,   "4.7310206e-10", 4.731020575299283e-10},
  {"kB2P2",       kB2P2,       "5.1266653e-23", 5.126665343612778e-23},
  {"kB2P1",       kB2P1,       "1.5904101e-09", 1.590410136920184e-09},
  {"kB2Q",        kB2Q,        "3.1808203e-10", 3.180820329351519e-10},
  {"kB2P2Twice",  kB2P2Twice,  "1.0253331e-22", 1.0253330687225556e-22},
  {"kB2P1Twice",  kB2P1Twice,  "3.1808203e-09", 3.180820273840368e-09},
  {"kB2QTwice",   kB2QTwice,   "6.3616407e-10", 6.361640658703038e-10},
};
// clang-format on

TEST(EXMURVConstants, EachIsTheSinglePrecisionNumberOfItsDecimal) {
  for (const auto& c : kConstants) {
    SCOPED_TRACE(c.name);
    const double single = static_cast<double>(std::strtof(c.decimal, nullptr));
    EXPECT_EQ(c.value, single);
    EXPECT_EQ(c.value, c.widened);
    // Not the double nearest to the decimal: that would be a different model.
    EXPECT_NE(c.value, std::strtod(c.decimal, nullptr));
  }
}

TEST(EXMURVConstants, TwicePairsAreExactDoubles) {
  struct Pair {
    const char* name;
    double twice;
    double half;
  };
  const Pair pairs[] = {
      {"kA0Twice", kA0Twice, kA0},       {"kA2P2Twice", kA2P2Twice, kA2P2},
      {"kA2P1Twice", kA2P1Twice, kA2P1}, {"kA2QTwice", kA2QTwice, kA2Q},
      {"kB2P2Twice", kB2P2Twice, kB2P2}, {"kB2P1Twice", kB2P1Twice, kB2P1},
      {"kB2QTwice", kB2QTwice, kB2Q},
  };
  for (const auto& p : pairs) {
    SCOPED_TRACE(p.name);
    EXPECT_EQ(p.twice, 2.0 * p.half);
  }
}

TEST(EXMURVConstants, ShapeWeightIsTheDoubleNearestToOneThousandth) {
  EXPECT_EQ(kShapeWeight, 0.001);
  EXPECT_NE(kShapeWeight, static_cast<double>(0.001f));
}

TEST(EXMURVConstants, SmootherWeightsFallShortOfOne) {
  // 1 - 2.9e-08: the reason a settled smoother stays 4.1e-06 below its target.
  EXPECT_NEAR(1.0 - (kPole + kStep), 2.9e-08, 0.05e-08);
}

} // namespace
