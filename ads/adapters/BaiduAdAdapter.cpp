/*
 * Drives ad network B's banner view from the latest network-B entry, and turns the network's
 * impression, click and failure callbacks into the base class's reports for the latest view.
 */
#include "ads/adapters/BaiduAdAdapter.h"

#include "ads/adapters/LastAdInfo.h"
#include "platform/foundation/MissingText.h"
#include "platform/geometry/Rect.h"

namespace gamehost {

namespace {

// The banner's frame, whatever the screen and its orientation.
const platform::Rect kBannerFrame(0, 0, 320, 48);

}  // namespace

BaiduAdAdapter::BaiduAdAdapter(std::shared_ptr<TQAdInfoService> infoService) : infoService_(std::move(infoService)) {}

void BaiduAdAdapter::load(TagForm form) {
  // Only a found entry replaces `info_`, so a list that later loses its entry still loads with the
  // old one.
  if (auto last = lastAdInfoOfType(infoService_->infos(), TQAdInfo::kNetworkB)) info_ = std::move(last);
  // With no entry ever, nothing is built and the earlier banner view, if any, stays the current
  // one.
  if (!info_) return;
  bannerView_ = platform::AdNetworkBBannerView::create();
  const auto& pid = info_->pid();
  // AsItIs may hand no tag at all; Text always hands a text.
  bannerView_->setAdUnitTag(form == TagForm::AsItIs ? pid : pid.value_or(platform::kMissingText));
  bannerView_->setAdType(platform::AdNetworkBBannerView::kBannerAdType);
  bannerView_->setFrame(kBannerFrame);
  bannerView_->setDelegate(std::static_pointer_cast<BaiduAdAdapter>(shared_from_this()));
  bannerView_->start();
}

void BaiduAdAdapter::removeBanner() {
  if (bannerView_) bannerView_->removeFromSuperview();
  bannerView_.reset();
}

std::optional<std::string> BaiduAdAdapter::publisherId() { return info_ ? info_->appKey() : std::nullopt; }

void BaiduAdAdapter::didAdImpressed() { reportReceived(bannerView_); }

void BaiduAdAdapter::didAdClicked() { reportClick(bannerView_); }

void BaiduAdAdapter::failedDisplayAd(platform::AdNetworkBFailReason reason) {
  // No error is made for a delegate that would not take it.
  const auto receiver = delegate();
  if (!receiver || !receiver->answers(TQAdAdapterDelegate::Operation::FailReviceAd)) return;
  // The description is empty; only the domain and code 404 tell one failure from another.
  reportFailure(bannerView_, platform::Error{errorDomain(reason), kFailureCode, ""});
}

std::string BaiduAdAdapter::errorDomain(platform::AdNetworkBFailReason reason) {
  using enum platform::AdNetworkBFailReason;
  switch (reason) {
    case NoAd:
      return "没有广告";
    case Network:
      return "网络异常";
    case Size:
      return "尺寸异常";
  }
  // Reached only for a reason value outside the three cases above.
  return "未知错误";  // the network may add reasons
}

}  // namespace gamehost
