#pragma once

// One channel of the MURV enhancer: a second-order section whose coefficients
// follow two smoothed controls every sample, followed by a soft non-linearity.
//
// A plain value object: no constructor work, no virtual operations. The owner
// calls Reset() and Calc() before the first Process(), and Calc() again
// whenever the rate may have changed.
class EXMURV {
public:
  // Truncates the rate toward zero, clamps it to 1 ... 192000 Hz and derives
  // the coefficient terms that depend on the rate alone.
  void Calc(double sampleRate);

  // Filters one sample. `amount` is the target of the drive-amount smoother
  // (0 ... 0.952), `area` the area fraction (0 ... 1); the area smoother moves
  // toward 1 - area.
  double Process(double input, double amount, double area);

  // Clears the smoothers and the recursion; the rate terms stay.
  void Reset();

  // The fields are public so that tests can observe the state; they are in
  // the order the coefficient algebra introduces them.
  double mAmount;       // p: amount smoother state
  double mRate;         // F: clamped whole-number rate
  double mA0P2;         // p^2 term of a0 / F
  double mA0P1Rate;     // rate part of mA0P1 (second form of a0)
  double mOneMinusArea; // q: smoother state of (1 - area)
  double mA0Q;          // q term of a0 / F
  double mRateSq;       // F^2
  double mNumLin;       // first-order numerator term
  double mA0P1;         // p term of a0 / F
  double mA2Q;          // q term of a2 / F
  double mA2P2;         // p^2 term of a2 / F
  double mA2P1;         // p term of a2 / F
  double mW1;           // Direct Form II state, one sample back
  double mW2;           // two samples back
};
