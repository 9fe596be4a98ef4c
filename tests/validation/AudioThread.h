#pragma once

#include <atomic>
#include <thread>

#include "tests/validation/ValidationSupport.h"

namespace murvvalid {

// The host's audio thread: renders noise through an instance in calls of 32
// frames until stopped (or for `calls` calls), noting whether every output
// sample was finite.
class AudioThread {
public:
  AudioThread(murvhost::Instance& instance, int channels, long calls = -1);
  ~AudioThread() { Stop(); }
  AudioThread(const AudioThread&) = delete;
  AudioThread& operator=(const AudioThread&) = delete;

  // Returns once the first call has been made.
  void WaitUntilRunning();
  void Stop();
  long Rendered() const { return mRendered.load(); }
  bool Finite() const { return mFinite.load(); }

private:
  void Run();

  murvhost::Instance& mInstance;
  Audio mAudio;
  long mCalls;
  std::atomic<bool> mStop{false};
  std::atomic<long> mRendered{0};
  std::atomic<bool> mFinite{true};
  std::thread mThread;
};

} // namespace murvvalid
