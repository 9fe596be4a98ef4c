#pragma once

#include <memory>

#include "plugin/MURV.h"

// A fresh instance made the way the host makes one.
inline std::unique_ptr<MURV> MakeMURV() {
  return std::unique_ptr<MURV>(static_cast<MURV*>(iplug::MakePlug(iplug::InstanceInfo{})));
}

// The Overview's dB-to-gain factor.
constexpr double kDBFactor = 0.1151292546497;
