#pragma once
#include <boost/asio/ip/address.hpp>
#include <cstddef>
#include <map>
#include <memory>
#include <optional>

namespace platform {

// Counts the open connections of each peer address, so that one host on the network cannot take all
// of the server's descriptors and lock the web view out. A connection holds a pass for as long as it
// is open; a peer with every pass out is refused, which is logged once for each run of refusals. Used
// on the server's connection strand only.
class HttpPeerLimit {
  struct Peer {
    std::size_t open = 0;
    bool refusing = false;
  };
  using Peers = std::map<boost::asio::ip::address, Peer>;

 public:
  // Gives its peer's place back when it goes.
  class Pass {
   public:
    Pass(std::shared_ptr<Peers> peers, boost::asio::ip::address peer);
    Pass(Pass&& other) noexcept = default;
    Pass& operator=(Pass&&) = delete;
    ~Pass();

   private:
    std::shared_ptr<Peers> peers_;  // null once moved from
    boost::asio::ip::address peer_;
  };

  explicit HttpPeerLimit(std::size_t perPeer);

  // A pass for a new connection from the peer; none when the peer already has `perPeer` open.
  [[nodiscard]] std::optional<Pass> admit(const boost::asio::ip::address& peer);

 private:
  std::size_t perPeer_;
  std::shared_ptr<Peers> peers_;  // shared with the passes, which may outlive the limit
};

}  // namespace platform
