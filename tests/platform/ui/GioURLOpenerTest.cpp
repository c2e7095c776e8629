#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/ui/Application.h"
#include "tests/support/DesktopURLRecorder.h"

// Opens through the desktop's real handler lookup: the test's own XDG folders make a recorder the
// default handler for https addresses, so nothing outside the test is launched. Runs in a process of
// its own, since GLib reads the XDG folders once.
TEST(GioURLOpener, LaunchesTheDesktopsDefaultHandlerForTheScheme) {
  testing_support::DesktopURLRecorder recorder;
  for (const auto& variable : recorder.environment()) putenv(strdup(variable.c_str()));

  ASSERT_TRUE(platform::Application::shared().openURL("https://apps.example.com/developer/id1"));
  EXPECT_EQ(recorder.waitForOpened(1), (std::vector<std::string>{"https://apps.example.com/developer/id1"}));
}
