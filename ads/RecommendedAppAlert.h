#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "ads/AdKeychain.h"
#include "ads/MakerServer.h"
#include "ads/TQRecommendApp.h"
#include "platform/foundation/Error.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/AlertViewDelegate.h"

namespace gamehost {

// The ad manager's recommended-app alert. From the second launch on, the maker's server is asked for
// another of its applications (at most once per two hours, counted from the last usable answer in the
// keychain item "appRecommendInterval"), and 10 s later an alert offers it unless the user accepted it
// once ("ads_<id>"), declined it twice ("ads_count_<id>") or today already had its alert
// ("ads_showAt_<Y-M-d>", set one time in three). The settings store keeps these flags and counts; the
// analytics SDK hears "03_01" (shown), "03_02" (accepted) and "03_03" (declined). Accepting opens the
// application's address when it is http or https. The alert's title and message are cut to 200 and
// 2,000 characters, and an application with an over-long text is no usable answer (AnswerLimits.h).
//
// Main thread, apart from the request and the reading of its answer, which run on the global queue.
class RecommendedAppAlert : public platform::AlertViewDelegate,
                            public std::enable_shared_from_this<RecommendedAppAlert> {
 public:
  static constexpr const char* kStampItem = "appRecommendInterval";
  static constexpr double kAlertDelaySeconds = 10.0;
  static constexpr const char* kDeclineTitle = "不了";
  static constexpr const char* kAcceptTitle = "去看看🍀";
  static constexpr std::int64_t kDeclineButton = 0;
  static constexpr std::int64_t kAcceptButton = 1;

  using Success = std::function<void()>;
  using Fail = std::function<void(const platform::Error& error)>;

  RecommendedAppAlert(std::shared_ptr<AdKeychain> keychain, std::shared_ptr<const MakerServer> server);

  // At launch: the first launch only notes itself; later ones fetch and may offer.
  void showPushAds();
  // Fetches the recommendation unless the last usable answer is two hours old or younger, in which case
  // `fail` hears "too more" / 404 before this returns. A usable answer becomes `recommendApp`; only
  // with a `success` does it also restart the two hours. Either callback may be empty.
  void getAppRecommendWithSuccess(Success success, Fail fail);

  void clickedButtonAtIndex(platform::AlertView& alertView, std::int64_t buttonIndex) override;

  [[nodiscard]] const std::shared_ptr<TQRecommendApp>& recommendApp() const { return recommendApp_; }

 private:
  // `json` is the answer as read on the worker: none when it was no JSON array or object.
  void apply(const std::optional<nlohmann::json>& json, const std::optional<platform::Error>& transportError,
             const Success& success, const Fail& fail);
  void offer();
  void showAlert(const std::shared_ptr<TQRecommendApp>& app, const std::string& dayName);

  std::shared_ptr<AdKeychain> keychain_;
  std::shared_ptr<const MakerServer> server_;
  std::shared_ptr<TQRecommendApp> recommendApp_;
};

}  // namespace gamehost
