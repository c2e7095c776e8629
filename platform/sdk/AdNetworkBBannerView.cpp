/*
 * Implements network B's test banner view. start refreshes the publisher id from the delegate and
 * logs. It then takes the script's answer, applying a FailInStart answer before returning and
 * scheduling any other half a second later on the main loop. answer sends Display to display,
 * which marks the view as having an ad before telling the delegate, and both failure kinds to
 * fail. Silent does nothing.
 */
#include "platform/sdk/AdNetworkBBannerView.h"

#include "platform/foundation/Log.h"
#include "platform/sdk/TestAdPainter.h"

namespace platform {
namespace {

// Pale blue with a blue border (#D6ECFF, #2F80ED).
constexpr Color kFill = Color::rgba(214 / 255.0, 236 / 255.0, 1.0);
constexpr Color kBorder = Color::rgba(47 / 255.0, 128 / 255.0, 237 / 255.0);
// How the log and the test banner show an ad unit tag or a publisher id that is not there.
constexpr const char* kNone = "(none)";

}  // namespace

std::shared_ptr<AdNetworkBBannerView> AdNetworkBBannerView::create() {
  auto view = std::make_shared<AdNetworkBBannerView>(Made{});
  AdNetworkBScript::shared().didMake(view);
  return view;
}

void AdNetworkBBannerView::setDelegate(std::weak_ptr<AdNetworkBBannerViewDelegate> delegate) {
  delegate_ = std::move(delegate);
  // The publisher id is read as soon as a delegate is set; an already expired delegate leaves the
  // previous id in place.
  askPublisherId();
}

void AdNetworkBBannerView::setAdUnitTag(std::optional<std::string> tag) {
  adUnitTag_ = std::move(tag);
  setNeedsDisplay();
}

void AdNetworkBBannerView::askPublisherId() {
  if (auto listener = delegate()) publisherId_ = listener->publisherId();
}

void AdNetworkBBannerView::start() {
  // Asked again so a delegate can change its answer between starts; when no delegate is alive the
  // last id is kept.
  askPublisherId();
  log("Ad network B (test mode): starting a banner for ad unit " + adUnitTag_.value_or(kNone) + ", publisher " +
      publisherId_.value_or(kNone));
  auto& script = AdNetworkBScript::shared();
  const auto scripted = script.answerForLoad();
  // With FailInStart, failedDisplayAd reaches the delegate before start returns, so the caller
  // must be ready for it inside start.
  if (scripted.kind == AdNetworkBAnswer::Kind::FailInStart) {
    answer(scripted);
  } else {
    script.answerAfter(self(), kAnswerDelaySeconds, scripted);
  }
}

void AdNetworkBBannerView::answer(const AdNetworkBAnswer& answer) {
  switch (answer.kind) {
    case AdNetworkBAnswer::Kind::Display:
      display();
      break;
    case AdNetworkBAnswer::Kind::Fail:
    case AdNetworkBAnswer::Kind::FailInStart:
      fail(answer.reason);
      break;
    case AdNetworkBAnswer::Kind::Silent:
      break;
  }
}

void AdNetworkBBannerView::display() {
  const auto view = self();  // a delegate may let go of the view while it is told
  hasAd_ = true;
  setNeedsDisplay();
  if (auto listener = delegate()) listener->willDisplayAd(view);
  // The delegate is locked again, so one released during willDisplayAd does not hear of the
  // impression.
  if (auto listener = delegate()) listener->didAdImpressed();
}

void AdNetworkBBannerView::fail(AdNetworkBFailReason reason) {
  if (auto listener = delegate()) listener->failedDisplayAd(reason);
}

void AdNetworkBBannerView::tap() {
  if (!hasAd_) return;
  if (auto listener = delegate()) listener->didAdClicked();
}

void AdNetworkBBannerView::touchesEnded(const TouchEvent& event) {
  if (bounds().contains(event.locationIn(*this))) tap();
}

void AdNetworkBBannerView::draw(cairo_t* context) const {
  if (hasAd_)
    TestAdPainter::paint(context, bounds(), kFill, kBorder, "Network B test ad \u00b7 " + adUnitTag_.value_or(kNone));
}

std::shared_ptr<AdNetworkBBannerView> AdNetworkBBannerView::self() {
  return std::static_pointer_cast<AdNetworkBBannerView>(shared_from_this());
}

}  // namespace platform
