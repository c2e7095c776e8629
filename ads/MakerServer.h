#pragma once
#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Result.h"
#include "platform/foundation/URLConnection.h"
#include "platform/foundation/URLResponse.h"

namespace gamehost {

// The maker's server, where the ad configuration, the house ads and the recommended application come
// from: its addresses for this application and the connection that asks it. Every request is a plain
// GET; the answer counts by its body alone, never by its HTTP status. Every answer is JSON, so a body
// over 1 MiB (answer_limits::kMaxAnswerBytes) is a failed answer, whatever the connection handed in
// allows. A test hands in the address of a stand-in and a connection with short time-outs.
class MakerServer {
 public:
  // `baseAddress` is scheme and host without a trailing "/".
  MakerServer(std::string baseAddress, std::string bundleIdentifier,
              platform::URLConnection connection = platform::URLConnection());

  // The deployment's server, asked for the main bundle's identifier.
  [[nodiscard]] static std::shared_ptr<const MakerServer> standard();

  [[nodiscard]] const std::string& bundleIdentifier() const { return bundleIdentifier_; }
  // "<base>/fanyi.php?&bid=…&op=<op>&sign=…": the signed request of the ad configuration ("ad") and
  // of the house ads ("myAd"). Nothing is percent-encoded.
  [[nodiscard]] std::string signedAddress(const std::string& op) const;
  // "<base>/pelumar/op.php?op=getRecommendApp&bid=…", unsigned.
  [[nodiscard]] std::string recommendAppAddress() const;

  // The answer's body as text: none after a transport error or for bytes that are not UTF-8.
  [[nodiscard]] static std::optional<std::string> bodyText(const platform::Result<platform::URLResponse>& answer);

  // Sends a GET for the address; `completion` runs on a new operation queue made for this request.
  void send(const std::string& address, platform::URLConnection::Completion completion) const;
  // Sends a GET for the address and blocks the calling thread until it ends.
  [[nodiscard]] platform::Result<platform::URLResponse> sendSynchronously(const std::string& address) const;

 private:
  std::string baseAddress_;
  std::string bundleIdentifier_;
  platform::URLConnection connection_;
};

}  // namespace gamehost
