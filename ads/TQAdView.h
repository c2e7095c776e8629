#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "ads/AdServices.h"
#include "ads/TQAdAdapter.h"
#include "ads/TQAdAdapterDelegate.h"
#include "ads/TQAdInfo.h"
#include "ads/TQAdViewDelegate.h"
#include "platform/foundation/Error.h"
#include "platform/foundation/Result.h"
#include "platform/ui/View.h"

namespace platform {
class ViewControllerBase;
}  // namespace platform

namespace gamehost {

// The banner container at the bottom of the game screen.
//
// A container chooses once, when it is made: it resets the show windows that have run out, loads each
// entry's show count, takes the eligible entry of highest priority (the last of equals; none means the
// house ads) and starts that entry's adapter. A new choice is a new container, which the ad manager
// makes. Each received ad places the container bottom-centre in its superview at the banner's size,
// shows the banner and counts one show for the entry's type; a click counts 10. The counts and window
// starts live in the keychain per type ("adShowCount_%d", "adShowTimeInterval_%d"), so two entries of
// one type share a count while each keeps its own limit. A window runs from its start until the first
// container made 86400 s or more later; only that container resets the type's count to 0. Counts add
// up to the largest 64-bit number and stay there.
//
// A container that could not read the keychain (another process holding it) chooses nothing, resets
// and stores nothing, and reports a failure instead of a load; the ad manager's retry of that failure
// makes it read and choose again. Taking the failed read for absent items would restart every window
// and then write the new counts over the stored ones.
//
// Everything runs on the main thread.
class TQAdView : public platform::View, public TQAdAdapterDelegate {
  struct Made {
    explicit Made() = default;
  };

 public:
  static constexpr int64_t kBannerType = 0;
  static constexpr int64_t kBottomCentre = 0;

  // A hidden container that has chosen its entry and started its adapter's first load; a report of
  // that load reaches no delegate yet, except a failure, which is kept for `setDelegate`, as is the
  // keychain's error when the counts could not be read. Only kBannerType loads anything; only
  // kBottomCentre moves the container.
  [[nodiscard]] static std::shared_ptr<TQAdView> initWithType(
      int64_t type, int64_t postion, const std::shared_ptr<platform::ViewControllerBase>& rootViewController,
      AdServices services);
  TQAdView(AdServices services, Made);
  ~TQAdView() override;

  // Resets the windows that have run out and loads every entry's count; when the keychain could not be
  // read, changes nothing and answers why.
  platform::Result<void> initAdData();
  [[nodiscard]] platform::Result<int64_t> showCountForType(int64_t type) const;
  // Starts a new window for the type, with the count 0, when its window has run out.
  platform::Result<void> clearAdLimitDataForType(int64_t type);
  void updateShowCountStoreTo(int64_t count, int64_t type);
  // Asks the adapter again; the ad manager calls it after each failure. A container that could not
  // read its counts reads and chooses now instead.
  void refreshAd();

  [[nodiscard]] bool answers(Operation) const override { return true; }
  void adAdapterDidReviceAd(const std::shared_ptr<platform::View>& bannerView) override;
  void adAdapterFailReviceAd(const std::shared_ptr<platform::View>& bannerView,
                             const std::optional<platform::Error>& error) override;
  void adAdapterDidClicked(const std::shared_ptr<platform::View>& bannerView) override;

  // Places the container for the banner's size and reports the placement.
  void fitSizeToBannerView(const std::shared_ptr<platform::View>& bannerView);
  // Re-places the container for each of its banner views.
  void didOrientationChange();

  // What the first delegate hears of a failure that the adapter reported before any delegate was set.
  enum class HeldFailure {
    Report,
    // For a container that its maker asks again at once: a second answer to one failure would start a
    // second retry beside the first.
    Drop,
  };

  [[nodiscard]] std::shared_ptr<TQAdViewDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(const std::shared_ptr<TQAdViewDelegate>& delegate, HeldFailure held = HeldFailure::Report);
  [[nodiscard]] bool isMy() const { return isMy_; }
  void setIsMy(bool isMy) { isMy_ = isMy; }
  [[nodiscard]] int64_t position() const { return position_; }
  void setPosition(int64_t position) { position_ = position; }
  [[nodiscard]] const std::shared_ptr<TQAdAdapter>& adAdapter() const { return adAdapter_; }
  void setAdAdapter(std::shared_ptr<TQAdAdapter> adapter) { adAdapter_ = std::move(adapter); }
  [[nodiscard]] int64_t type() const { return type_; }
  void setType(int64_t type) { type_ = type; }
  // The chosen entry; none means the house ads.
  [[nodiscard]] const std::shared_ptr<TQAdInfo>& adInfo() const { return adInfo_; }
  void setAdInfo(std::shared_ptr<TQAdInfo> info) { adInfo_ = std::move(info); }

 private:
  struct Failure {
    std::shared_ptr<platform::View> bannerView;
    std::optional<platform::Error> error;
  };

  [[nodiscard]] std::shared_ptr<TQAdView> self();
  void startBanner(const std::shared_ptr<platform::ViewControllerBase>& rootViewController);
  [[nodiscard]] std::shared_ptr<TQAdInfo> chooseAdInfo() const;
  // Starts new windows for the types whose windows have run out; answers each type's count, by the
  // number in its item names.
  platform::Result<std::unordered_map<int32_t, int64_t>> loadShowWindows(const std::vector<int64_t>& types);
  void observeOrientation();
  void countShows(int64_t shows);
  [[nodiscard]] bool isAtLimit() const;
  // Reports the failure, or keeps it for the first delegate.
  void fail(Failure failure);
  void reportFailure(const Failure& failure);
  template <typename Send>
  void report(TQAdViewDelegate::Operation operation, Send&& send);

  AdServices services_;
  std::weak_ptr<TQAdViewDelegate> delegate_;
  bool delegateSet_ = false;
  std::optional<Failure> failureBeforeDelegate_;
  bool isMy_ = false;
  int64_t position_ = kBottomCentre;
  std::shared_ptr<TQAdAdapter> adAdapter_;
  int64_t type_ = kBannerType;
  std::shared_ptr<TQAdInfo> adInfo_;
  // Whether the choice was made; not while the keychain could not be read.
  bool hasChosen_ = false;
  // Kept for a choice made after the first: the manager holds its root view controller weakly too.
  std::weak_ptr<platform::ViewControllerBase> rootViewController_;
};

}  // namespace gamehost
