#pragma once

#include <string>
#include <vector>

#include "IPlugAAX.h"
#include "plugin/config.h"

namespace statetest {

// A plug-in on the framework's AAX layer with MURV's configuration and five
// parameters of the same ranges, steps and shapes, which writes every change
// hook and every value sent to the editor into a log (MURV itself is final).
class ObservedPlug : public iplug::IPlugAAX {
public:
  ObservedPlug()
      : iplug::IPlugAAX(iplug::InstanceInfo{},
                        iplug::Config(murvconfig::kNumParams, murvconfig::kNumPresets,
                                      murvconfig::kChannelIO, murvconfig::kPluginName,
                                      murvconfig::kProductName, murvconfig::kMfrName,
                                      murvconfig::kVersion, static_cast<int>(murvconfig::kUniqueID),
                                      static_cast<int>(murvconfig::kMfrID), 0, false, false, false,
                                      false, 0, true, 240, 657, 120, 480, 328, 1314, false, "")) {
    GetParam(0)->InitDouble("Amount", 0, 0, 10, 0.1);
    GetParam(1)->InitDouble("Area", 50, 0, 100, 50, "%");
    GetParam(2)->InitDouble("Mix", 100, 0, 100, 50, "%");
    GetParam(3)->InitDouble("Volume", 0, -18, 18, 0.1, "dB");
    GetParam(4)->InitInt("Bypass", 1, 0, 1);
  }

  void OnParamChange(int paramIdx, iplug::EParamSource source, int sampleOffset) override {
    log->push_back("change " + std::to_string(paramIdx) + " source " + std::to_string(source) +
                   " offset " + std::to_string(sampleOffset));
    iplug::IPlugAAX::OnParamChange(paramIdx, source, sampleOffset);
  }
  void OnParamChangeUI(int paramIdx, iplug::EParamSource source) override {
    log->push_back("ui " + std::to_string(paramIdx) + " source " + std::to_string(source));
  }
  void SendParameterValueFromDelegate(int paramIdx, double value, bool normalized) override {
    log->push_back("editor " + std::to_string(paramIdx) + " " + std::to_string(value) +
                   (normalized ? " normalised" : " real"));
    iplug::IPlugAAX::SendParameterValueFromDelegate(paramIdx, value, normalized);
  }

  std::vector<std::string>* log = &ownLog;

private:
  std::vector<std::string> ownLog;
};

} // namespace statetest
