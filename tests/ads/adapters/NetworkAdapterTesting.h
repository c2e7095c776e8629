#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <vector>

#include "ads/TQAdInfo.h"
#include "ads/TQAdInfoService.h"
#include "platform/ui/ViewControllerBase.h"
#include "tests/ads/adapters/AdapterReportRecorder.h"
#include "tests/support/ManualMainLoop.h"

namespace testing_support {

// A test of one network's adapter on the manual main loop, with a list of entries of its own, a
// recording delegate, and the network's script reset before and after.
template <typename Adapter, typename Script>
class NetworkAdapterTest : public ::testing::Test {
 protected:
  NetworkAdapterTest() { script.reset(); }
  ~NetworkAdapterTest() override { script.reset(); }

  // As the container starts one: delegate and root view controller first, then the first load.
  std::shared_ptr<Adapter> startAdapter() {
    auto adapter = std::make_shared<Adapter>(infoService);
    adapter->setDelegate(recorder);
    adapter->setRootViewController(controller);
    adapter->loadBanner();
    return adapter;
  }
  void addEntries(const std::vector<nlohmann::json>& entries) {
    for (const auto& entry : entries) {
      infoService->infos().push_back(gamehost::TQAdInfo::initWithRemoteDictionary(entry));
    }
  }

  ManualMainLoop main;
  Script& script = Script::shared();
  std::shared_ptr<gamehost::TQAdInfoService> infoService = std::make_shared<gamehost::TQAdInfoService>();
  std::shared_ptr<AdapterReportRecorder> recorder = std::make_shared<AdapterReportRecorder>();
  std::shared_ptr<platform::ViewControllerBase> controller = std::make_shared<platform::ViewControllerBase>();
};

// The cases of a table print and name their tests by `name`.
template <typename Case>
requires requires(const Case& c) { c.name; }
void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }
inline const auto caseName = [](const auto& info) { return std::string(info.param.name); };

}  // namespace testing_support
