/*
 * Implements network A's test banner view. create registers each view with the shared script.
 * loadRequest takes the script's answer and schedules it on the main loop. answer records a
 * received ad and tells the delegate. tap plays the page's open and close callbacks in a row. The
 * delegate is locked afresh before each callback, so one released midway is skipped.
 */
#include "platform/sdk/AdNetworkABannerView.h"

#include "platform/foundation/Log.h"
#include "platform/sdk/TestAdPainter.h"

namespace platform {
namespace {

// Pale amber with an amber border (#FFF3C4, #E0A000).
constexpr Color kFill = Color::rgba(1.0, 243 / 255.0, 196 / 255.0);
constexpr Color kBorder = Color::rgba(224 / 255.0, 160 / 255.0, 0.0);

}  // namespace

std::shared_ptr<AdNetworkABannerView> AdNetworkABannerView::create(AdNetworkAAdSize size) {
  // Made is private, so only create can supply it; create also registers the view with the script
  // so a test can find it.
  auto view = std::make_shared<AdNetworkABannerView>(size, Made{});
  AdNetworkAScript::shared().didMake(view);
  return view;
}

AdNetworkABannerView::AdNetworkABannerView(AdNetworkAAdSize size, Made) : View(Rect({0.0, 0.0}, size.size())) {}

void AdNetworkABannerView::setAdUnitID(std::string adUnitID) {
  adUnitID_ = std::move(adUnitID);
  setNeedsDisplay();
}

void AdNetworkABannerView::loadRequest(const AdNetworkARequest&) {
  log("Ad network A (test mode): loading a banner for ad unit " + adUnitID_);
  auto& script = AdNetworkAScript::shared();
  // The answer is taken, and the load counted, now, though it arrives only after the delay. self()
  // needs the view to be owned by a shared_ptr, which create ensures.
  script.answerAfter(self(), kAnswerDelaySeconds, script.answerForLoad());
}

void AdNetworkABannerView::answer(const AdNetworkAAnswer& answer) {
  switch (answer.kind) {
    case AdNetworkAAnswer::Kind::Receive:
      hasAd_ = true;
      tapLeavesApplication_ = answer.tapLeavesApplication;
      setNeedsDisplay();
      // hasAd_ is set and a redraw asked for before the delegate hears, so a delegate that taps at
      // once gets the tap callbacks.
      if (auto listener = delegate()) listener->adViewDidReceiveAd(self());
      break;
    case AdNetworkAAnswer::Kind::Fail:
      if (auto listener = delegate()) listener->adViewDidFailToReceiveAd(self(), answer.error);
      break;
    case AdNetworkAAnswer::Kind::Silent:
      break;
  }
}

void AdNetworkABannerView::tap() {
  if (!hasAd_) return;
  const auto view = self();  // a delegate may let go of the view while it is told
  // The test ad's page has nothing to show, so it closes as soon as it opens.
  if (auto listener = delegate()) listener->adViewWillPresentScreen(view);
  if (tapLeavesApplication_) {
    if (auto listener = delegate()) listener->adViewWillLeaveApplication(view);
  }
  if (auto listener = delegate()) listener->adViewDidDismissScreen(view);
}

void AdNetworkABannerView::touchesEnded(const TouchEvent& event) {
  if (bounds().contains(event.locationIn(*this))) tap();
}

void AdNetworkABannerView::draw(cairo_t* context) const {
  if (hasAd_) TestAdPainter::paint(context, bounds(), kFill, kBorder, "Network A test ad \u00b7 " + adUnitID_);
}

std::shared_ptr<AdNetworkABannerView> AdNetworkABannerView::self() {
  return std::static_pointer_cast<AdNetworkABannerView>(shared_from_this());
}

}  // namespace platform
