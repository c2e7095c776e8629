#pragma once

namespace platform {

// What the platform writes for a missing object inside a text, as a format's "%@" given none.
inline constexpr const char* kMissingText = "(null)";

}  // namespace platform
