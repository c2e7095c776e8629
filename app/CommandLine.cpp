/*
 * Turns the argument list into options in one pass: "--help" or "-h" stands alone, every other
 * option takes the next argument as its value. The first problem stops the pass and leaves its
 * message in `error`, with the options read before it kept.
 */
#include "app/CommandLine.h"

#include <functional>
#include <map>
#include <sstream>

namespace gamehost {

namespace {

// The screen that "--screen TEXT" asks for; none, with the reason in `error`, when it cannot be had.
std::optional<platform::Screen::Mode> parseScreen(const std::string& text, std::string& error) {
  const auto mode = platform::Screen::parseMode(text);
  if (!mode) {
    error = "--screen wants WIDTHxHEIGHT[@SCALE], not " + text;
    return std::nullopt;
  }
  // Sizes are checked in pixels: 320x568@2 is 640x1136 and passes, 5000x5000@2 is 10000 a side and
  // is refused.
  const double width = mode->size.width * mode->scale;
  const double height = mode->size.height * mode->scale;
  // A screen that parses but is too big still leaves `screen` empty, since this returns none.
  if (width > CommandLine::kMaxPixelsASide || height > CommandLine::kMaxPixelsASide) {
    std::ostringstream reason;
    reason << "--screen " << text << " is " << width << "x" << height << " pixels; at most "
           << CommandLine::kMaxPixelsASide << " a side";
    error = reason.str();
    return std::nullopt;
  }
  return mode;
}

}  // namespace

CommandLine CommandLine::parse(const std::vector<std::string>& arguments, const std::filesystem::path& defaultBundle) {
  CommandLine line;
  line.bundle = defaultBundle;
  // The setters capture `line` by reference and write into it; a repeated option simply
  // overwrites, so the last one wins.
  const std::map<std::string, std::function<void(const std::string&)>> valued{
      {"--bundle", [&](const std::string& v) { line.bundle = v; }},
      {"--home", [&](const std::string& v) { line.home = v; }},
      {"--screen", [&](const std::string& v) { line.screen = parseScreen(v, line.error); }},
      {"--system-version", [&](const std::string& v) { line.systemVersion = v; }},
      {"--screenshot", [&](const std::string& v) { line.screenshot = v; }},
  };
  for (size_t i = 0; i < arguments.size(); ++i) {
    const auto& argument = arguments[i];
    if (argument == "--help" || argument == "-h") {
      line.help = true;
      // Help does not stop the pass; a later bad option still sets the error.
      continue;
    }
    const auto option = valued.find(argument);
    if (option == valued.end()) {
      line.error = "unknown option " + argument;
      return line;
    }
    if (i + 1 >= arguments.size()) {
      line.error = argument + " needs a value";
      return line;
    }
    // The ++i consumes the value, so a value that starts with "--" is taken as a value, not as an
    // option.
    option->second(arguments[++i]);
    // Of the setters, only the screen one can set an error.
    if (!line.error.empty()) return line;
  }
  return line;
}

std::string CommandLine::usage() {
  return "usage: gamehost [--bundle DIR] [--home DIR] [--screen WxH[@scale]] [--system-version TEXT]\n"
         "                [--screenshot FILE]\n"
         "  --bundle DIR          the bundle: Info.plist, ad.bin, media/launch.storyboardc (default: the demo bundle)\n"
         "  --home DIR            the sandbox home with Documents/ and Library/Caches/\n"
         "                        (default: a folder named after the bundle identifier in the user's data directory)\n"
         "  --screen WxH[@scale]  the screen size in points and its scale (default 320x568@2),\n"
         "                        at most 8192 pixels a side\n"
         "  --system-version TEXT the system version the device reports (default 8.0)\n"
         "  --screenshot FILE     save a PNG of the window once the page has loaded\n";
}

}  // namespace gamehost
