#include "app/CommandLine.h"

#include <functional>
#include <map>

namespace gamehost {

CommandLine CommandLine::parse(const std::vector<std::string>& arguments, const std::filesystem::path& defaultBundle) {
  CommandLine line;
  line.bundle = defaultBundle;
  const std::map<std::string, std::function<void(const std::string&)>> valued{
      {"--bundle", [&](const std::string& v) { line.bundle = v; }},
      {"--home", [&](const std::string& v) { line.home = v; }},
      {"--screen", [&](const std::string& v) { line.screen = v; }},
      {"--system-version", [&](const std::string& v) { line.systemVersion = v; }},
      {"--screenshot", [&](const std::string& v) { line.screenshot = v; }},
  };
  for (size_t i = 0; i < arguments.size(); ++i) {
    const auto& argument = arguments[i];
    if (argument == "--help" || argument == "-h") {
      line.help = true;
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
    option->second(arguments[++i]);
  }
  return line;
}

std::string CommandLine::usage() {
  return "usage: gamehost [--bundle DIR] [--home DIR] [--screen WxH[@scale]] [--system-version TEXT]\n"
         "                [--screenshot FILE]\n"
         "  --bundle DIR          the bundle: Info.plist, ad.bin, media/launch.storyboardc (default: the demo bundle)\n"
         "  --home DIR            the sandbox home with Documents/ and Library/Caches/\n"
         "                        (default: a folder named after the bundle identifier in the user's data directory)\n"
         "  --screen WxH[@scale]  the screen size in points and its scale (default 320x568@2)\n"
         "  --system-version TEXT the system version the device reports (default 8.0)\n"
         "  --screenshot FILE     save a PNG of the window once the page has loaded\n";
}

}  // namespace gamehost
