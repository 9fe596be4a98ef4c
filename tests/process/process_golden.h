#pragma once

// Reads tests/process/process_golden.txt, written by
// tools/murv_process_reference.py from the processing formulas, and rebuilds
// each case's input the way the script does. Shared by the unit tests and the
// end-to-end tests.

#include <bit>
#include <cstdint>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "tests/dsp/exmurv_test_support.h"

namespace murv::test {

struct GoldenChange {
  std::string id;
  double normalized = 0.0;
};

struct GoldenBlock {
  std::vector<GoldenChange> changes; // host changes before this block
  int frames = 0;
};

struct GoldenSpike {
  int frame = 0;
  int channel = 0;
  double value = 0.0; // in place of the input sample, narrowed to 32 bits
};

struct GoldenRecord {
  int frame = 0;
  uint64_t out0 = 0; // 64-bit outputs of the frame
  uint64_t out1 = 0;
  uint32_t out0Narrow = 0; // the first channel as delivered
};

// What the plug-in keeps of the last processed frame, per channel, as bit
// patterns: the dry, wet, mixed and volume-scaled values.
struct GoldenLastFrame {
  uint64_t dry[2] = {};
  uint64_t wet[2] = {};
  uint64_t mixed[2] = {};
  uint64_t out[2] = {};
};

struct GoldenCase {
  std::string name;
  float rate = 0.0f;
  int channels = 0;
  std::string kind;
  uint64_t seed = 0;
  double scale = 0.0;
  std::vector<GoldenSpike> spikes;
  std::vector<GoldenBlock> blocks;
  std::vector<GoldenRecord> records;
  std::optional<GoldenLastFrame> last;
  uint64_t hash64 = 0;
  uint64_t hash32 = 0;

  int TotalFrames() const {
    int total = 0;
    for (const GoldenBlock& block : blocks)
      total += block.frames;
    return total;
  }

  // The two input channels as 32-bit samples; the second is silent for mono.
  void MakeInput(std::vector<float>& in0, std::vector<float>& in1) const {
    Noise noise(seed);
    const int total = TotalFrames();
    in0.assign(static_cast<size_t>(total), 0.0f);
    in1.assign(static_cast<size_t>(total), 0.0f);
    for (int n = 0; n < total; ++n) {
      const double a = noise.Next();
      const double b = noise.Next();
      double x0 = 0.0, x1 = 0.0;
      if (kind == "noise" || (kind == "burst" && n < 1500)) {
        x0 = a * scale;
        x1 = b * scale;
      } else if (kind == "impulse" && n == 0) {
        x0 = scale;
        x1 = -scale;
      }
      in0[static_cast<size_t>(n)] = static_cast<float>(x0);
      if (channels == 2) in1[static_cast<size_t>(n)] = static_cast<float>(x1);
    }
    for (const GoldenSpike& spike : spikes)
      (spike.channel == 0 ? in0 : in1)[static_cast<size_t>(spike.frame)] =
          static_cast<float>(spike.value);
  }
};

// FNV-1a step over a bit pattern, as the script hashes.
inline uint64_t Fnv(uint64_t hash, uint64_t bits) {
  return (hash ^ bits) * 0x100000001B3ull;
}
inline constexpr uint64_t kFnvStart = 0xCBF29CE484222325ull;

inline std::vector<GoldenCase> LoadProcessGolden(const char* path) {
  std::ifstream file(path);
  std::vector<GoldenCase> cases;
  std::vector<GoldenChange> pending;
  std::string line;
  auto hex = [](std::istream& in) {
    std::string word;
    in >> word;
    return std::stoull(word, nullptr, 16);
  };
  while (std::getline(file, line)) {
    std::istringstream in(line);
    std::string tag;
    in >> tag;
    if (tag == "case") {
      GoldenCase c;
      in >> c.name;
      c.rate = std::bit_cast<float>(static_cast<uint32_t>(hex(in)));
      in >> c.channels >> c.kind >> c.seed;
      c.scale = std::bit_cast<double>(hex(in));
      cases.push_back(c);
    } else if (tag == "spike") {
      GoldenSpike spike;
      in >> spike.frame >> spike.channel;
      spike.value = std::bit_cast<double>(hex(in));
      cases.back().spikes.push_back(spike);
    } else if (tag == "set") {
      GoldenChange change;
      in >> change.id;
      change.normalized = std::bit_cast<double>(hex(in));
      pending.push_back(change);
    } else if (tag == "block") {
      GoldenBlock block;
      in >> block.frames;
      block.changes.swap(pending);
      cases.back().blocks.push_back(block);
    } else if (tag == "rec") {
      GoldenRecord record;
      in >> record.frame;
      record.out0 = hex(in);
      record.out1 = hex(in);
      record.out0Narrow = static_cast<uint32_t>(hex(in));
      cases.back().records.push_back(record);
    } else if (tag == "last") {
      GoldenLastFrame last;
      for (uint64_t* member : {last.dry, last.wet, last.mixed, last.out}) {
        member[0] = hex(in);
        member[1] = hex(in);
      }
      cases.back().last = last;
    } else if (tag == "hash") {
      cases.back().hash64 = hex(in);
      cases.back().hash32 = hex(in);
    }
  }
  return cases;
}

} // namespace murv::test
