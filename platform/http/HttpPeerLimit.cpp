/*
 * Keeps a per-address count of open connections in a map that it shares with the passes: admit
 * raises the count and hands out a pass, and the pass's destructor lowers the count and erases the
 * entry at zero.
 */
#include "HttpPeerLimit.h"

#include <string>
#include <utility>

#include "platform/foundation/Log.h"

namespace platform {

HttpPeerLimit::Pass::Pass(std::shared_ptr<Peers> peers, boost::asio::ip::address peer)
    : peers_(std::move(peers)), peer_(std::move(peer)) {}

HttpPeerLimit::Pass::~Pass() {
  if (!peers_) return;
  auto found = peers_->find(peer_);
  if (--found->second.open == 0) peers_->erase(found);
}

HttpPeerLimit::HttpPeerLimit(std::size_t perPeer) : perPeer_(perPeer), peers_(std::make_shared<Peers>()) {}

std::optional<HttpPeerLimit::Pass> HttpPeerLimit::admit(const boost::asio::ip::address& peer) {
  auto& entry = (*peers_)[peer];
  // refusing marks a run of refusals so that only its first is logged; the next admitted
  // connection ends the run.
  if (entry.open >= perPeer_) {
    if (!entry.refusing) {
      log("HTTP server: " + peer.to_string() + " has " + std::to_string(entry.open) +
          " connections open; closing its new ones");
    }
    entry.refusing = true;
    return std::nullopt;
  }
  ++entry.open;
  entry.refusing = false;
  return Pass(peers_, peer);
}

}  // namespace platform
