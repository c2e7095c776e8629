#pragma once
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>

#include "platform/foundation/Error.h"

namespace platform {

// What a connection's response hook answers with: a body of known length that the server reads piece
// by piece from any offset, so that nothing is held whole in memory, and range requests cost nothing.
class HttpResponse {
 public:
  using HeaderMap = std::map<std::string, std::string>;

  virtual ~HttpResponse() = default;

  [[nodiscard]] virtual std::uint64_t contentLength() const = 0;

  // The body's media type, none when unknown. The server sends it as "Content-Type", and on a
  // multi-range answer in each part, the answer itself being multipart.
  [[nodiscard]] virtual std::optional<std::string> contentType() const { return std::nullopt; }

  // Reads at most `buffer.size()` bytes from `offset`: the count read, 0 only past the end; none when
  // the data cannot be read.
  [[nodiscard]] virtual std::optional<std::size_t> readData(std::uint64_t offset, std::span<char> buffer) = 0;

  // Gets the body ready to be read; called before the header block goes out, so that a body that
  // cannot be had (out of descriptors, the file gone) is answered with an error instead of a 200 that
  // ends short. None when ready; the base is always ready.
  [[nodiscard]] virtual std::optional<Error> openBody() { return std::nullopt; }

  // The open file whose bytes at the body's offsets are the body, so that the server can send them
  // without copying them through memory; -1 when there is none, and the server reads readData.
  virtual int bodyFileDescriptor() { return -1; }

  // The optional extra-headers operation. A response that answers it returns its map, whose entries
  // the server adds after its own headers, each replacing an own header of the same name; the base
  // answers null.
  virtual HeaderMap* extraHeaders() { return nullptr; }
};

}  // namespace platform
