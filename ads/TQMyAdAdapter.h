#pragma once
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "ads/AdAdapterRegistry.h"
#include "ads/AdKeychain.h"
#include "ads/MakerServer.h"
#include "ads/ParsedAnswerCache.h"
#include "ads/TQAdAdapter.h"
#include "ads/TQMyAdBanner.h"
#include "platform/foundation/Error.h"
#include "platform/foundation/URLResponse.h"
#include "platform/geometry/Size.h"

namespace platform {
class GestureRecognizer;
class URLImageView;
}  // namespace platform

namespace gamehost {

// The house ads: the maker's own banners, shown when no ad network entry is eligible.
//
// The list comes from the maker's server ("op" "myAd") and is kept for two hours: what counts of the
// answer (its "result" and its bounded "myAd", AnswerLimits.h) in the setting "myAdInfo", the time of
// the last good answer in the keychain item "myAdTimeInterval". A stored text is parsed once while it
// stays the same, on the main thread; one over 1 MiB, which only an earlier version kept, reads as absent.
// Each load or refresh picks one ad at random, reports the banner view at once and then lets the view
// fetch the picture; a tap opens the ad's address. Only http and https addresses are fetched or opened.
// Of a list, only the first 1,000 ads count, less those with an over-long text (AnswerLimits.h).
//
// Failures carry no error. They reach the delegate on the main thread, also when the server's answer
// fails on the request's own queue. Main thread, apart from that completion.
class TQMyAdAdapter : public TQAdAdapter {
 public:
  static constexpr const char* kStampItem = "myAdTimeInterval";
  static constexpr const char* kAnswerSetting = "myAdInfo";
  static constexpr double kCachedDeliverySeconds = 0.5;

  using Banners = std::vector<std::shared_ptr<TQMyAdBanner>>;
  using Success = std::function<void(Banners banners)>;
  using Fail = std::function<void(const std::optional<platform::Error>& error)>;

  // `storedAnswers` keeps the stored text parsed; adapters that share it parse it once between them.
  TQMyAdAdapter(std::shared_ptr<AdKeychain> keychain, std::shared_ptr<const MakerServer> server,
                std::shared_ptr<ParsedAnswerCache> storedAnswers = std::make_shared<ParsedAnswerCache>());

  // The house ads' kind for the adapter registry: each adapter made shares the keychain, the server and
  // the parsed stored answer.
  [[nodiscard]] static AdAdapterRegistry::Maker maker(std::shared_ptr<AdKeychain> keychain,
                                                      std::shared_ptr<const MakerServer> server);

  // The banner's size on a screen of `screen` points: 192 × 30 in landscape, else the screen's width
  // and 50 points per 320 of it, at most 90.
  [[nodiscard]] static platform::Size bannerSize(const platform::Size& screen);
  // One banner per element of the array, in order; an absent array gives none.
  [[nodiscard]] static Banners myAdsFromDicArr(const nlohmann::json* array);

  void loadBanner() override;
  void refreshBanner() override { showRandomAd(); }
  void removeBanner() override;

  void showRandomAd();
  // The tap: opens the picked ad's address. Not a click for the delegate.
  void showMyAd(platform::GestureRecognizer& recognizer);
  // The list from the cache, 0.5 s later on the main queue, or from the server. `fail` runs at once,
  // before this returns, when the cache is fresh but its text is gone; on the request's queue when the
  // server's answer is no good.
  void getMyAdsWithSuccess(Success success, Fail fail) const;

  [[nodiscard]] const std::shared_ptr<platform::URLImageView>& bannerView() const { return bannerView_; }
  [[nodiscard]] const std::shared_ptr<TQMyAdBanner>& adBanner() const { return adBanner_; }

 private:
  [[nodiscard]] std::shared_ptr<TQMyAdAdapter> self();
  void received(const Banners& banners);
  void deliverCached(const Success& success, const Fail& fail) const;
  // On the request's queue.
  static void answered(AdKeychain& keychain, const platform::Result<platform::URLResponse>& answer,
                       const Success& success, const Fail& fail);

  std::shared_ptr<AdKeychain> keychain_;
  std::shared_ptr<const MakerServer> server_;
  std::shared_ptr<ParsedAnswerCache> storedAnswers_;
  std::shared_ptr<platform::URLImageView> bannerView_;
  std::shared_ptr<TQMyAdBanner> adBanner_;
};

}  // namespace gamehost
