/*
 * House-ad banner adapter: `loadBanner` makes a tappable image view sized for the main screen,
 * then fetches the house ads, picks one at random, reports the load and sets the picture. A tap
 * opens the picked ad's link. Ads come from the maker's server when the keychain stamp has
 * expired; otherwise they come from the stored answer, parsed through a cache shared by all
 * adapters of one maker. Every failure is reported with no error.
 */
#include "ads/TQMyAdAdapter.h"

#include <algorithm>

#include "ads/AnswerLimits.h"
#include "ads/JsonValues.h"
#include "ads/KeychainStamp.h"
#include "ads/WebAddress.h"
#include "core/TQString.h"
#include "core/settings/TQSettingRecode.h"
#include "platform/foundation/Random.h"
#include "platform/foundation/RunLoop.h"
#include "platform/sdk/URLImageView.h"
#include "platform/ui/Application.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TapGestureRecognizer.h"

namespace gamehost {

namespace {

constexpr const char* kWhat = "house ads";

// A good answer: its house ads, and the text that is stored of it.
struct GoodAnswer {
  TQMyAdAdapter::Banners banners;
  std::string kept;
};

// The house ads of a good answer: a top-level object whose "result" is a number with the integer
// value 0 and whose "myAd" is a non-empty array of objects, each "id" a number or a text when given.
std::optional<GoodAnswer> readAnswer(const std::optional<std::string>& text) {
  if (!text || text->empty()) return std::nullopt;
  auto json = TQString::objectValue(*text);
  if (!json || !json->is_object()) return std::nullopt;
  const auto* result = json_values::member(*json, "result");
  if (!result || !json_values::isNumber(*result) || json_values::integerValue(result) != 0) return std::nullopt;
  // Bounded before "myAd" is checked, so the checks, the banners and the kept text all see the
  // bounded list.
  answer_limits::boundHouseAds(*json);
  const auto* ads = json_values::member(*json, "myAd");
  if (!ads || !ads->is_array() || ads->empty()) return std::nullopt;
  const bool wellFormed = std::all_of(ads->begin(), ads->end(), [](const nlohmann::json& element) {
    const auto* id = json_values::member(element, "id");
    return element.is_object() && (!id || json_values::isNumber(*id) || id->is_string());
  });
  if (!wellFormed) return std::nullopt;
  return GoodAnswer{TQMyAdAdapter::myAdsFromDicArr(ads), answer_limits::keptText(*json, "myAd")};
}

// The bounded "myAd" of a stored answer; null when there is none.
nlohmann::json storedAds(const std::string& text) {
  auto json = TQString::objectValue(text);
  // The stored text gets no check beyond holding "myAd"; a non-array there gives an empty list,
  // which `received` treats as keeping the earlier pick.
  if (!json || !json_values::member(*json, "myAd")) return nullptr;
  answer_limits::boundHouseAds(*json);
  return std::move(json->at("myAd"));
}

}  // namespace

TQMyAdAdapter::TQMyAdAdapter(std::shared_ptr<AdKeychain> keychain, std::shared_ptr<const MakerServer> server,
                             std::shared_ptr<ParsedAnswerCache> storedAnswers)
    : keychain_(std::move(keychain)), server_(std::move(server)), storedAnswers_(std::move(storedAnswers)) {}

AdAdapterRegistry::Maker TQMyAdAdapter::maker(std::shared_ptr<AdKeychain> keychain,
                                              std::shared_ptr<const MakerServer> server) {
  // Made once per maker, so each adapter it makes reuses the same parsed stored answers.
  return [keychain = std::move(keychain), server = std::move(server),
          storedAnswers = std::make_shared<ParsedAnswerCache>()] {
    return std::make_shared<TQMyAdAdapter>(keychain, server, storedAnswers);
  };
}

platform::Size TQMyAdAdapter::bannerSize(const platform::Size& screen) {
  // Landscape is a fixed 192×30. Portrait keeps the 320:50 ratio up to 90 high: a width of 375
  // gives 58.6, while a width of 768 gives 120, capped to 90.
  if (screen.width > screen.height) return {192.0, 30.0};
  return {screen.width, std::min(screen.width * 50.0 / 320.0, 90.0)};
}

TQMyAdAdapter::Banners TQMyAdAdapter::myAdsFromDicArr(const nlohmann::json* array) {
  Banners banners;
  if (!array || !array->is_array()) return banners;
  for (const auto& element : *array) banners.push_back(TQMyAdBanner::initWithDictionary(element));
  return banners;
}

std::shared_ptr<TQMyAdAdapter> TQMyAdAdapter::self() {
  return std::static_pointer_cast<TQMyAdAdapter>(shared_from_this());
}

void TQMyAdAdapter::loadBanner() {
  const auto size = bannerSize(platform::Screen::main().bounds().size);
  bannerView_ = std::make_shared<platform::URLImageView>(platform::Rect(0.0, 0.0, size.width, size.height));
  bannerView_->setUserInteractionEnabled(true);
  auto tap = std::make_shared<platform::TapGestureRecognizer>();
  tap->addTarget(self(), &TQMyAdAdapter::showMyAd);
  bannerView_->addGestureRecognizer(tap);
  showRandomAd();
}

void TQMyAdAdapter::removeBanner() {
  if (bannerView_) bannerView_->removeFromSuperview();
  bannerView_.reset();
}

void TQMyAdAdapter::showRandomAd() {
  // The failure may come on the request's queue; the view is taken now, as the main thread owns it.
  getMyAdsWithSuccess([adapter = self()](Banners banners) { adapter->received(banners); },
                      [adapter = self(), bannerView = bannerView_](const std::optional<platform::Error>&) {
                        adapter->reportFailureFromAnyThread(bannerView, std::nullopt);
                      });
}

void TQMyAdAdapter::received(const Banners& banners) {
  // An empty list keeps the earlier pick.
  if (!banners.empty()) adBanner_ = banners[platform::Random::next() % banners.size()];
  // Only an empty first answer gets here: no ad was ever picked.
  if (!adBanner_) {
    reportFailure(bannerView_, std::nullopt);
    return;
  }
  // The container places the banner at its size before the picture is there.
  reportReceived(bannerView_);
  // A link that `webAddress` rejects still sets whatever it answers; the load has already been
  // reported.
  if (bannerView_) bannerView_->setImageURL(webAddress(adBanner_->imageURL()));
}

void TQMyAdAdapter::showMyAd(platform::GestureRecognizer&) {
  if (!adBanner_) return;
  if (const auto url = webAddress(adBanner_->url())) platform::Application::shared().openURL(url->absoluteString());
}

void TQMyAdAdapter::getMyAdsWithSuccess(Success success, Fail fail) const {
  // The stamp is stored only after a good answer, so after a bad one it stays expired and the next
  // load asks the server again.
  if (keychain_stamp::hasExpired(*keychain_, kStampItem)) {
    server_->send(server_->signedAddress("myAd"),
                  [keychain = keychain_, success = std::move(success), fail = std::move(fail)](
                      platform::Result<platform::URLResponse> answer) { answered(*keychain, answer, success, fail); });
    return;
  }
  deliverCached(success, fail);
}

void TQMyAdAdapter::deliverCached(const Success& success, const Fail& fail) const {
  const auto text = TQSettingRecode::getSet(kAnswerSetting);
  if (!text || !answer_limits::fitsAnAnswer(*text, kWhat)) {
    fail(std::nullopt);
    return;
  }
  auto banners = myAdsFromDicArr(&storedAnswers_->parsed(*text, storedAds));
  // Delayed even though the text is at hand, so success comes after `getMyAdsWithSuccess` returns,
  // as on the server path.
  platform::RunLoop::main()->after(kCachedDeliverySeconds,
                                   [success, banners = std::move(banners)] { success(banners); });
}

void TQMyAdAdapter::answered(AdKeychain& keychain, const platform::Result<platform::URLResponse>& answer,
                             const Success& success, const Fail& fail) {
  // Runs on whatever queue the request answers on: `fail` is called in place, which is why the
  // failure callback goes through `reportFailureFromAnyThread`, while success is posted to the
  // main loop.
  auto good = readAnswer(MakerServer::bodyText(answer));
  if (!good) {
    fail(std::nullopt);
    return;
  }
  // The stamp and the kept text are stored before delivery, so a later load within the stamp's
  // time reads this answer from the setting.
  keychain_stamp::storeNow(keychain, kStampItem);
  TQSettingRecode::set(kAnswerSetting, good->kept);
  platform::RunLoop::main()->async([success, banners = std::move(good->banners)] { success(banners); });
}

}  // namespace gamehost
