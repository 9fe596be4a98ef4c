/*
 * Renders through an instance on its own thread, reusing one 32-frame buffer of noise. The test
 * thread reads the render count and a finite-output flag, and sets a stop flag; all three are
 * atomics.
 */
#include "tests/validation/AudioThread.h"

namespace murvvalid {

AudioThread::AudioThread(murvhost::Instance& instance, int channels, long calls)
    : mInstance(instance), mAudio(channels, 32), mCalls(calls) {
  Random random("audio thread");
  mAudio.FillNoise(random);
  mThread = std::thread([this] { Run(); });
}

void AudioThread::WaitUntilRunning() {
  while (mRendered.load() == 0 && !mStop.load())
    std::this_thread::yield();
}

void AudioThread::Stop() {
  mStop.store(true);
  if (mThread.joinable()) mThread.join();
}

void AudioThread::Run() {
  // A negative mCalls means run until Stop.
  for (long i = 0; mCalls < 0 ? !mStop.load() : i < mCalls; ++i) {
    mInstance.Render(mAudio.InAt(0), mAudio.OutAt(0), 32);
    if (!OutputsFinite(mAudio, 32)) mFinite.store(false);
    mRendered.fetch_add(1);
  }
}

} // namespace murvvalid
