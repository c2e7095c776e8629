#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "ads/AdKeychain.h"
#include "ads/MakerServer.h"
#include "ads/TQAdInfoService.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Error.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/URLResponse.h"

namespace gamehost {

// The ad configuration: the JSON text that lists the ad network entries, from the maker's server,
// kept in the keychain ("adsKeyJSON", stamped in "adsKeyTimeInterval") and fresh for two hours.
//
// A fresh cache is delivered as it is. Otherwise the server is asked; an answer whose "ad" holds at
// least one element replaces the cache and its stamp. What is cached is what counts of the answer, its
// "result" and its bounded "ad" (AnswerLimits.h), not the text as received; a cached text over 1 MiB,
// which only an earlier version kept, reads as absent. When the answer is unusable a stale cache is
// delivered with its old stamp, so the next launch asks again; with no cache at all the bundle's
// default ("ad.bin") becomes the cache, stamped now. Whatever is delivered is read back from the
// keychain, so a lost store shows as what the keychain still holds.
//
// A keychain read that failed (another process holding the file) is never taken for an empty cache:
// nothing is stored on it, a stamp that could not be read counts as fresh, and a cache that could not
// be read is not delivered but reported as unreadable.
class AdConfiguration {
 public:
  static constexpr const char* kTextItem = "adsKeyJSON";
  static constexpr const char* kStampItem = "adsKeyTimeInterval";

  using Success = std::function<void(const std::string& text)>;
  using Fail = std::function<void(const std::optional<platform::Error>& error)>;
  // The keychain's error when the cache could not be read.
  using Unreadable = std::function<void(const platform::Error& error)>;

  AdConfiguration(std::shared_ptr<AdKeychain> keychain, std::shared_ptr<const MakerServer> server,
                  std::shared_ptr<const platform::Bundle> bundle);

  // Exactly one of the callbacks is called, once, on the main queue and never before this returns;
  // without `unreadable`, `fail` hears of a cache that could not be read. Main thread.
  void getAdsKey(Success success, Fail fail, Unreadable unreadable = {}) const;

  // Appends the entries of a text whose "result" is the number 0 (true and false count as 1 and 0):
  // one per element of an "ad" array, or one all-zero entry per member name of an "ad" object. Any
  // other text appends nothing. Only the first 1,000 elements count, less those with an over-long text.
  static void apply(const std::string& text, TQAdInfoService& infoService);

 private:
  struct Callbacks {
    Success success;
    Fail fail;
    Unreadable unreadable;
  };

  void answered(const platform::Result<platform::URLResponse>& answer, const Callbacks& callbacks) const;
  [[nodiscard]] std::optional<std::string> bundleDefault() const;
  void storeNow(const std::string& text) const;
  // Reads the cache back and delivers it, or fails with `error`, on the main queue.
  void deliver(const Callbacks& callbacks, std::optional<platform::Error> error) const;

  std::shared_ptr<AdKeychain> keychain_;
  std::shared_ptr<const MakerServer> server_;
  std::shared_ptr<const platform::Bundle> bundle_;
  // Held, not looked up from the worker: an answer may come back while the process exits.
  std::shared_ptr<platform::RunLoop> mainLoop_;
};

}  // namespace gamehost
