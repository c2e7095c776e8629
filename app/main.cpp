// The gamehost program: the application loop with AppDelegate as the application delegate.
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "ads/MakerServer.h"
#include "app/CommandLine.h"
#include "app/DefaultHome.h"
#include "app/Startup.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/OpenFileLimit.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/SignalExit.h"
#include "platform/foundation/URLConnection.h"
#include "platform/http/HttpServer.h"
#include "platform/ui/AlertPresenter.h"
#include "platform/ui/Application.h"
#include "platform/ui/Device.h"
#include "platform/ui/GtkAlertPresenter.h"
#include "platform/ui/Screen.h"
#include "platform/ui/WindowPresenter.h"
#include "platform/web/WebEngineFactory.h"
#include "platform/web/WebKitEngine.h"
#include "shell/AppDelegate.h"

namespace {

void terminateSoon() {
  platform::RunLoop::main()->async([] { platform::Application::shared().terminate(); });
}

int fail(const std::string& message) {
  std::cerr << "gamehost: " << message << "\n";
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  // First, so that no wait of the launch (a lock, a busy database) can hold the exit.
  platform::SignalExit::install();
  // The server needs a descriptor for every connection and every file it sends.
  if (const auto error = platform::raiseOpenFileLimit()) platform::log(error->description);

  const auto line = gamehost::CommandLine::parse({argv + 1, argv + argc}, GAMEHOST_DEMO_BUNDLE);
  if (line.help) {
    std::cout << gamehost::CommandLine::usage();
    return 0;
  }
  if (!line.error.empty()) {
    std::cerr << "gamehost: " << line.error << "\n" << gamehost::CommandLine::usage();
    return 2;
  }
  if (line.screen) platform::Screen::main().setMode(*line.screen);
  if (line.systemVersion) platform::Device::current().setSystemVersion(*line.systemVersion);
  if (!std::filesystem::is_regular_file(line.bundle / "Info.plist")) {
    return fail("no bundle at " + line.bundle.string() + " (a folder holding Info.plist, ad.bin and media/)");
  }
  platform::Bundle::setMainPath(line.bundle);
  const auto home = line.home ? line.home
                              : gamehost::DefaultHome::find(
                                    platform::Bundle::main()->infoString("CFBundleIdentifier").value_or("gamehost"));
  if (!home) return fail("no absolute home folder: HOME is empty or relative; give one with --home DIR");
  // The home, its settings table, the ad services and the orientation, in the order the launch needs.
  if (!gamehost::Startup::prepare(*home, gamehost::MakerServer::standard())) {
    return fail("cannot use " + home->string() + " as the home folder");
  }

  // Without a display the server still runs; the game then has no window to show in.
  const auto presenter = platform::WindowPresenter::create();
  if (presenter) {
    // The pages' own storage belongs to the home, as a mobile sandbox keeps it.
    const auto sandbox = platform::Sandbox::home();
    platform::WebEngineFactory::setMaker(
        platform::WebKitEngine::maker(sandbox / "Library" / "WebKit", sandbox / "Library" / "Caches" / "WebKit"));
    platform::AlertPresenter::setCurrent(std::make_shared<platform::GtkAlertPresenter>(*presenter));
  } else if (line.screenshot) {
    return fail("--screenshot needs a display (run under xvfb-run)");
  }
  if (presenter && line.screenshot) {
    presenter->saveScreenshotWhenLoaded(*line.screenshot, [path = *line.screenshot](bool written) {
      std::cout << (written ? "Screenshot saved to " : "Could not save the screenshot to ") << path.string()
                << std::endl;
    });
  }

  auto delegate = std::make_shared<gamehost::AppDelegate>();
  // The loop's first task: from here a signal asks for an ordered exit.
  platform::RunLoop::main()->async([delegate] {
    platform::SignalExit::loopRuns(terminateSoon);
    if (const auto& server = delegate->server(); server && server->listeningPort() != 0) {
      std::cout << "Serving the game at http://127.0.0.1:" << server->listeningPort() << "/" << std::endl;
    } else {
      std::cout << "The game is not served: its server did not start" << std::endl;
    }
  });
  const int status = platform::Application::shared().run(delegate);
  // A server that holds its answer must not hold the exit, nor the game's port with it.
  platform::URLConnection::cancelTransfersInFlight();
  return status;
}
