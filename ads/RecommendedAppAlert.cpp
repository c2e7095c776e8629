/*
 * Runs the recommended-app flow in order. A launch first clears the first-launch gate, then the
 * keychain stamp. The request and its parsing run on the global queue, and the result is applied
 * on the main run loop, where a usable app becomes recommendApp_ and renews the stamp. The
 * settings checks then decide whether an alert is scheduled for later. The alert's buttons write
 * the accepted flag or the decline count back to the settings store.
 */
#include "ads/RecommendedAppAlert.h"

#include <nlohmann/json.hpp>

#include "ads/AnswerLimits.h"
#include "ads/KeychainStamp.h"
#include "ads/WebAddress.h"
#include "core/LocalDate.h"
#include "core/TQString.h"
#include "core/TextNumbers.h"
#include "core/settings/TQSettingRecode.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/GlobalQueue.h"
#include "platform/foundation/Random.h"
#include "platform/sdk/Analytics.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"

namespace gamehost {

namespace {

// Written on the first launch; only once it reads as set do later launches ask the server.
constexpr const char* kNotFirstSetting = "notFirst";

// Per-application settings names: for id 42 these give "ads_42" and "ads_count_42".
std::string acceptedName(int64_t id) { return "ads_" + std::to_string(id); }
std::string declinesName(int64_t id) { return "ads_count_" + std::to_string(id); }
// The week-numbering year ("Y"), then month and day without leading zeros.
std::string dayName() {
  // Takes the clock's current seconds, so two calls on either side of midnight give different
  // names.
  return "ads_showAt_" + local_date::format(platform::Clock::current().secondsSince1970(), "Y-M-d");
}

bool isSet(const std::string& setting) {
  return text_numbers::boolValue(TQSettingRecode::getSet(setting).value_or(""));
}
// The stored decimal text read as a number; clickedButtonAtIndex writes it back in the same form.
int64_t countOf(const std::string& setting) {
  return text_numbers::integerValue(TQSettingRecode::getSet(setting).value_or(""));
}

// Reported when the answer parses but yields no usable "app" object.
platform::Error unusableAnswer() { return {"404", 404, "no recommended application in the answer"}; }

}  // namespace

RecommendedAppAlert::RecommendedAppAlert(std::shared_ptr<AdKeychain> keychain, std::shared_ptr<const MakerServer> server)
    : keychain_(std::move(keychain)), server_(std::move(server)) {}

void RecommendedAppAlert::showPushAds() {
  // The store is set up before any flag is read or written.
  TQSettingRecode::initDB();
  if (!isSet(kNotFirstSetting)) {
    TQSettingRecode::set(kNotFirstSetting, "1");
    return;
  }
  // The callback holds this object alive until offer runs; a failure is dropped without effect.
  getAppRecommendWithSuccess([alert = shared_from_this()] { alert->offer(); }, [](const platform::Error&) {});
}

void RecommendedAppAlert::getAppRecommendWithSuccess(Success success, Fail fail) {
  // While the stamp is still fresh, nothing is sent and the refusal reaches `fail` before this
  // returns.
  if (!keychain_stamp::hasExpired(*keychain_, kStampItem)) {
    if (fail) fail({"too more", 404, "asked less than two hours ago"});
    return;
  }
  // The worker task captures the main run loop, so apply and the callbacks always run there, never
  // on the worker.
  platform::GlobalQueue::shared().async([alert = shared_from_this(), mainLoop = platform::RunLoop::main(),
                                         success = std::move(success), fail = std::move(fail)] {
    const auto answer = alert->server_->sendSynchronously(alert->server_->recommendAppAddress());
    const auto text = MakerServer::bodyText(answer);
    // Read here, so that however large or deep the answer is, it costs this worker and never the main
    // thread; through the depth-limited reader, which takes only an array or an object. Bounded here too,
    // so the alert lays out no more than its limits.
    auto json = text ? TQString::objectValue(*text) : std::nullopt;
    if (json) answer_limits::boundRecommendation(*json);
    // A transport error is kept to report; a body that failed to parse becomes a JSON error in
    // apply instead.
    auto error = answer ? std::nullopt : std::optional(answer.error());
    mainLoop->async([alert, json = std::move(json), error = std::move(error), success, fail] {
      alert->apply(json, error, success, fail);
    });
  });
}

void RecommendedAppAlert::apply(const std::optional<nlohmann::json>& json,
                                const std::optional<platform::Error>& transportError, const Success& success,
                                const Fail& fail) {
  // A transport error wins over an unreadable body; either way recommendApp_ keeps its earlier
  // value.
  if (transportError || !json) {
    if (fail) fail(transportError.value_or(platform::Error{"JSON", 3840, "the answer is not JSON"}));
    return;
  }
  // An array answer, or an object whose "app" is missing or not an object, gives no application.
  const auto found = json->is_object() ? json->find("app") : json->end();
  // A null from initWithDictionary counts as unusable too.
  const auto app = found != json->end() && found->is_object() ? TQRecommendApp::initWithDictionary(*found) : nullptr;
  if (!app) {
    if (fail) fail(unusableAnswer());
    return;
  }
  recommendApp_ = app;
  // Without `success` the stamp is left as it was, so the next call may ask again at once.
  if (!success) return;
  // Stamped before `success` runs, so a `success` that asks again is refused.
  keychain_stamp::storeNow(*keychain_, kStampItem);
  success();
}

void RecommendedAppAlert::offer() {
  // Taken now so the checks and the delayed alert both use this answer's app, even if a later
  // answer replaces recommendApp_.
  const auto app = recommendApp_;
  // Named now: an alert whose checks ran before midnight marks the day it was checked on.
  const auto today = dayName();
  // Skips the offer if the app was accepted, or if its count is 2 or more (e.g. a stored "2" after
  // two declines), or if today is marked.
  if (isSet(acceptedName(app->id())) || countOf(declinesName(app->id())) >= 2 || isSet(today)) return;
  platform::RunLoop::main()->after(kAlertDelaySeconds,
                                  [alert = shared_from_this(), app, today] { alert->showAlert(app, today); });
}

void RecommendedAppAlert::showAlert(const std::shared_ptr<TQRecommendApp>& app, const std::string& dayName) {
  platform::Analytics::event("03_01");
  // The alert holds this object weakly as its delegate; the titles are ordered to match
  // kDeclineButton (0) and kAcceptButton (1).
  const auto alert = std::make_shared<platform::AlertView>(
      app->appName(), app->appDesc(), weak_from_this(), std::nullopt,
      std::vector<std::string>{kDeclineTitle, kAcceptTitle});
  alert->show();
  // The day is marked only when the draw leaves remainder 1; otherwise a later launch the same day
  // may offer again.
  if (platform::Random::next() % 3 == 1) TQSettingRecode::set(dayName, "1");
}

void RecommendedAppAlert::clickedButtonAtIndex(platform::AlertView&, std::int64_t buttonIndex) {
  // Acts on the current recommendApp_, which a newer answer may have replaced since the alert
  // appeared.
  const auto app = recommendApp_;
  if (!app) return;
  if (buttonIndex == kAcceptButton) {
    platform::Analytics::event("03_02");
    TQSettingRecode::set(acceptedName(app->id()), "1");
    // Nothing opens when webAddress gives no address for the app's URL.
    if (const auto url = webAddress(app->url())) platform::Application::shared().openURL(url->absoluteString());
  } else if (buttonIndex == kDeclineButton) {
    platform::Analytics::event("03_03");
    // Read and rewritten as decimal text, so a stored "1" becomes "2"; any other button index
    // changes nothing.
    TQSettingRecode::set(declinesName(app->id()), std::to_string(countOf(declinesName(app->id())) + 1));
  }
}

}  // namespace gamehost
