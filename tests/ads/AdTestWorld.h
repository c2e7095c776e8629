#pragma once
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "ads/AdAdapterRegistry.h"
#include "ads/AdServices.h"
#include "ads/KeychainStamp.h"
#include "ads/MakerServer.h"
#include "ads/TQAdInfo.h"
#include "ads/TQAdInfoService.h"
#include "platform/foundation/Log.h"
#include "tests/ads/FakeAdAdapter.h"
#include "tests/ads/InMemoryAdKeychain.h"
#include "tests/support/ManualMainLoop.h"
#include "tests/support/RefusingPort.h"

namespace testing_support {

// What the ad mediation stands on, all of it the test's own: a manual main loop and clock, a list of
// entries, keychain items in memory, fake adapters under the real kinds' names, a maker's server that
// refuses every connection (a test may point it elsewhere), no bundle, and the log lines.
struct AdTestWorld {
  static constexpr const char* kBundleIdentifier = "com.example.gamehost.test";

  ManualMainLoop main;
  std::shared_ptr<gamehost::TQAdInfoService> infoService = std::make_shared<gamehost::TQAdInfoService>();
  std::shared_ptr<InMemoryAdKeychain> keychain = std::make_shared<InMemoryAdKeychain>();
  std::shared_ptr<gamehost::AdAdapterRegistry> adapters = std::make_shared<gamehost::AdAdapterRegistry>();
  // Every adapter made, in order.
  std::vector<std::shared_ptr<FakeAdAdapter>> made;
  // What the first load, and each refresh, of each new adapter does.
  FakeAdAdapter::Answer firstLoad = FakeAdAdapter::Answer::Nothing;
  FakeAdAdapter::Answer refresh = FakeAdAdapter::Answer::Nothing;
  std::vector<std::string> logs;
  RefusingPort noServer;
  std::shared_ptr<const gamehost::MakerServer> makerServer =
      std::make_shared<gamehost::MakerServer>(noServer.url(""), kBundleIdentifier);
  std::shared_ptr<const platform::Bundle> bundle;

  explicit AdTestWorld(const std::set<std::string>& kinds = {gamehost::AdAdapterRegistry::kNetworkAAdapter,
                                                             gamehost::AdAdapterRegistry::kNetworkBAdapter,
                                                             gamehost::AdAdapterRegistry::kHouseAdapter}) {
    for (const auto& kind : kinds) {
      adapters->add(kind, [this, kind] {
        auto adapter = std::make_shared<FakeAdAdapter>(kind);
        adapter->onLoad = firstLoad;
        adapter->onRefresh = refresh;
        made.push_back(adapter);
        return adapter;
      });
    }
    platform::setLogSink([this](const std::string& line) { logs.push_back(line); });
  }
  ~AdTestWorld() { platform::setLogSink(nullptr); }
  AdTestWorld(const AdTestWorld&) = delete;
  AdTestWorld& operator=(const AdTestWorld&) = delete;

  [[nodiscard]] gamehost::AdServices services() const {
    return {infoService, keychain, adapters, makerServer, bundle};
  }
  [[nodiscard]] double now() const { return main.clock->secondsSince1970(); }

  std::shared_ptr<gamehost::TQAdInfo> addEntry(const nlohmann::json& element) {
    infoService->infos().push_back(gamehost::TQAdInfo::initWithRemoteDictionary(element));
    return infoService->infos().back();
  }
  // A window of `type` that started `secondsAgo`, holding `count` shows.
  void storeWindow(int type, double secondsAgo, long count) {
    storeTime("adShowTimeInterval_" + std::to_string(type), secondsAgo);
    keychain->items["adShowCount_" + std::to_string(type)] = std::to_string(count);
  }
  // The item holds the time `secondsAgo` before now, as "%f" writes it.
  void storeTime(const std::string& item, double secondsAgo) {
    keychain->items[item] = gamehost::keychain_stamp::text(now() - secondsAgo);
  }
  [[nodiscard]] std::shared_ptr<FakeAdAdapter> lastAdapter() const { return made.empty() ? nullptr : made.back(); }
  void advance(double seconds) { main.loop->advance(seconds); }
  // Runs the main loop until `done` holds, for work that comes back from other threads.
  bool settle(const std::function<bool()>& done) { return main.loop->runUntil(done); }
};

}  // namespace testing_support
