/*
 * Exchanges packets with the bootloader held by the session, one request at a time. Transfer
 * records what it expects, writes the packet and its fillers and waits, while HandleInput compares
 * incoming reports with that record and sets the flags that end the wait. HandleInput must
 * therefore be able to run during the wait. Echoes and read data are kept in two buffers indexed
 * by device address, and a later reply overwrites only the bytes it covers.
 */
#include "update/kind1_link.h"

#include <algorithm>

#include "update/bootloader_session.h"
#include "update/core/hex_image.h"

namespace orvik {
namespace {

std::span<const std::uint8_t> Window(const std::vector<std::uint8_t>& buffer, std::uint16_t address,
                                     std::size_t length) {
  const std::size_t start = address;
  // The start is always inside the 0x10000-byte buffer, and the length is cut at its end: 57 bytes
  // from 0xFFF0 give a view of 16.
  return std::span(buffer).subspan(start, std::min(length, buffer.size() - start));
}

}  // namespace

Kind1Link::Kind1Link(BootloaderSession& session)
    : session_(session),
      echoes_(HEX_IMAGE_SIZE, HEX_ERASED_BYTE),
      readBack_(HEX_IMAGE_SIZE, HEX_ERASED_BYTE) {}

bool Kind1Link::WritePacket(const Kind1Packet& packet) {
  HidDevice* device = session_.Held(BOOTLOADER_KIND1);
  if (!device || !session_.IsHeldOpen(BOOTLOADER_KIND1)) return false;
  const Kind1Bytes bytes = ToBytes(packet);
  return device->WriteOutput(bytes) == static_cast<int>(bytes.size());
}

int Kind1Link::Transfer(std::uint8_t command, std::uint16_t address, std::span<const std::uint8_t> data) {
  const Kind1Packet packet = MakeKind1Packet(command, address, data);
  // Set before writing, so that a reply arriving during the fillers is already recognised. The
  // length is the packet's own, after any cut to 57 bytes.
  request_ = {true, packet.command, address, packet.length};
  replied_ = false;
  damaged_ = false;
  status_ = KIND1_TRANSFER_FAILED;
  bool written = WritePacket(packet);
  // The fillers carry their own sum, so a bootloader that checks every
  // packet drops them quietly instead of answering with a checksum error.
  Kind1Packet filler = packet;
  filler.command = KIND1_FILLER;
  SealKind1Packet(filler);
  for (int i = 0; written && i < fillerCount_; ++i) written = WritePacket(filler);
  if (written) {
    session_.SessionClock().WaitUntil(
        [this] { return replied_ || damaged_ || !session_.IsHeldOpen(BOOTLOADER_KIND1); },
        KIND1_REPLY_TIMEOUT_MS);
  }
  // Closes the request after a timeout too, so a reply that comes late changes nothing.
  request_.waiting = false;
  if (!replied_ || damaged_ || !session_.IsHeldOpen(BOOTLOADER_KIND1)) return KIND1_TRANSFER_FAILED;
  return status_;
}

bool Kind1Link::WriteRestart() { return WritePacket(MakeKind1Packet(KIND1_RESTART, 0, {})); }

bool Kind1Link::SendGuardReport(const Kind1GuardReport& report) {
  HidDevice* device = session_.Held(BOOTLOADER_KIND1);
  return device && session_.IsHeldOpen(BOOTLOADER_KIND1) && device->SetFeature(report);
}

std::span<const std::uint8_t> Kind1Link::Echoed(std::uint16_t address, std::size_t length) const {
  return Window(echoes_, address, length);
}

std::span<const std::uint8_t> Kind1Link::ReadBack(std::uint16_t address, std::size_t length) const {
  return Window(readBack_, address, length);
}

void Kind1Link::Keep(std::vector<std::uint8_t>& buffer, const Kind1Packet& reply) {
  const std::size_t address = Kind1Address(reply);
  // The length comes from the device: at 0xFFF0, 16 bytes just fit and 17 are dropped whole.
  if (reply.length > KIND1_PACKET_DATA || address + reply.length > buffer.size()) return;
  std::copy_n(reply.data, reply.length, buffer.begin() + static_cast<std::ptrdiff_t>(address));
}

void Kind1Link::HandleInput(std::uint8_t reportId, std::span<const std::uint8_t> data) {
  // The report id arrives apart from the data, which leaves 63 bytes.
  if (reportId != KIND1_PACKET_REPORT_ID || data.size() != KIND1_PACKET_SIZE - 1 || !request_.waiting) return;
  Kind1Bytes bytes;
  bytes[0] = reportId;
  std::copy(data.begin(), data.end(), bytes.begin() + 1);
  const Kind1Packet reply = FromBytes(bytes);
  if (!Kind1SumMatches(reply)) {
    // The request stays open, but damaged_ makes Transfer fail even if a good reply follows.
    damaged_ = true;
    return;
  }
  if (reply.command != request_.command) return;  // a late answer to something else
  if (Kind1Address(reply) != request_.address || reply.length != request_.length) {
    damaged_ = true;
    return;
  }
  if (reply.command == KIND1_WRITE) Keep(echoes_, reply);
  if (reply.command == KIND1_READ && !probing_) Keep(readBack_, reply);
  status_ = reply.status;
  replied_ = true;
  request_.waiting = false;
}

}  // namespace orvik
