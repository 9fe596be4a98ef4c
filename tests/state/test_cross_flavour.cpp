// A chunk that one deliverable hands out restores on the other to the same
// five values, through the loaded modules and the host library only.
#include <array>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "AAX_Errors.h"
#include "host/Instance.h"
#include "host/PluginModule.h"

using murvhost::Instance;
using murvhost::PluginModule;

namespace {

constexpr AAX_CTypeID kChunkID = AAX_FourCC("MUR1");
constexpr double kMin[5] = {0, 0, 0, -18, 0};
constexpr double kMax[5] = {10, 100, 100, 18, 1};

std::array<double, 5> Decode(const std::vector<char>& data) {
  std::array<double, 5> values{};
  EXPECT_EQ(data.size(), 40u);
  for (size_t i = 0; i < values.size() && 8 * i + 8 <= data.size(); ++i) {
    uint64_t bits = 0;
    for (int b = 0; b < 8; ++b)
      bits |= static_cast<uint64_t>(static_cast<unsigned char>(data[8 * i + b])) << (8 * b);
    std::memcpy(&values[i], &bits, sizeof bits);
  }
  return values;
}

std::vector<char> ChunkOf(Instance& instance) {
  std::vector<char> data;
  EXPECT_EQ(instance.GetChunk(kChunkID, &data), AAX_SUCCESS);
  return data;
}

struct Direction {
  const char* from;
  const char* to;
  std::array<double, 5> normalised; // host changes on the first instance
};

class CrossFlavour : public ::testing::TestWithParam<Direction> {
protected:
  static std::string PathOf(const std::string& flavour) {
    return flavour == "mac" ? MURV_DELIVERABLE_MAC : MURV_DELIVERABLE_WIN;
  }
};

TEST_P(CrossFlavour, RestoresTheSameFiveValues) {
  const Direction& d = GetParam();
  auto fromModule = PluginModule::Load(PathOf(d.from));
  auto toModule = PluginModule::Load(PathOf(d.to));
  ASSERT_NE(fromModule->GetFlavour(), toModule->GetFlavour());
  auto source = Instance::Create(fromModule);
  for (int i = 0; i < 5; ++i)
    ASSERT_EQ(source->UpdateParameter(std::to_string(i + 1), d.normalised[i]), AAX_SUCCESS);
  const std::vector<char> data = ChunkOf(*source);

  // The chunk holds each value in its own units: the normalised value mapped
  // onto the parameter's range ("Bypass" rounded to 0 or 1).
  const std::array<double, 5> stored = Decode(data);
  for (int i = 0; i < 5; ++i) {
    double expected = d.normalised[i] * (kMax[i] - kMin[i]) + kMin[i];
    if (i == 4) expected = expected >= 0.5 ? 1.0 : 0.0;
    EXPECT_EQ(stored[i], expected) << "parameter " << i + 1;
  }

  // Without answers from the host, the other flavour holds exactly the bytes.
  {
    auto target = Instance::Create(toModule);
    target->Automation().SetConnectedByDefault(false);
    ASSERT_EQ(target->SetChunk(kChunkID, data), AAX_SUCCESS);
    EXPECT_EQ(ChunkOf(*target), data);
  }
  // With the host answering every request, the values survive the round trip
  // through the host's normalised values.
  auto target = Instance::Create(toModule);
  ASSERT_EQ(target->SetChunk(kChunkID, data), AAX_SUCCESS);
  const std::array<double, 5> restored = Decode(ChunkOf(*target));
  for (int i = 0; i < 5; ++i) {
    EXPECT_NEAR(restored[i], stored[i], 1e-12 * (kMax[i] - kMin[i])) << "parameter " << i + 1;
    const std::string id = std::to_string(i + 1);
    EXPECT_NEAR(target->NormalizedValue(id), source->NormalizedValue(id), 1e-12) << id;
    EXPECT_EQ(target->ValueText(id), source->ValueText(id)) << id;
  }
  bool equal = false;
  ASSERT_EQ(target->CompareChunk(kChunkID, data, &equal), AAX_SUCCESS);
  EXPECT_TRUE(equal);
}

INSTANTIATE_TEST_SUITE_P(BothWays, CrossFlavour,
                         ::testing::Values(Direction{"mac", "win", {0.37, 0.123, 0.9, 0.25, 0.0}},
                                           Direction{"win", "mac", {0.81, 1.0, 0.0, 0.975, 1.0}}),
                         [](const ::testing::TestParamInfo<Direction>& info) {
                           return std::string(info.param.from) + "_to_" + info.param.to;
                         });

} // namespace
