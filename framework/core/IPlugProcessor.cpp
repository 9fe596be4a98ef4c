/*
 * Turns the channel I/O string into configurations, sizes one 64-bit buffer per channel for the
 * largest configuration, and runs processing or bypass on those buffers. Each input pointer aims
 * either at its channel's own buffer or, when the channel is unconnected, at the shared zero
 * buffer. PointChannels rebuilds the pointer arrays after any reallocation, since reassigning a
 * vector can move its data. The block size caps every frame count, so processing never runs past
 * the buffers.
 */
#include "IPlugProcessor.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace iplug {

namespace {

// Parses "<count>[.<count>...]" from text[begin, end) into `buses`.
bool ParseBusList(const char* text, size_t begin, size_t end, std::vector<int>& buses) {
  buses.clear();
  size_t pos = begin;
  while (true) {
    // Each bus needs at least one digit, so an empty side, a leading or trailing '.', or ".."
    // fails here; for "2." the loop reads 2, skips the '.', and then finds pos at end.
    if (pos >= end || !std::isdigit(static_cast<unsigned char>(text[pos]))) return false;
    long count = 0;
    while (pos < end && std::isdigit(static_cast<unsigned char>(text[pos]))) {
      count = count * 10 + (text[pos] - '0');
      // Checked after every digit, so a long run of digits cannot overflow `count`.
      if (count > 1024) return false; // no bus has that many channels
      ++pos;
    }
    buses.push_back(static_cast<int>(count));
    if (pos == end) return true;
    if (text[pos] != '.') return false;
    ++pos;
  }
}

} // namespace

int IPlugProcessor::ParseChannelIOStr(const char* str, std::vector<IOConfig>& configs,
                                      int& totalNInChans, int& totalNOutChans, int& totalNInBuses,
                                      int& totalNOutBuses) {
  configs.clear();
  totalNInChans = totalNOutChans = totalNInBuses = totalNOutBuses = 0;
  if (!str) return 0;

  const size_t length = std::strlen(str);
  size_t pos = 0;
  while (pos < length) {
    // Runs of blanks, including leading and trailing ones, are skipped: "1-1  2-2 " gives two
    // configurations.
    if (str[pos] == ' ') {
      ++pos;
      continue;
    }
    size_t tokenEnd = pos;
    while (tokenEnd < length && str[tokenEnd] != ' ')
      ++tokenEnd;

    // Only the first '-' splits the token; a second one lands in the output list and fails there
    // as a non-digit.
    const char* dash = static_cast<const char*>(std::memchr(str + pos, '-', tokenEnd - pos));
    IOConfig config;
    const bool ok =
        dash && ParseBusList(str, pos, static_cast<size_t>(dash - str), config.inputBuses) &&
        ParseBusList(str, static_cast<size_t>(dash - str) + 1, tokenEnd, config.outputBuses);
    // One bad token voids the whole string, not just that configuration.
    if (!ok) {
      configs.clear();
      totalNInChans = totalNOutChans = totalNInBuses = totalNOutBuses = 0;
      return 0;
    }

    // The totals are maxima, not sums: "1-1 2.2-2" gives 4 input channels, 2 output channels, 2
    // input buses and 1 output bus.
    totalNInChans = std::max(totalNInChans, config.GetTotalNChannels(kInput));
    totalNOutChans = std::max(totalNOutChans, config.GetTotalNChannels(kOutput));
    totalNInBuses = std::max(totalNInBuses, config.NBuses(kInput));
    totalNOutBuses = std::max(totalNOutBuses, config.NBuses(kOutput));
    configs.push_back(std::move(config));
    pos = tokenEnd;
  }
  return static_cast<int>(configs.size());
}

// The channel counts come from the parse, so a null or malformed string gives no channels at all.
IPlugProcessor::IPlugProcessor(const Config& config) : mLatency(config.latency) {
  int nInChans = 0;
  int nOutChans = 0;
  ParseChannelIOStr(config.channelIOStr, mIOConfigs, nInChans, nOutChans, mMaxNInBuses,
                    mMaxNOutBuses);

  // With the default block size of 512 the capacity is 8192 frames.
  mCapacity = std::max(kPreallocatedFrames, mBlockSize);
  mInputs.assign(static_cast<size_t>(nInChans), std::vector<double>(mCapacity, 0.0));
  mOutputs.assign(static_cast<size_t>(nOutChans), std::vector<double>(mCapacity, 0.0));
  mZeroBuffer.assign(static_cast<size_t>(mCapacity), 0.0);
  // Must be filled before PointChannels, which reads it to choose each input's pointer.
  mInputConnected.assign(static_cast<size_t>(nInChans), true);
  mInputPtrs.resize(static_cast<size_t>(nInChans));
  mOutputPtrs.resize(static_cast<size_t>(nOutChans));
  PointChannels();
}

IPlugProcessor::~IPlugProcessor() = default;

void IPlugProcessor::PointChannels() {
  for (size_t c = 0; c < mInputs.size(); ++c)
    mInputPtrs[c] = mInputConnected[c] ? mInputs[c].data() : mZeroBuffer.data();
  for (size_t c = 0; c < mOutputs.size(); ++c)
    mOutputPtrs[c] = mOutputs[c].data();
}

void IPlugProcessor::SetBlockSize(int blockSize) {
  if (blockSize < 1) return;
  // Growing reassigns every buffer, which may move its data, so the pointer arrays are rebuilt;
  // the contents end up zeroed on both branches.
  if (blockSize > mCapacity) {
    // The only place that allocates after construction.
    mCapacity = blockSize;
    for (auto& buffer : mInputs)
      buffer.assign(static_cast<size_t>(mCapacity), 0.0);
    for (auto& buffer : mOutputs)
      buffer.assign(static_cast<size_t>(mCapacity), 0.0);
    mZeroBuffer.assign(static_cast<size_t>(mCapacity), 0.0);
    PointChannels();
  } else {
    // The buffers keep their full capacity length, so this zeros all of it, not just the first
    // blockSize frames.
    for (auto& buffer : mInputs)
      std::fill(buffer.begin(), buffer.end(), 0.0);
    for (auto& buffer : mOutputs)
      std::fill(buffer.begin(), buffer.end(), 0.0);
  }
  mBlockSize = blockSize;
}

const IOConfig* IPlugProcessor::GetIOConfig(int idx) const {
  if (idx < 0 || idx >= NIOConfigs()) return nullptr;
  return &mIOConfigs[static_cast<size_t>(idx)];
}

double* IPlugProcessor::GetInputBuffer(int channel) {
  if (channel < 0 || channel >= NInChannels()) return nullptr;
  return mInputs[static_cast<size_t>(channel)].data();
}

double* IPlugProcessor::GetOutputBuffer(int channel) {
  if (channel < 0 || channel >= NOutChannels()) return nullptr;
  return mOutputs[static_cast<size_t>(channel)].data();
}

void IPlugProcessor::SetInputConnected(int channel, bool connected) {
  if (channel < 0 || channel >= NInChannels()) return;
  mInputConnected[static_cast<size_t>(channel)] = connected;
  // Updates only this channel's pointer; PointChannels would derive the same pointer from
  // mInputConnected.
  mInputPtrs[static_cast<size_t>(channel)] =
      connected ? mInputs[static_cast<size_t>(channel)].data() : mZeroBuffer.data();
}

bool IPlugProcessor::IsInputConnected(int channel) const {
  if (channel < 0 || channel >= NInChannels()) return false;
  return mInputConnected[static_cast<size_t>(channel)];
}

void IPlugProcessor::ProcessBuffers(int nFrames) {
  // A count below 1 reaches ProcessBlock unchanged; the default copy then does nothing.
  ProcessBlock(mInputPtrs.data(), mOutputPtrs.data(), std::min(nFrames, mBlockSize));
}

void IPlugProcessor::PassThroughBuffers(int nFrames) {
  CopyChannels(mInputPtrs.data(), mOutputPtrs.data(), NInChannels(), NOutChannels(),
               std::min(nFrames, mBlockSize));
}

void IPlugProcessor::ProcessBlock(double** inputs, double** outputs, int nFrames) {
  CopyChannels(inputs, outputs, NInChannels(), NOutChannels(), nFrames);
}

void IPlugProcessor::CopyChannels(double* const* inputs, double* const* outputs, int nInChannels,
                                  int nOutChannels, int nFrames) {
  if (nFrames < 1) return;
  const size_t bytes = static_cast<size_t>(nFrames) * sizeof(double);
  for (int c = 0; c < nOutChannels; ++c) {
    // memmove still works when an output overlaps its input.
    if (c < nInChannels)
      std::memmove(outputs[c], inputs[c], bytes);
    else
      std::memset(outputs[c], 0, bytes);
  }
}

} // namespace iplug
