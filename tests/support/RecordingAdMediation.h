#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "shell/AdMediation.h"

namespace testing_support {

// Stands in for the ad manager where the shell reaches it: records each call by name, and runs the
// hook of that name first, so a test can look at the world at that moment.
class RecordingAdMediation : public gamehost::AdMediation {
 public:
  std::vector<std::string> calls;
  std::function<void(const std::string& call)> onCall;
  std::weak_ptr<platform::ViewControllerBase> root;  // weak: the screen holds this double
  std::weak_ptr<platform::View> bannerView;

  void showPushAds() override { record("showPushAds"); }
  void showAdsFullScreen() override { record("showAdsFullScreen"); }
  void showAdsTail() override { record("showAdsTail"); }
  void setRootViewController(const std::shared_ptr<platform::ViewControllerBase>& controller) override {
    root = controller;
    record("setRootViewController");
  }
  void showAdsBannerAtView(const std::shared_ptr<platform::View>& view) override {
    bannerView = view;
    record("showAdsBannerAtView");
  }

 private:
  void record(const std::string& call) {
    calls.push_back(call);
    if (onCall) onCall(call);
  }
};

}  // namespace testing_support
