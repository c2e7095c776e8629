#pragma once
#include <cstdio>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "ads/AdAdapterRegistry.h"
#include "ads/AdServices.h"
#include "ads/TQAdInfo.h"
#include "ads/TQAdInfoService.h"
#include "platform/foundation/Log.h"
#include "tests/ads/FakeAdAdapter.h"
#include "tests/ads/InMemoryAdKeychain.h"
#include "tests/support/ManualMainLoop.h"

namespace testing_support {

// What the ad mediation stands on, all of it the test's own: a manual main loop and clock, a list of
// entries, keychain items in memory, fake adapters under the real kinds' names, and the log lines.
struct AdTestWorld {
  ManualMainLoop main;
  std::shared_ptr<gamehost::TQAdInfoService> infoService = std::make_shared<gamehost::TQAdInfoService>();
  std::shared_ptr<InMemoryAdKeychain> keychain = std::make_shared<InMemoryAdKeychain>();
  std::shared_ptr<gamehost::AdAdapterRegistry> adapters = std::make_shared<gamehost::AdAdapterRegistry>();
  // Every adapter made, in order.
  std::vector<std::shared_ptr<FakeAdAdapter>> made;
  // What the first load of each new adapter does.
  FakeAdAdapter::Answer firstLoad = FakeAdAdapter::Answer::Nothing;
  std::vector<std::string> logs;

  explicit AdTestWorld(const std::set<std::string>& kinds = {gamehost::AdAdapterRegistry::kNetworkAAdapter,
                                                             gamehost::AdAdapterRegistry::kNetworkBAdapter,
                                                             gamehost::AdAdapterRegistry::kHouseAdapter}) {
    for (const auto& kind : kinds) {
      adapters->add(kind, [this, kind] {
        auto adapter = std::make_shared<FakeAdAdapter>(kind);
        adapter->onLoad = firstLoad;
        made.push_back(adapter);
        return adapter;
      });
    }
    platform::setLogSink([this](const std::string& line) { logs.push_back(line); });
  }
  ~AdTestWorld() { platform::setLogSink(nullptr); }
  AdTestWorld(const AdTestWorld&) = delete;
  AdTestWorld& operator=(const AdTestWorld&) = delete;

  [[nodiscard]] gamehost::AdServices services() const { return {infoService, keychain, adapters}; }
  [[nodiscard]] double now() const { return main.clock->secondsSince1970(); }

  std::shared_ptr<gamehost::TQAdInfo> addEntry(const nlohmann::json& element) {
    infoService->infos().push_back(gamehost::TQAdInfo::initWithRemoteDictionary(element));
    return infoService->infos().back();
  }
  // A window of `type` that started `secondsAgo`, holding `count` shows.
  void storeWindow(int type, double secondsAgo, long count) {
    char start[64];
    std::snprintf(start, sizeof start, "%f", now() - secondsAgo);
    keychain->items["adShowTimeInterval_" + std::to_string(type)] = start;
    keychain->items["adShowCount_" + std::to_string(type)] = std::to_string(count);
  }
  [[nodiscard]] std::shared_ptr<FakeAdAdapter> lastAdapter() const { return made.empty() ? nullptr : made.back(); }
  void advance(double seconds) { main.loop->advance(seconds); }
};

}  // namespace testing_support
