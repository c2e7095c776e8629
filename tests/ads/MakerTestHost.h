#pragma once
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include "Deployment.h"
#include "ads/MakerServer.h"
#include "core/settings/TQSettingRecode.h"
#include "platform/foundation/Random.h"
#include "platform/foundation/Sandbox.h"
#include "platform/ui/Application.h"
#include "tests/support/MakerServerStandIn.h"
#include "tests/support/RecordingURLOpener.h"
#include "tests/support/TempDir.h"

namespace testing_support {

// What code that talks to the maker's server runs in, for the life of the object: a sandbox home of
// its own with the settings table, the stand-in server with a connection of short limits, the random
// draws (`nextRandom`) and the opened addresses in the test's hands.
struct MakerTestHost {
  static constexpr const char* kBundleIdentifier = "com.example.gamehost.test";

  TempDir home;
  MakerServerStandIn standIn{deployment::kSignKey};
  std::shared_ptr<gamehost::MakerServer> server = std::make_shared<gamehost::MakerServer>(
      standIn.baseAddress(), kBundleIdentifier, platform::URLConnection(std::chrono::seconds(1), 64 * 1024));
  std::shared_ptr<RecordingURLOpener> opener = std::make_shared<RecordingURLOpener>();
  std::uint32_t nextRandom = 0;

  MakerTestHost() {
    EXPECT_TRUE(platform::Sandbox::setHome(home.path()));
    gamehost::TQSettingRecode::initDB();
    platform::Random::setSource([this] { return nextRandom; });
    platform::Application::shared().setURLOpener(opener);
  }
  ~MakerTestHost() {
    platform::Random::setSource(nullptr);
    platform::Application::shared().setURLOpener(nullptr);
  }
  MakerTestHost(const MakerTestHost&) = delete;
  MakerTestHost& operator=(const MakerTestHost&) = delete;
};

}  // namespace testing_support
