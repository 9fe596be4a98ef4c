#pragma once

// Two 64-bit values that go through every operation together, one per
// channel. Each operation is the plain IEEE-754 operation on each lane, so a
// lane gets exactly the bits that the same scalar operation gives; on x86-64
// both lanes share one SSE2 instruction.

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>

struct TwoLanes {
  __m128d v;

  TwoLanes() = default;
  explicit TwoLanes(__m128d lanes) : v(lanes) {}
  TwoLanes(double first, double second) : v(_mm_set_pd(second, first)) {}
  static TwoLanes Both(double value) { return TwoLanes(_mm_set1_pd(value)); }

  double First() const { return _mm_cvtsd_f64(v); }
  double Second() const { return _mm_cvtsd_f64(_mm_unpackhi_pd(v, v)); }

  friend TwoLanes operator+(TwoLanes a, TwoLanes b) { return TwoLanes(_mm_add_pd(a.v, b.v)); }
  friend TwoLanes operator-(TwoLanes a, TwoLanes b) { return TwoLanes(_mm_sub_pd(a.v, b.v)); }
  friend TwoLanes operator*(TwoLanes a, TwoLanes b) { return TwoLanes(_mm_mul_pd(a.v, b.v)); }
  friend TwoLanes operator/(TwoLanes a, TwoLanes b) { return TwoLanes(_mm_div_pd(a.v, b.v)); }

  // Clears both values of a lane unless both lie strictly within +-limit
  // (not a number never does).
  friend void ClearUnlessWithin(TwoLanes& a, TwoLanes& b, double limit) {
    const __m128d sign = _mm_set1_pd(-0.0);
    const __m128d bound = _mm_set1_pd(limit);
    const __m128d keep = _mm_and_pd(_mm_cmplt_pd(_mm_andnot_pd(sign, a.v), bound),
                                    _mm_cmplt_pd(_mm_andnot_pd(sign, b.v), bound));
    a.v = _mm_and_pd(a.v, keep);
    b.v = _mm_and_pd(b.v, keep);
  }
};

#else
#include <cmath>

struct TwoLanes {
  double first, second;

  TwoLanes() = default;
  TwoLanes(double a, double b) : first(a), second(b) {}
  static TwoLanes Both(double value) { return TwoLanes(value, value); }

  double First() const { return first; }
  double Second() const { return second; }

  friend TwoLanes operator+(TwoLanes a, TwoLanes b) {
    return {a.first + b.first, a.second + b.second};
  }
  friend TwoLanes operator-(TwoLanes a, TwoLanes b) {
    return {a.first - b.first, a.second - b.second};
  }
  friend TwoLanes operator*(TwoLanes a, TwoLanes b) {
    return {a.first * b.first, a.second * b.second};
  }
  friend TwoLanes operator/(TwoLanes a, TwoLanes b) {
    return {a.first / b.first, a.second / b.second};
  }

  // Clears both values of a lane unless both lie strictly within +-limit
  // (not a number never does).
  friend void ClearUnlessWithin(TwoLanes& a, TwoLanes& b, double limit) {
    if (!(std::fabs(a.first) < limit && std::fabs(b.first) < limit)) a.first = b.first = 0.0;
    if (!(std::fabs(a.second) < limit && std::fabs(b.second) < limit)) a.second = b.second = 0.0;
  }
};

#endif

// A scalar on either side stands for the same value in both lanes.
inline TwoLanes operator+(TwoLanes a, double b) {
  return a + TwoLanes::Both(b);
}
inline TwoLanes operator+(double a, TwoLanes b) {
  return TwoLanes::Both(a) + b;
}
inline TwoLanes operator-(TwoLanes a, double b) {
  return a - TwoLanes::Both(b);
}
inline TwoLanes operator-(double a, TwoLanes b) {
  return TwoLanes::Both(a) - b;
}
inline TwoLanes operator*(TwoLanes a, double b) {
  return a * TwoLanes::Both(b);
}
inline TwoLanes operator*(double a, TwoLanes b) {
  return TwoLanes::Both(a) * b;
}
