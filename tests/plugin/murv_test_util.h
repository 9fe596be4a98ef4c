#pragma once

#include <memory>

#include "plugin/MURV.h"

// A fresh instance made the way the host makes one.
inline std::unique_ptr<MURV> MakeMURV() {
  return std::unique_ptr<MURV>(static_cast<MURV*>(iplug::MakePlug(iplug::InstanceInfo{})));
}

// The members of a MURV that only its audio thread touches, to look at and to
// set in tests: references to the plug-in's own fields, under their names.
struct MURVProbe {
  explicit MURVProbe(MURV& plug)
      : mAmountSmoothed(plug.mAmountSmoothed), mFilters(plug.mFilters), mDry(plug.mDry),
        mWet(plug.mWet), mMixed(plug.mMixed), mOut(plug.mOut), mAntiDenormal(plug.mAntiDenormal),
        mSmootherPole(plug.mSmootherPole), mSmootherGain(plug.mSmootherGain),
        mSmootherState(plug.mSmootherState) {}

  double& mAmountSmoothed;
  EXMURV (&mFilters)[2];
  double (&mDry)[2];
  double (&mWet)[2];
  double (&mMixed)[2];
  double (&mOut)[2];
  double& mAntiDenormal;
  double& mSmootherPole;
  double& mSmootherGain;
  double& mSmootherState;
};

inline MURVProbe Probe(MURV& plug) {
  return MURVProbe(plug);
}

// The dB-to-gain factor, written out here rather than taken from the plug-in.
constexpr double kDBFactor = 0.1151292546497;
