/*
 * Builds the maker's server addresses from a base address and the bundle identifier, and sends
 * requests over one connection. That connection's body limit never exceeds kMaxAnswerBytes.
 * bodyText passes on an answer's body only when the request succeeded and the body is valid UTF-8.
 */
#include "ads/MakerServer.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "Deployment.h"
#include "ads/AnswerLimits.h"
#include "core/TQDictionary.h"
#include "core/UnicodeText.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/OperationQueue.h"
#include "platform/foundation/URL.h"
#include "platform/foundation/URLRequest.h"

namespace gamehost {

namespace {

platform::URLRequest requestFor(const std::string& address) {
  // A plain request for the address, with the request type's defaults.
  return platform::URLRequest::requestWithURL(platform::URL::fromString(address));
}

}  // namespace

MakerServer::MakerServer(std::string baseAddress, std::string bundleIdentifier, platform::URLConnection connection)
    : baseAddress_(std::move(baseAddress)),
      bundleIdentifier_(std::move(bundleIdentifier)),
      connection_(connection.withMaxBodyBytes(std::min(connection.maxBodyBytes(), answer_limits::kMaxAnswerBytes))) {}

std::shared_ptr<const MakerServer> MakerServer::standard() {
  return std::make_shared<MakerServer>(deployment::kServerBase,
                                       platform::Bundle::main()->infoString("CFBundleIdentifier").value_or(""));
}

std::string MakerServer::signedAddress(const std::string& op) const {
  // The op and bundle identifier are signed by dictionaryWithSign before they go into the query.
  const auto parameters = TQDictionary::dictionaryWithSign(nlohmann::json{{"op", op}, {"bid", bundleIdentifier_}});
  return baseAddress_ + "/fanyi.php?" + TQDictionary::dictionaryToURLStr(parameters);
}

std::string MakerServer::recommendAppAddress() const {
  // Unlike signedAddress, this address carries no signature, and the bundle identifier goes in as
  // it is.
  return baseAddress_ + "/pelumar/op.php?op=getRecommendApp&bid=" + bundleIdentifier_;
}

std::optional<std::string> MakerServer::bodyText(const platform::Result<platform::URLResponse>& answer) {
  // A failed request or a body that is not valid UTF-8 gives none, which AdConfiguration treats as
  // an unusable answer.
  if (!answer || !unicode_text::isValidUtf8(answer.value().body)) return std::nullopt;
  return answer.value().body;
}

void MakerServer::send(const std::string& address, platform::URLConnection::Completion completion) const {
  // Each send hands the connection a new operation queue of its own for its completion.
  connection_.sendAsynchronousRequest(requestFor(address), std::make_shared<platform::OperationQueue>(),
                                      std::move(completion));
}

platform::Result<platform::URLResponse> MakerServer::sendSynchronously(const std::string& address) const {
  // Blocks the calling thread until the answer arrives, under the same body limit.
  return connection_.sendSynchronousRequest(requestFor(address));
}

}  // namespace gamehost
