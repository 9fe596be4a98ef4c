#pragma once

namespace iplug {

// Who caused a parameter change; handed to the delegate's change hooks.
enum EParamSource {
  kReset = 0,
  kHost = 1,
  kPresetRecall = 2,
  kUI = 3,
  kDelegate = 4,
  kRecompile = 5,
  kUnknown = 6,
  kNumParamSources
};

} // namespace iplug
