// Messages arriving on the single-instance socket: anything any local process
// sends. Exactly one well-formed frame decodes, and it encodes back unchanged.
// The same bytes, split into the messages of one connection, are judged as a
// conversation (a request and its path or function name) and as an answer orvikctl reads; a
// conversation that is ready encodes back to the same request.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <span>
#include <vector>

#include "base/instance_request.h"

namespace {

void CheckConversation(std::span<const std::uint8_t> data) {
  // The first byte says where the second message starts.
  if (data.empty()) return;
  const std::size_t cut = std::min<std::size_t>(data[0], data.size() - 1) + 1;
  std::vector<std::vector<std::uint8_t>> messages{{data.begin() + 1, data.begin() + cut}};
  if (cut < data.size()) messages.emplace_back(data.begin() + cut, data.end());
  const orvik::InstanceConversation c = orvik::DecodeInstanceConversation(messages);
  if (c.state != orvik::InstanceConversation::State::Ready) return;
  const auto frame =
      orvik::EncodeInstanceMessage(orvik::MakeInstanceRequest(c.call.kind, c.call.profile, c.call.button));
  if (messages[0].size() != frame.size() || std::memcmp(frame.data(), messages[0].data(), frame.size()) != 0)
    std::abort();
  if (messages.size() != 2) return;
  const auto again = c.call.kind == orvik::InstanceRequestKind::Assign
                         ? orvik::EncodeInstanceFunction(c.call.function)
                         : orvik::EncodeInstancePath(c.call.path);
  if (again != messages[1]) std::abort();
}

void CheckAnswer(std::span<const std::uint8_t> data) {
  const auto answer = orvik::DecodeInstanceAnswer(data);
  if (!answer) return;
  const auto bytes = orvik::EncodeInstanceAnswer(*answer);
  if (bytes.size() != data.size() || std::memcmp(bytes.data(), data.data(), data.size()) != 0) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> bytes(data, size);
  CheckConversation(bytes);
  CheckAnswer(bytes);
  const auto message = orvik::DecodeInstanceMessage(bytes);
  if (!message) return 0;
  orvik::ClassifyInstanceMessage(*message);
  const auto frame = orvik::EncodeInstanceMessage(*message);
  if (size != frame.size() || std::memcmp(frame.data(), data, size) != 0) std::abort();
  return 0;
}
