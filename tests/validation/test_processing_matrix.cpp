// Every cell of the processing matrix through each loaded deliverable: host
// rates from 1234.5678 to 384000 Hz, buffer sizes from 1 to 8192 frames,
// mono and stereo, and sessions of random buffer sizes from 0 up.

#include <gtest/gtest.h>

#include "tests/validation/ProcessingMatrix.h"

namespace murvvalid {
namespace {

class ProcessingMatrix : public testing::TestWithParam<Flavour> {};

TEST_P(ProcessingMatrix, EveryRateBufferSizeAndChannelCount) {
  Random random("matrix " + std::string(murvhost::FlavourName(GetParam())));
  for (float rate : kMatrixRates) {
    for (int block : kMatrixBlocks) {
      for (int channels : {1, 2}) {
        SCOPED_TRACE(testing::Message() << rate << " Hz, calls of " << block << " frames, "
                                        << channels << " channel(s)");
        RunCell({GetParam(), rate, block, channels}, random, nullptr);
        if (HasFatalFailure()) return;
      }
    }
  }
}

TEST_P(ProcessingMatrix, RandomBufferSizesFromZeroUp) {
  Random random("matrix sizes " + std::string(murvhost::FlavourName(GetParam())));
  for (float rate : {44100.0f, 1234.5678f, 384000.0f}) {
    for (int channels : {1, 2}) {
      const std::vector<int> sizes = RandomBlockSizes(random, 150);
      SCOPED_TRACE(testing::Message() << rate << " Hz, " << channels << " channel(s)");
      RunRandomSizes({GetParam(), rate, 0, channels}, sizes, random, nullptr);
      if (HasFatalFailure()) return;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Flavours, ProcessingMatrix, testing::Values(Flavour::Mac, Flavour::Win),
                         FlavourLabel);

} // namespace
} // namespace murvvalid
