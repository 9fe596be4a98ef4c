/*
 * Tests IByteChunk, a growable byte buffer. Put and PutBytes append bytes and return the new size.
 * Get reads a whole value at a position and returns the position after it, or -1 if the value does
 * not fit. Resize and Clear set the size, with negative sizes and counts treated as zero.
 */
#include <cstdint>
#include <cstring>

#include <gtest/gtest.h>

#include "IPlugByteChunk.h"

using iplug::IByteChunk;

// Put returns the running size: 4 after the uint32, then 4 + 8 = 12 after the double.
TEST(ByteChunk, PutAppendsInMachineOrderAndReturnsTheNewSize) {
  IByteChunk chunk;
  const uint32_t word = 0x11223344;
  const double value = 1.0;
  EXPECT_EQ(chunk.Put(&word), 4);
  EXPECT_EQ(chunk.Put(&value), 12);
  ASSERT_EQ(chunk.Size(), 12);

  uint32_t wordBack;
  // Reading the first four bytes back with memcpy checks they were stored without conversion.
  std::memcpy(&wordBack, chunk.GetData(), 4);
  EXPECT_EQ(wordBack, word);
  // Both platforms are little-endian: 1.0 is 00 .. 00 F0 3F.
  const uint8_t one[8] = {0, 0, 0, 0, 0, 0, 0xF0, 0x3F};
  EXPECT_EQ(std::memcmp(chunk.GetData() + 4, one, 8), 0);
}

TEST(ByteChunk, GetNeedsTheWholeValueFromThePosition) {
  IByteChunk chunk;
  const uint8_t bytes[12] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
  ASSERT_EQ(chunk.PutBytes(bytes, 12), 12);

  struct Case {
    int startPos;
    int expectedPos;
  };
  // An 8-byte value fits at 0 ... 4 and nowhere else.
  const Case cases[] = {{0, 8}, {4, 12}, {5, -1}, {11, -1}, {12, -1}, {13, -1}, {-1, -1}, {-8, -1}};
  for (const Case& c : cases) {
    // A marker that shows whether a failed Get wrote to the value.
    uint64_t value = 0xDEADBEEFu;
    const int pos = chunk.Get(&value, c.startPos);
    EXPECT_EQ(pos, c.expectedPos) << "start " << c.startPos;
    if (pos == -1) {
      EXPECT_EQ(value, 0xDEADBEEFu) << "a failed read leaves the value alone";
    } else {
      uint64_t expected;
      // The expected value is built from the same source bytes in machine order.
      std::memcpy(&expected, bytes + c.startPos, 8);
      EXPECT_EQ(value, expected);
    }
  }
}

TEST(ByteChunk, EmptyChunkHasNothingToRead) {
  IByteChunk chunk;
  double value = 3.0;
  EXPECT_EQ(chunk.Get(&value, 0), -1);
  EXPECT_EQ(value, 3.0);
  uint8_t byte = 0;
  // Reading 0 bytes at 0 fits even in an empty chunk, so the answer is position 0 rather than -1.
  EXPECT_EQ(chunk.GetBytes(&byte, 0, 0), 0); // nothing asked, nothing needed
}

TEST(ByteChunk, ResizeAndClear) {
  IByteChunk chunk;
  // Grown bytes read as zero.
  EXPECT_EQ(chunk.Resize(16), 16);
  for (int i = 0; i < 16; ++i)
    EXPECT_EQ(chunk.GetData()[i], 0);
  // A negative size gives an empty chunk.
  EXPECT_EQ(chunk.Resize(-4), 0);
  chunk.Resize(3);
  chunk.Clear();
  EXPECT_EQ(chunk.Size(), 0);
  // A negative count appends nothing and returns the unchanged size, 0.
  EXPECT_EQ(chunk.PutBytes("ab", -1), 0);
  EXPECT_EQ(chunk.Size(), 0);
}
