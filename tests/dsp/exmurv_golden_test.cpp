// Bit-exactness: the state and the result of every sample must equal, bit for
// bit, those of an independent transcription of the filter's formulas
// (tools/exmurv_reference.py, which wrote exmurv_golden.txt). The state does not
// depend on the mathematics library; the result goes through tanh, so its bits
// match only where the C++ and Python share one libm, as they do here. Some
// cases put samples that are not audio (not a number, infinity, 1e300) into the
// input; a not-a-number result counts as one pattern, whatever its sign.

#include <algorithm>
#include <bit>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/dsp/exmurv_test_support.h"

namespace {

using murv::test::Noise;

struct Segment {
  int start;
  double amount;
  double area;
};

struct Spike {
  int sample;
  double value; // in place of the sample's input
};

struct Record {
  int sample;
  uint64_t bits[5]; // mW1, mW2, mAmount, mOneMinusArea, result
};

struct GoldenCase {
  std::string name;
  double rate = 0;
  std::string kind;
  uint64_t seed = 0;
  double scale = 0;
  int length = 0;
  int stride = 0;
  std::vector<Segment> segments;
  std::vector<Spike> spikes;
  uint64_t calc[10] = {};
  std::vector<Record> records;
  uint64_t stateHash = 0;
  uint64_t resultHash = 0;
};

uint64_t ReadHex(std::istream& in) {
  std::string word;
  in >> word;
  return std::stoull(word, nullptr, 16);
}

double ReadDouble(std::istream& in) {
  return std::bit_cast<double>(ReadHex(in));
}

std::vector<GoldenCase> LoadGolden() {
  std::ifstream file(MURV_EXMURV_GOLDEN_FILE);
  std::vector<GoldenCase> cases;
  if (!file) return cases;
  std::string line;
  while (std::getline(file, line)) {
    std::istringstream in(line);
    std::string tag;
    in >> tag;
    if (tag == "case") {
      GoldenCase c;
      in >> c.name;
      c.rate = ReadDouble(in);
      in >> c.kind >> c.seed;
      c.scale = ReadDouble(in);
      in >> c.length >> c.stride;
      cases.push_back(c);
    } else if (tag == "segment") {
      Segment s;
      in >> s.start;
      s.amount = ReadDouble(in);
      s.area = ReadDouble(in);
      cases.back().segments.push_back(s);
    } else if (tag == "spike") {
      Spike s;
      in >> s.sample;
      s.value = ReadDouble(in);
      cases.back().spikes.push_back(s);
    } else if (tag == "calc") {
      for (uint64_t& b : cases.back().calc)
        b = ReadHex(in);
    } else if (tag == "rec") {
      Record r;
      in >> r.sample;
      for (uint64_t& b : r.bits)
        b = ReadHex(in);
      cases.back().records.push_back(r);
    } else if (tag == "hash") {
      cases.back().stateHash = ReadHex(in);
      cases.back().resultHash = ReadHex(in);
    }
  }
  return cases;
}

double KindInputAt(const GoldenCase& c, Noise& noise, int n) {
  if (c.kind == "noise") return noise.Next() * c.scale;
  if (c.kind == "impulse") return n == 0 ? c.scale : 0.0;
  if (c.kind == "alternating") return n % 2 == 0 ? c.scale : -c.scale;
  ADD_FAILURE() << "unknown input kind " << c.kind;
  return 0.0;
}

// The noise advances at a spike too, as in the script.
double InputAt(const GoldenCase& c, Noise& noise, int n) {
  const double x = KindInputAt(c, noise, n);
  for (const Spike& spike : c.spikes)
    if (spike.sample == n) return spike.value;
  return x;
}

uint64_t Fnv(uint64_t hash, double value) {
  return (hash ^ murv::test::OutputBits(value)) * 0x100000001B3ULL;
}

const char* const kFieldNames[] = {"mW1", "mW2", "mAmount", "mOneMinusArea", "result"};

TEST(EXMURVGolden, MatchesTheReferenceTranscriptionBitForBit) {
  const std::vector<GoldenCase> cases = LoadGolden();
  ASSERT_GE(cases.size(), 10u) << "cannot read " << MURV_EXMURV_GOLDEN_FILE;
  EXPECT_TRUE(std::any_of(cases.begin(), cases.end(), [](const GoldenCase& c) {
    return !c.spikes.empty();
  })) << "no case with samples that are not audio";
  for (const GoldenCase& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_FALSE(c.segments.empty());
    ASSERT_FALSE(c.records.empty());
    EXMURV filter{};
    filter.Reset();
    filter.Calc(c.rate);
    const double terms[10] = {filter.mRate,   filter.mA0P2,   filter.mA0P1Rate, filter.mA0Q,
                              filter.mRateSq, filter.mNumLin, filter.mA0P1,     filter.mA2Q,
                              filter.mA2P2,   filter.mA2P1};
    for (int i = 0; i < 10; ++i)
      EXPECT_EQ(std::bit_cast<uint64_t>(terms[i]), c.calc[i]) << i;

    Noise noise(c.seed);
    uint64_t stateHash = 0xCBF29CE484222325ULL;
    uint64_t resultHash = 0xCBF29CE484222325ULL;
    size_t segment = 0;
    size_t record = 0;
    for (int n = 0; n < c.length; ++n) {
      while (segment + 1 < c.segments.size() && c.segments[segment + 1].start <= n)
        ++segment;
      const Segment& s = c.segments[segment];
      const double result = filter.Process(InputAt(c, noise, n), s.amount, s.area);
      const double values[5] = {filter.mW1, filter.mW2, filter.mAmount, filter.mOneMinusArea,
                                result};
      for (int i = 0; i < 4; ++i)
        stateHash = Fnv(stateHash, values[i]);
      resultHash = Fnv(resultHash, result);
      if (record < c.records.size() && c.records[record].sample == n) {
        for (int i = 0; i < 5; ++i) {
          const double expected = std::bit_cast<double>(c.records[record].bits[i]);
          ASSERT_EQ(murv::test::OutputBits(values[i]), c.records[record].bits[i])
              << kFieldNames[i] << " at sample " << n << ": " << std::hexfloat << values[i]
              << " instead of " << expected;
        }
        ++record;
      }
    }
    EXPECT_EQ(record, c.records.size()) << "records left unvisited";
    EXPECT_EQ(stateHash, c.stateHash) << "state differs at a sample between the records";
    EXPECT_EQ(resultHash, c.resultHash) << "result differs at a sample between the records";
  }
}

} // namespace
