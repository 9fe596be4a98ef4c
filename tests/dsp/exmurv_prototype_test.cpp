// An independent derivation: Process must be the bilinear transform (K = 2F, no
// prewarping) of the s-domain prototype, whose coefficients are polynomials in
// the smoothed controls. The reference below forms the prototype and its
// transform in long double, per sample, from its own copy of the smoother.

#include <algorithm>
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "tests/dsp/exmurv_test_support.h"

namespace {

using murv::test::MakeFilter;
using murv::test::Noise;

using Real = long double;

struct Prototype {
  Real b2, b1, a2, a1, a0; // H(s) = (b2 s^2 + b1 s) / (a2 s^2 + a1 s + a0)
};

// Each constant is the float of its decimal, widened exactly.
Prototype PrototypeAt(Real p, Real q) {
  Prototype h;
  h.b2 = ((Real{5.1266653e-23f} * p - Real{1.5904101e-09f}) * p - Real{3.1808203e-10f} * q) / 4;
  h.b1 = -Real{1.0602733e-06f} / 2;
  h.a2 = ((Real{1.1827552e-09f} - Real{1.1702376e-09f} * p) * p + Real{2.3655103e-10f} * q) / 4;
  h.a1 = ((Real{6.612877e-08f} - Real{6.506086e-08f} * p) * p + Real{1.3225755e-08f} * q +
          Real{7.885035e-07f}) /
         2;
  h.a0 = Real{4.408585e-05f};
  return h;
}

class ReferenceFilter {
public:
  explicit ReferenceFilter(Real rate) : mK(2 * rate) {}

  // Returns the result; `w` receives the Direct Form II state of this sample.
  Real Process(Real input, Real amount, Real area, Real& w) {
    mP = mP * Real{0.993f} + amount * Real{0.007f};
    mQ = mQ * Real{0.993f} + (1 - area) * Real{0.007f};
    const Prototype h = PrototypeAt(mP, mQ);
    const Real k2 = mK * mK;
    // s = K (1 - z^-1) / (1 + z^-1), multiplied through by (1 + z^-1)^2
    const Real a0 = h.a2 * k2 + h.a1 * mK + h.a0;
    const Real a1 = 2 * h.a0 - 2 * h.a2 * k2;
    const Real a2 = h.a2 * k2 - h.a1 * mK + h.a0;
    const Real b0 = h.b2 * k2 + h.b1 * mK;
    const Real b1 = -2 * h.b2 * k2;
    const Real b2 = h.b2 * k2 - h.b1 * mK;
    w = input - (a1 * mW1 + a2 * mW2) / a0;
    const Real y = (b0 * w + b1 * mW1 + b2 * mW2) / a0;
    mW2 = mW1;
    mW1 = w;
    const Real o = -y;
    return o - (Real{0.001} * std::tanh(o * o * o) - Real{0.001} * std::tanh(o * o * o * o));
  }

private:
  Real mK;
  Real mP = 0, mQ = 0, mW1 = 0, mW2 = 0;
};

// The bilinear coefficients a0 and a2 and the numerator's b0 of the prototype
// at (p, q), formed in long double.
struct Bilinear {
  Real a0, a2, b0;
};

Bilinear BilinearAt(Real rate, Real p, Real q) {
  const Prototype h = PrototypeAt(p, q);
  const Real k = 2 * rate;
  return {h.a2 * k * k + h.a1 * k + h.a0, h.a2 * k * k - h.a1 * k + h.a0, h.b2 * k * k + h.b1 * k};
}

TEST(EXMURVPrototype, RateTermsAreThePrototypesCoefficientsWithTheRateFactoredOut) {
  // Calc's terms, found without their formulas: (a0 - A0) / F and (a2 - A0) / F
  // are quadratic in p and linear in q, and their coefficients (less the
  // constant of A1) are what the terms hold; b0 at p = q = 0 is -mNumLin.
  // Each term is one or two roundings of double arithmetic from its exact value.
  for (double rate : {1.0, 56.0, 11025.0, 44100.0, 48000.0, 88200.0, 192000.0}) {
    SCOPED_TRACE(rate);
    const EXMURV filter = MakeFilter(rate);
    const Real f = rate;
    const auto at = [&](Real p, Real q) { return BilinearAt(f, p, q); };
    const Bilinear zero = at(0, 0), plus = at(1, 0), minus = at(-1, 0), q1 = at(0, 1);
    const struct {
      const char* name;
      double term;
      Real exact;
    } terms[] = {
        {"mA0P2", filter.mA0P2, (plus.a0 + minus.a0 - 2 * zero.a0) / 2 / f},
        {"mA0P1", filter.mA0P1, (plus.a0 - minus.a0) / 2 / f},
        {"mA0Q", filter.mA0Q, (q1.a0 - zero.a0) / f},
        {"mA2P2", filter.mA2P2, (plus.a2 + minus.a2 - 2 * zero.a2) / 2 / f},
        {"mA2P1", filter.mA2P1, (plus.a2 - minus.a2) / 2 / f},
        {"mA2Q", filter.mA2Q, (q1.a2 - zero.a2) / f},
        {"mNumLin", filter.mNumLin, -zero.b0},
        {"mRateSq", filter.mRateSq, f * f},
    };
    for (const auto& t : terms) {
      SCOPED_TRACE(t.name);
      EXPECT_LE(std::fabs(t.term - t.exact), 4e-16L * std::fabs(t.exact) + 1e-22L) << t.exact;
    }
    // What p = q = 0 leaves of a0 and a2 is kA1 F + A0 and -kA1 F + A0.
    EXPECT_NEAR(static_cast<double>((zero.a0 - Real{4.408585e-05f}) / f), 7.885035e-07f, 1e-21);
    // The rate part of mA0P1 is the same product: the two differ by the constant alone.
    EXPECT_EQ(filter.mA0P1 - filter.mA0P1Rate, double{6.612877e-08f});
    EXPECT_EQ(filter.mA0P1, filter.mA0P1Rate + double{6.612877e-08f});
  }
}

struct Controls {
  double amount;
  double area;
};

// Static controls, plus one run in which both targets jump every 700 samples.
const Controls kStatic[] = {{0.0, 1.0}, {0.0, 0.5}, {0.476, 0.5}, {0.952, 0.0}, {0.952, 1.0}};
constexpr int kMoving = -1;

Controls ControlsAt(int index, int n) {
  if (index != kMoving) return kStatic[index];
  const Controls moving[] = {{0.952, 0.0}, {0.1, 0.8}, {0.6, 1.0}, {0.0, 0.2}, {0.8, 0.4}};
  return moving[(n / 700) % 5];
}

TEST(EXMURVPrototype, ProcessIsTheBilinearTransformOfThePrototype) {
  const struct {
    double rate;
    double clamped;
  } rates[] = {{8000.0, 8000.0},   {22050.0, 22050.0},   {44100.9, 44100.0},
               {48000.0, 48000.0}, {192000.0, 192000.0}, {384000.0, 192000.0}};
  constexpr int kLength = 4096;
  for (const auto& rate : rates) {
    for (int controls = kMoving; controls < static_cast<int>(std::size(kStatic)); ++controls) {
      SCOPED_TRACE(testing::Message() << "rate " << rate.rate << " controls " << controls);
      EXMURV filter = MakeFilter(rate.rate);
      ReferenceFilter reference(rate.clamped);
      Noise noise(static_cast<uint64_t>(rate.rate) + 17 * (controls + 2));
      std::vector<double> out, state;
      std::vector<Real> expectedOut, expectedState;
      for (int n = 0; n < kLength; ++n) {
        const double input = (n == 0 ? 1.0 : 0.0) + 0.3 * noise.Next();
        const Controls c = ControlsAt(controls, n);
        out.push_back(filter.Process(input, c.amount, c.area));
        state.push_back(filter.mW1);
        Real w;
        expectedOut.push_back(reference.Process(input, c.amount, c.area, w));
        expectedState.push_back(w);
      }
      // Compared on the scale of each signal, since both cross zero; the double
      // arithmetic stays within about 1e-13 of it.
      auto scale = [](const std::vector<Real>& v) {
        Real m = 0;
        for (Real x : v)
          m = std::max(m, std::fabs(x));
        return m;
      };
      const Real outScale = scale(expectedOut);
      const Real stateScale = scale(expectedState);
      ASSERT_GT(outScale, 0.1L);
      for (int n = 0; n < kLength; ++n) {
        ASSERT_LE(std::fabs(out[n] - expectedOut[n]), 1e-11L * outScale) << "sample " << n;
        ASSERT_LE(std::fabs(state[n] - expectedState[n]), 1e-11L * stateScale) << "sample " << n;
      }
    }
  }
}

} // namespace
