#include "db/codec.h"
#include "db/number_packing.h"

#include <gtest/gtest.h>

#include <set>

using namespace enummern;

TEST(Codec, NibbleSwapExamples) {
  EXPECT_EQ(scrambling::SwapNibbles("\x4A\x0F\x77"), "\xA4\xF0\x77");
  EXPECT_EQ(scrambling::SwapNibbles(""), "");
  EXPECT_EQ(scrambling::MaskBytes(""), "");
  EXPECT_EQ(scrambling::DecodeText(""), "");
}

TEST(Codec, MaskHalvesDifferSoOrderMatters) {
  EXPECT_NE(scrambling::kMask >> 4, scrambling::kMask & 0x0F);
  const std::string b = "\x12";
  EXPECT_NE(scrambling::DecodeText(b), scrambling::SwapNibbles(scrambling::MaskBytes(b)));
  EXPECT_EQ(scrambling::DecodeText(b), scrambling::MaskBytes(scrambling::SwapNibbles(b)));
}

TEST(Codec, AllByteValuesRoundTripAndDecodeBytewise) {
  std::string all;
  for (int b = 0; b < 256; ++b) {
    all += static_cast<char>(b);
  }
  const std::string decoded = scrambling::DecodeText(all);
  EXPECT_EQ(std::set<char>(decoded.begin(), decoded.end()).size(), 256u);
  EXPECT_EQ(scrambling::EncodeText(decoded), all);
  EXPECT_EQ(scrambling::DecodeText(scrambling::EncodeText(all)), all);
  for (int b = 0; b < 256; ++b) {
    EXPECT_EQ(scrambling::DecodeText(all.substr(static_cast<std::size_t>(b), 1))[0],
              decoded[static_cast<std::size_t>(b)]);
  }
}

TEST(NumberPacking, Examples) {
  using packing::Int32Bytes;
  using packing::ReadInt32;
  EXPECT_EQ(Int32Bytes(1), std::string("\x01\x00\x00\x00", 4));
  EXPECT_EQ(Int32Bytes(300), std::string("\x2C\x01\x00\x00", 4));
  EXPECT_EQ(Int32Bytes(-1), "\xFF\xFF\xFF\xFF");
  EXPECT_EQ(Int32Bytes(0), std::string(4, '\0'));
  EXPECT_EQ(Int32Bytes(2147483647), "\xFF\xFF\xFF\x7F");
  EXPECT_EQ(ReadInt32(std::string("\x00\x00\x00\x80", 4)), INT32_MIN);
  EXPECT_EQ(ReadInt32(std::string("\x2C\x01\x00\x00\x05\x06\x07\x08\x09\x00", 10)), 300);
  for (std::int32_t v : {0, 1, -1, 255, 256, 65535, INT32_MAX, INT32_MIN, -123456}) {
    EXPECT_EQ(ReadInt32(Int32Bytes(v)), v);
  }
}
