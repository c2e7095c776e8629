/*
 * Walks a PNG chunk by chunk from just behind the signature. It appends the chunk types listed in
 * kEssential to a new string that begins with the signature, and stops after the first IEND or at
 * the end of the bytes.
 */
#include "platform/graphics/PngEssentialChunks.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace platform {
namespace {

using namespace std::string_view_literals;

constexpr std::string_view kSignature = "\x89PNG\r\n\x1A\n"sv;
// A chunk's length, type and CRC around its data.
constexpr std::size_t kFraming = 12;
constexpr std::array kEssential{"IHDR"sv, "PLTE"sv, "tRNS"sv, "IDAT"sv, "IEND"sv};

// Callers first check that at least kFraming bytes remain, so the four bytes read here always lie
// within `bytes`.
std::uint32_t bigEndian32(std::string_view bytes, std::size_t at) {
  std::uint32_t value = 0;
  for (std::size_t byte = at; byte < at + 4; ++byte) value = value << 8 | static_cast<unsigned char>(bytes[byte]);
  return value;
}

bool isEssential(std::string_view type) {
  for (const auto essential : kEssential) {
    if (type == essential) return true;
  }
  return false;
}

}  // namespace

std::optional<std::string> PngEssentialChunks::copy(std::string_view png) {
  std::string kept(kSignature);
  std::size_t at = kSignature.size();
  while (at < png.size()) {
    const std::size_t left = png.size() - at;
    if (left < kFraming) return std::nullopt;
    const std::uint32_t length = bigEndian32(png, at);
    // The check is written as a subtraction so that a length near 2^32 cannot wrap the sum. For
    // example, 20 bytes left allow data of at most 8.
    if (length > left - kFraming) return std::nullopt;
    const std::string_view type = png.substr(at + 4, 4);
    // Only the first chunk is held to this rule; a later IHDR is copied wherever it stands.
    if (at == kSignature.size() && type != "IHDR") return std::nullopt;
    if (isEssential(type)) kept.append(png.substr(at, kFraming + length));
    at += kFraming + length;
    if (type == "IEND") break;
  }
  if (kept.size() == kSignature.size()) return std::nullopt;  // not even an IHDR
  return kept;
}

}  // namespace platform
