#include "ads/AdConfiguration.h"

#include "ads/AnswerLimits.h"
#include "ads/JsonValues.h"
#include "ads/KeychainStamp.h"
#include "core/TQDictionary.h"
#include "core/TQString.h"
#include "core/UnicodeText.h"
#include "platform/foundation/FileContents.h"
#include "platform/foundation/RunLoop.h"

namespace gamehost {

namespace {

// The default configuration shipped in the bundle, a short JSON text; a bundle file, so a link at it
// is followed.
constexpr std::size_t kMaxDefaultBytes = 1024 * 1024;

constexpr const char* kWhat = "ad configuration";

// What is cached of a configuration worth caching, a top-level object whose "ad" holds at least one
// element: its "result" and its bounded "ad", none of its other members. Its "result" is not looked at.
std::optional<std::string> keptConfiguration(const std::optional<std::string>& text) {
  if (!text || text->empty()) return std::nullopt;
  auto json = TQString::objectValue(*text);
  if (!json) return std::nullopt;
  const auto* ads = TQDictionary::safeObjectForKey(*json, "ad");
  if (!ads || !(ads->is_array() || ads->is_object()) || ads->empty()) return std::nullopt;
  answer_limits::boundConfiguration(*json);
  return answer_limits::keptText(*json, "ad");
}

// The cache as it is read back: a text longer than any answer kept now reads as absent.
platform::Result<AdKeychain::Text> readCache(const AdKeychain& keychain) {
  auto text = keychain.get(AdConfiguration::kTextItem);
  if (text && text.value() && !answer_limits::fitsAnAnswer(*text.value(), kWhat)) return AdKeychain::Text();
  return text;
}

}  // namespace

AdConfiguration::AdConfiguration(std::shared_ptr<AdKeychain> keychain, std::shared_ptr<const MakerServer> server,
                                 std::shared_ptr<const platform::Bundle> bundle)
    : keychain_(std::move(keychain)),
      server_(std::move(server)),
      bundle_(std::move(bundle)),
      mainLoop_(platform::RunLoop::main()) {}

void AdConfiguration::getAdsKey(Success success, Fail fail, Unreadable unreadable) const {
  Callbacks callbacks{std::move(success), std::move(fail), std::move(unreadable)};
  if (!keychain_stamp::hasExpired(*keychain_, kStampItem)) {
    deliver(callbacks, std::nullopt);
    return;
  }
  // The completion keeps a copy of this object's references, so it may outlive its maker.
  server_->send(server_->signedAddress("ad"),
                [configuration = *this, callbacks = std::move(callbacks)](
                    platform::Result<platform::URLResponse> answer) { configuration.answered(answer, callbacks); });
}

void AdConfiguration::answered(const platform::Result<platform::URLResponse>& answer,
                               const Callbacks& callbacks) const {
  const auto defaultText = bundleDefault();
  if (const auto kept = keptConfiguration(MakerServer::bodyText(answer))) {
    storeNow(*kept);
  } else if (defaultText && !defaultText->empty()) {
    // Only over a cache known to be empty: one that could not be read may hold a good configuration.
    const auto cached = readCache(*keychain_);
    if (cached && cached.value().value_or("").empty()) storeNow(*defaultText);
  }
  deliver(callbacks, answer ? std::nullopt : std::optional(answer.error()));
}

std::optional<std::string> AdConfiguration::bundleDefault() const {
  const auto path = bundle_ ? bundle_->pathForResource("ad", "bin") : std::nullopt;
  if (!path) return std::nullopt;
  auto bytes = platform::FileContents::read(*path, kMaxDefaultBytes, platform::FileContents::AtLink::Follow)
                   .valueOr(std::nullopt);
  if (!bytes || !unicode_text::isValidUtf8(*bytes)) return std::nullopt;
  return bytes;
}

void AdConfiguration::storeNow(const std::string& text) const {
  // A lost store is not noticed here: delivery reads back whatever the keychain holds.
  (void)keychain_->set(kTextItem, text);
  keychain_stamp::storeNow(*keychain_, kStampItem);
}

void AdConfiguration::deliver(const Callbacks& callbacks, std::optional<platform::Error> error) const {
  mainLoop_->async([keychain = keychain_, callbacks, error = std::move(error)] {
    const auto text = readCache(*keychain);
    if (!text) {
      if (callbacks.unreadable) return callbacks.unreadable(text.error());
      return callbacks.fail(error ? error : std::optional(text.error()));
    }
    if (text.value() && !text.value()->empty()) {
      callbacks.success(*text.value());
    } else {
      callbacks.fail(error);
    }
  });
}

void AdConfiguration::apply(const std::string& text, TQAdInfoService& infoService) {
  auto json = TQString::objectValue(text);
  if (!json) return;
  const auto* result = TQDictionary::safeObjectForKey(*json, "result");
  if (!result || !json_values::isNumber(*result) || json_values::integerValue(result) != 0) return;
  // Bounded here, where the cached text passes too, rather than when an answer arrives.
  answer_limits::boundConfiguration(*json);
  const auto* ads = TQDictionary::safeObjectForKey(*json, "ad");
  if (!ads) return;
  auto& infos = infoService.infos();
  if (ads->is_array()) {
    for (const auto& element : *ads) infos.push_back(TQAdInfo::initWithRemoteDictionary(element));
  } else if (ads->is_object()) {
    // The platform walks an object by its member names, each of which makes an all-zero record.
    for (const auto& entry : ads->items()) infos.push_back(TQAdInfo::initWithRemoteDictionary(entry.key()));
  }
}

}  // namespace gamehost
