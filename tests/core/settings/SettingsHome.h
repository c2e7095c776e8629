#pragma once
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/foundation/Sandbox.h"
#include "tests/support/TempDir.h"

namespace gamehost {

// Each test gets an empty sandbox home, so the settings database starts out missing.
class SettingsHome : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(platform::Sandbox::setHome(home_.path())); }

  [[nodiscard]] std::filesystem::path documents() const { return home_.path() / "Documents"; }
  [[nodiscard]] std::filesystem::path database() const { return documents() / "BOOKINFO.db"; }

  testing_support::TempDir home_;
};

}  // namespace gamehost
