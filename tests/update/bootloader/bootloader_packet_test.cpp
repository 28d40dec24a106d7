// The two report layouts, byte for byte.
#include <gtest/gtest.h>

#include <array>

#include "update/core/kind1_packet.h"
#include "update/core/kind2_report.h"

namespace orvik {
namespace {

// The address goes low byte first, so 0x8039 becomes 0x39, 0x80. Byte 63 is the sum of the bytes
// before it, cut to eight bits: here 0x1A9 becomes 0xA9.
TEST(Kind1Packet, WriteRequestLayout) {
  const std::array<std::uint8_t, 3> data{0x11, 0x22, 0x33};
  const Kind1Bytes bytes = ToBytes(MakeKind1Packet(KIND1_WRITE, 0x8039, data));
  Kind1Bytes expected{};
  expected[0] = 0x05;  // report id
  expected[1] = 0x82;  // write
  expected[2] = 0x00;  // no status in a request
  expected[3] = 0x39;  // address low
  expected[4] = 0x80;  // address high
  expected[5] = 3;     // length
  expected[6] = 0x11;
  expected[7] = 0x22;
  expected[8] = 0x33;
  expected[63] = static_cast<std::uint8_t>(0x05 + 0x82 + 0x39 + 0x80 + 3 + 0x11 + 0x22 + 0x33);
  EXPECT_EQ(bytes, expected);
  EXPECT_EQ(expected[63], 0xA9);  // the sum modulo 256
}

// Six header bytes and the sum leave 57 of the 64 bytes for data, so of 60 bytes the last three
// are dropped and length says 57. The sum is taken over the cut packet.
TEST(Kind1Packet, RestartCarriesItsMarkAndDataIsCutAt57Bytes) {
  const Kind1Bytes restart = ToBytes(MakeKind1Packet(KIND1_RESTART, 0, {}));
  EXPECT_EQ(restart[1], 0x84);
  EXPECT_EQ(restart[2], 0x32);
  EXPECT_EQ(restart[63], 0x05 + 0x84 + 0x32);

  std::array<std::uint8_t, 60> many{};
  many.fill(1);
  const Kind1Packet cut = MakeKind1Packet(KIND1_READ, 0x8000, many);
  EXPECT_EQ(cut.length, 57);
  EXPECT_TRUE(Kind1SumMatches(cut));
}

TEST(Kind1Packet, SumCheckCatchesAnyChangedByte) {
  Kind1Packet packet = MakeKind1Packet(KIND1_ERASE, 0x9000, {});
  EXPECT_TRUE(Kind1SumMatches(packet));
  // Flipping one bit turns 0x90 into 0x91, so the stored sum is off by one.
  packet.address[1] ^= 0x01;
  EXPECT_FALSE(Kind1SumMatches(packet));
}

TEST(Kind2Report, SetupCommandsAndRead) {
  EXPECT_EQ(Kind2SetAddress(0xF7E0)[5], 0xE0);
  EXPECT_EQ(Kind2SetAddress(0xF7E0)[6], 0x37);  // 0xF7 + 0x40, cut to a byte
  EXPECT_EQ(Kind2SetParameter(480)[5], 0xE0);
  // 480 is 0x1E0, sent low byte first as 0xE0, 0x01.
  EXPECT_EQ(Kind2SetParameter(480)[6], 0x01);
  const std::array<std::uint8_t, 32> data{0xAB};
  const Kind2Report write = Kind2Write(data);
  EXPECT_EQ(write[1], 0xF0);
  EXPECT_EQ(write[2], 0xCA);
  EXPECT_EQ(write[3], 0x18);
  EXPECT_EQ(write[4], 32);
  EXPECT_EQ(write[5], 0xAB);
  const Kind2Report read = Kind2Read(0xC020);
  // Comparing the whole report also checks that the bytes after the listed ones are zero.
  EXPECT_EQ(read, (Kind2Report{0x00, 0xF1, 0x20, 0xC0, 32}));
  EXPECT_EQ(Kind2Command(KIND2_RESTART), (Kind2Report{0x00, 0xBB}));
}

}  // namespace
}  // namespace orvik
