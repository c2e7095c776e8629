#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace platform {

// The platform log: one line per message on standard error, stamped with the local time and the
// process id, no levels. Tests may divert the lines to a sink of their own.
void log(std::string_view message);

using LogSink = std::function<void(const std::string& message)>;
// Replaces where messages go (the message without stamp); an empty sink restores standard error.
void setLogSink(LogSink sink);

}  // namespace platform
