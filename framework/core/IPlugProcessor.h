#pragma once

#include <vector>

#include "IPlugStructs.h"

namespace iplug {

// The audio side of a plug-in: sample rate, block size, the channel
// configurations and the 64-bit sample buffers that the format layer fills
// from the host's buffers and empties into them.
class IPlugProcessor {
public:
  // Room for this many frames per channel is allocated at construction, so
  // that host buffers up to this length never make the render path allocate.
  static constexpr int kPreallocatedFrames = 8192;
  static constexpr double kDefaultSampleRate = 48000.0;
  static constexpr int kDefaultBlockSize = 512;

  explicit IPlugProcessor(const Config& config);
  virtual ~IPlugProcessor();

  IPlugProcessor(const IPlugProcessor&) = delete;
  IPlugProcessor& operator=(const IPlugProcessor&) = delete;

  // The plug-in's processing: frames 0 ... nFrames - 1 of every input channel
  // into every output channel. The arrays hold NInChannels() and
  // NOutChannels() pointers. By default input channel i is copied to output
  // channel i and outputs without an input are silenced.
  virtual void ProcessBlock(double** inputs, double** outputs, int nFrames);
  // Called when the sample rate or the block size changed.
  virtual void OnReset() {}

  // Parses a channel I/O string into its configurations. Configurations are
  // separated by blanks; each is "<inputs>-<outputs>", and each side lists
  // the channel counts of its buses separated by '.': "1-1 2-2" is mono and
  // stereo with one bus each way, "2.2-2" a stereo input bus, a second
  // (side-chain) stereo input bus and a stereo output bus. The four totals are
  // the largest channel and bus counts of any one configuration. Returns the
  // number of configurations; 0, with `configs` empty and the totals 0, when
  // the string is empty or malformed.
  static int ParseChannelIOStr(const char* str, std::vector<IOConfig>& configs, int& totalNInChans,
                               int& totalNOutChans, int& totalNInBuses, int& totalNOutBuses);

  double GetSampleRate() const { return mSampleRate; }
  void SetSampleRate(double sampleRate) { mSampleRate = sampleRate; }

  int GetBlockSize() const { return mBlockSize; }
  // Sets the block size and clears the sample buffers. Memory is allocated
  // only when the new size exceeds every size seen before (and
  // kPreallocatedFrames). Sizes below 1 are ignored.
  void SetBlockSize(int blockSize);

  int GetLatency() const { return mLatency; }

  int NIOConfigs() const { return static_cast<int>(mIOConfigs.size()); }
  const IOConfig* GetIOConfig(int idx) const;
  // Channel counts of the channel arrays: those of the largest configuration.
  int NInChannels() const { return static_cast<int>(mInputs.size()); }
  int NOutChannels() const { return static_cast<int>(mOutputs.size()); }
  int MaxNBuses(ERoute direction) const {
    return direction == kInput ? mMaxNInBuses : mMaxNOutBuses;
  }

  // The framework's own 64-bit buffers, one per channel, GetBlockSize()
  // frames long, for the format layer to widen host input into and narrow
  // output out of. nullptr for a channel that does not exist.
  double* GetInputBuffer(int channel);
  double* GetOutputBuffer(int channel);
  // A buffer of zeros, GetBlockSize() frames long, that nothing writes.
  const double* GetZeroBuffer() const { return mZeroBuffer.data(); }
  // An unconnected input channel reads the zero buffer; a connected one its
  // own buffer. All inputs start connected.
  void SetInputConnected(int channel, bool connected);
  bool IsInputConnected(int channel) const;

  // Runs ProcessBlock on the framework's buffers. A count above the block
  // size is cut to the block size. Allocates nothing.
  void ProcessBuffers(int nFrames);
  // Copies input channel i to output channel i (outputs without an input are
  // silenced), for the host's bypass. Allocates nothing.
  void PassThroughBuffers(int nFrames);

private:
  void PointChannels();
  static void CopyChannels(double* const* inputs, double* const* outputs, int nInChannels,
                           int nOutChannels, int nFrames);

  double mSampleRate = kDefaultSampleRate;
  int mBlockSize = kDefaultBlockSize;
  int mCapacity = 0;
  int mLatency = 0;
  std::vector<IOConfig> mIOConfigs;
  int mMaxNInBuses = 0;
  int mMaxNOutBuses = 0;
  std::vector<std::vector<double>> mInputs;
  std::vector<std::vector<double>> mOutputs;
  std::vector<double> mZeroBuffer;
  std::vector<bool> mInputConnected;
  std::vector<double*> mInputPtrs;
  std::vector<double*> mOutputPtrs;
};

} // namespace iplug
