#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace iplug {

// What a plug-in format hands the plug-in at creation. The AAX format hands
// nothing.
struct InstanceInfo {};

// The compiled-in configuration a plug-in hands its framework base, field by
// field in this order.
struct Config {
  int nParams;
  int nPresets;
  const char* channelIOStr;
  const char* pluginName;
  const char* productName;
  const char* mfrName;
  int vendorVersion; // major << 16 | minor << 8 | patch
  int uniqueID;      // four-character product code
  int mfrID;         // four-character manufacturer code
  int latency;       // frames
  bool plugDoesMidiIn;
  bool plugDoesMidiOut;
  bool plugDoesMPE;
  bool plugDoesChunks;
  int plugType; // 0 effect, 1 instrument
  bool plugHasUI;
  int plugWidth;
  int plugHeight;
  int plugMinWidth;
  int plugMaxWidth;
  int plugMinHeight;
  int plugMaxHeight;
  bool plugHostResize;
  const char* bundleID;

  Config(int nParams, int nPresets, const char* channelIOStr, const char* pluginName,
         const char* productName, const char* mfrName, int vendorVersion, int uniqueID, int mfrID,
         int latency, bool plugDoesMidiIn, bool plugDoesMidiOut, bool plugDoesMPE,
         bool plugDoesChunks, int plugType, bool plugHasUI, int plugWidth, int plugHeight,
         int plugMinWidth, int plugMaxWidth, int plugMinHeight, int plugMaxHeight,
         bool plugHostResize, const char* bundleID)
      : nParams(nParams), nPresets(nPresets), channelIOStr(channelIOStr), pluginName(pluginName),
        productName(productName), mfrName(mfrName), vendorVersion(vendorVersion),
        uniqueID(uniqueID), mfrID(mfrID), latency(latency), plugDoesMidiIn(plugDoesMidiIn),
        plugDoesMidiOut(plugDoesMidiOut), plugDoesMPE(plugDoesMPE), plugDoesChunks(plugDoesChunks),
        plugType(plugType), plugHasUI(plugHasUI), plugWidth(plugWidth), plugHeight(plugHeight),
        plugMinWidth(plugMinWidth), plugMaxWidth(plugMaxWidth), plugMinHeight(plugMinHeight),
        plugMaxHeight(plugMaxHeight), plugHostResize(plugHostResize), bundleID(bundleID) {}
};

enum ERoute { kInput = 0, kOutput = 1 };

// One channel configuration of a channel I/O string: its input buses and its
// output buses in string order, each as a channel count.
struct IOConfig {
  std::vector<int> inputBuses;
  std::vector<int> outputBuses;

  const std::vector<int>& Buses(ERoute direction) const {
    return direction == kInput ? inputBuses : outputBuses;
  }
  int NBuses(ERoute direction) const { return static_cast<int>(Buses(direction).size()); }
  // Channel count of bus `busIdx`; 0 when there is no such bus.
  int NChansOnBusSAFE(ERoute direction, int busIdx) const {
    const std::vector<int>& buses = Buses(direction);
    if (busIdx < 0 || busIdx >= static_cast<int>(buses.size())) return 0;
    return buses[static_cast<size_t>(busIdx)];
  }
  int GetTotalNChannels(ERoute direction) const {
    int total = 0;
    for (int channels : Buses(direction))
      total += channels;
    return total;
  }
};

} // namespace iplug
