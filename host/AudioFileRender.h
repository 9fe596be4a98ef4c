#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "host/Instance.h"
#include "host/ParameterSettings.h"

namespace murvhost {

inline constexpr int32_t kDefaultRenderBlockFrames = 512;
inline constexpr int32_t kMaxRenderBlockFrames = 1 << 20;

// Refuses a block size outside 1 to kMaxRenderBlockFrames with one line that
// names it as `what` ("--block must be 1 to ...").
void CheckRenderBlockFrames(int64_t frames, const std::string& what);

struct FileRenderOptions {
  std::string plugin; // the deliverable to load
  // Host changes applied in order after initialisation, before rendering.
  std::vector<ParameterSetting> settings;
  int32_t blockFrames = kDefaultRenderBlockFrames; // frames per render call
  // Runs after the instance is initialised, before the settings.
  std::function<void(Instance&)> afterInitialise;
  // Runs after the last render call, before the output is kept.
  std::function<void(Instance&)> afterRender;
  // Reports progress after every render call: frames rendered so far, frames
  // in all, and the file's rate.
  std::function<void(int64_t done, int64_t total, int sampleRate)> progress;
};

struct FileRenderResult {
  int64_t frames = 0;
  int channels = 0;
  int sampleRate = 0;
};

// Renders the audio file `input` through the effect into `output`: a mono
// file through the mono component, a stereo file through the stereo one, at
// the file's rate, in render calls of options.blockFrames frames. The output
// has the input's rate and channel count, 32-bit float samples, and the
// container that its extension names (.wav, .aiff, .caf, .w64, ...).
//
// Everything that can be checked is checked before the output is created;
// an output that names the input file is refused. The output is written
// through a SafeOutputFile, so a failure leaves no output file (and an
// existing one untouched). Throws HostError with one line of text.
FileRenderResult RenderAudioFile(const std::string& input, const std::string& output,
                                 const FileRenderOptions& options);

} // namespace murvhost
