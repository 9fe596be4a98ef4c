#include "host/AudioFileRender.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string_view>

#include <sndfile.h>

#include "AAX_Errors.h"
#include "host/FileAccess.h"
#include "host/HostError.h"
#include "host/SafeOutputFile.h"

namespace murvhost {

namespace {

// Frames read, rendered and written at a time (rounded to whole blocks).
constexpr sf_count_t kChunkFrames = 32768;

struct SndfileCloser {
  void operator()(SNDFILE* file) const { sf_close(file); }
};
using SndfilePtr = std::unique_ptr<SNDFILE, SndfileCloser>;

std::string Lower(std::string text) {
  for (char& c : text)
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// libsndfile's container for the output's extension.
std::optional<int> MajorFormatFor(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  const size_t dot = path.find_last_of('.');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return std::nullopt;
  std::string extension = Lower(path.substr(dot + 1));
  if (extension == "aif") extension = "aiff";
  int count = 0;
  sf_command(nullptr, SFC_GET_FORMAT_MAJOR_COUNT, &count, sizeof count);
  for (int i = 0; i < count; ++i) {
    SF_FORMAT_INFO info{};
    info.format = i;
    sf_command(nullptr, SFC_GET_FORMAT_MAJOR, &info, sizeof info);
    if (info.extension && extension == Lower(info.extension)) return info.format;
  }
  return std::nullopt;
}

// libsndfile's words on why `input` did not open, or plainer ones where its
// log of the header tells: a sample rate or channel count it refused.
std::string OpenFailureText(const std::string& input) {
  const std::string generic = "cannot read " + input + ": " + sf_strerror(nullptr);
  char log[8192] = {};
  sf_command(nullptr, SFC_GET_LOG_INFO, log, sizeof log);
  const std::string text = log;
  // The summary that closes the log of a header it refused.
  const auto field = [&text](const std::string& name) -> std::optional<long> {
    const size_t at = text.rfind(" " + name + " ");
    if (at == std::string::npos) return std::nullopt;
    const size_t colon = text.find(':', at);
    if (colon == std::string::npos) return std::nullopt;
    char* end = nullptr;
    const long value = std::strtol(text.c_str() + colon + 1, &end, 10);
    if (end == text.c_str() + colon + 1) return std::nullopt;
    return value;
  };
  if (const std::optional<long> rate = field("Sample rate"); rate && *rate < 1)
    return input + " has a sample rate of " + std::to_string(*rate) +
           " Hz; the effect needs a positive rate";
  if (const std::optional<long> channels = field("Channels"); channels && *channels < 1)
    return input + " has " + std::to_string(*channels) + " channels; the effect takes mono and " +
           "stereo files";
  return generic;
}

// The output: libsndfile writes into the safe writer's temporary, which
// becomes the output on Keep() and is removed otherwise.
class AudioOutput {
public:
  AudioOutput(const std::string& output, SF_INFO& info) : mFile(output, output) {
    mAudio.reset(sf_open_fd(mFile.Descriptor(), SFM_WRITE, &info, SF_FALSE));
    if (!mAudio) mFile.Fail(sf_strerror(nullptr));
    // The peak chunk of float files carries the time of writing: without it
    // the same render gives the same bytes. RF64 files keep theirs (libsndfile
    // writes it as it opens them), so its time is cleared on Keep().
    const bool dropped = sf_command(mAudio.get(), SFC_SET_ADD_PEAK_CHUNK, nullptr, SF_FALSE);
    mClearPeakTime = !dropped && (info.format & SF_FORMAT_TYPEMASK) == SF_FORMAT_RF64;
  }

  SNDFILE* File() const { return mAudio.get(); }

  void Keep() {
    const int error = sf_close(mAudio.release());
    if (error != SF_ERR_NO_ERROR) mFile.Fail(sf_error_number(error));
    if (mClearPeakTime) ClearRF64PeakTime();
    mFile.Commit();
  }

private:
  // Sets the time in an RF64 file's peak chunk to 0, the value for an unknown
  // time. The file is "RF64", a size, "WAVE", then chunks of a four-letter
  // name, a 32-bit little-endian size and that many bytes (and one more when
  // odd), up to "data"; the peak chunk holds a version, then the time.
  void ClearRF64PeakTime() {
    uint64_t at = 12;
    for (int chunk = 0; chunk < 64; ++chunk) {
      unsigned char head[8];
      if (mFile.ReadAt(at, head, sizeof head) != sizeof head) return;
      const std::string_view name(reinterpret_cast<const char*>(head), 4);
      if (name == "data") return;
      const uint64_t size = uint64_t{head[4]} | uint64_t{head[5]} << 8 | uint64_t{head[6]} << 16 |
                            uint64_t{head[7]} << 24;
      if (name == "PEAK") {
        if (size >= 8) {
          const char zero[4] = {};
          mFile.WriteAt(at + 12, zero, sizeof zero);
        }
        return;
      }
      at += 8 + size + (size & 1);
    }
  }

  SafeOutputFile mFile;
  SndfilePtr mAudio; // closed before the file
  bool mClearPeakTime = false;
};

} // namespace

void CheckRenderBlockFrames(int64_t frames, const std::string& what) {
  if (frames < 1 || frames > kMaxRenderBlockFrames)
    throw HostError(what + " must be 1 to " + std::to_string(kMaxRenderBlockFrames) +
                    " frames, not " + std::to_string(frames));
}

FileRenderResult RenderAudioFile(const std::string& input, const std::string& output,
                                 const FileRenderOptions& options) {
  const int32_t block = options.blockFrames;
  CheckRenderBlockFrames(block, "the block size");

  // The input is opened once by its name, exactly as given, and read through
  // its descriptor from then on.
  std::string reason;
  std::optional<InputFile> inFile = InputFile::Open(input, &reason);
  if (!inFile) throw HostError("cannot read " + input + ": " + reason);
  if (KeyOfPath(output) == inFile->Key())
    throw HostError("cannot write " + output + ": it is the input file " + input);
  SF_INFO inInfo{};
  SndfilePtr in(sf_open_fd(inFile->Release(), SFM_READ, &inInfo, SF_TRUE));
  if (!in) throw HostError(OpenFailureText(input));
  const int channels = inInfo.channels;
  if (channels < 1 || channels > 2)
    throw HostError(input + " has " + std::to_string(channels) +
                    " channels; the effect takes mono and stereo files");
  if (inInfo.samplerate < 1)
    throw HostError(input + " has a sample rate of " + std::to_string(inInfo.samplerate) +
                    " Hz; the effect needs a positive rate");

  const std::optional<int> major = MajorFormatFor(output);
  if (!major)
    throw HostError("cannot tell the file type of " + output +
                    " from its extension (use .wav, .aiff, .caf, .w64, ...)");
  SF_INFO outInfo{};
  outInfo.samplerate = inInfo.samplerate;
  outInfo.channels = channels;
  outInfo.format = *major | SF_FORMAT_FLOAT;
  if (!sf_format_check(&outInfo))
    throw HostError("the file type of " + output + " cannot hold 32-bit float samples");

  const std::shared_ptr<PluginModule> module = PluginModule::Load(options.plugin);
  const std::unique_ptr<Instance> instance = Instance::CreateForChannels(
      module, channels, static_cast<AAX_CSampleRate>(inInfo.samplerate));

  if (options.afterInitialise) options.afterInitialise(*instance);
  ApplyParameterSettings(*instance, options.settings);

  AudioOutput out(output, outInfo);

  // The file goes by in chunks of whole blocks: read, rendered in place (the
  // render context copies its input) and written, through buffers made once.
  const sf_count_t chunkFrames = std::max<sf_count_t>(1, kChunkFrames / block) * block;
  std::vector<std::vector<float>> chunk(channels, std::vector<float>(chunkFrames));
  std::vector<float> interleaved(static_cast<size_t>(chunkFrames) * channels);
  const int64_t total = inInfo.frames;
  int64_t done = 0;
  if (options.progress) options.progress(0, total, inInfo.samplerate);
  std::vector<const float*> inPtrs(channels);
  std::vector<float*> outPtrs(channels);
  for (;;) {
    const sf_count_t frames = sf_readf_float(in.get(), interleaved.data(), chunkFrames);
    if (frames <= 0) break;
    for (int c = 0; c < channels; ++c) {
      float* samples = chunk[c].data();
      for (sf_count_t n = 0; n < frames; ++n)
        samples[n] = interleaved[static_cast<size_t>(n * channels + c)];
    }
    for (sf_count_t start = 0; start < frames; start += block) {
      const sf_count_t count = std::min<sf_count_t>(block, frames - start);
      for (int c = 0; c < channels; ++c) {
        inPtrs[c] = chunk[c].data() + start;
        outPtrs[c] = chunk[c].data() + start;
      }
      instance->Render(inPtrs.data(), outPtrs.data(), static_cast<int32_t>(count));
      done += count;
      if (options.progress) options.progress(done, total, inInfo.samplerate);
    }
    for (int c = 0; c < channels; ++c) {
      const float* samples = chunk[c].data();
      for (sf_count_t n = 0; n < frames; ++n)
        interleaved[static_cast<size_t>(n * channels + c)] = samples[n];
    }
    if (sf_writef_float(out.File(), interleaved.data(), frames) != frames)
      throw HostError("cannot write " + output + ": " + sf_strerror(out.File()));
  }
  if (sf_error(in.get()) != SF_ERR_NO_ERROR)
    throw HostError("cannot read " + input + ": " + sf_strerror(in.get()));

  if (options.afterRender) options.afterRender(*instance);
  out.Keep();
  return {done, channels, inInfo.samplerate};
}

} // namespace murvhost
