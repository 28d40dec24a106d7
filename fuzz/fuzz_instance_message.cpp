// Frames arriving on the single-instance socket: anything any local process
// sends. Exactly one well-formed frame decodes, and it encodes back unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <span>

#include "app/core/instance_message.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto message = orvik::DecodeInstanceMessage(std::span(data, size));
  if (!message) return 0;
  orvik::ClassifyInstanceMessage(*message);
  const auto frame = orvik::EncodeInstanceMessage(*message);
  if (size != frame.size() || std::memcmp(frame.data(), data, size) != 0) std::abort();
  return 0;
}
