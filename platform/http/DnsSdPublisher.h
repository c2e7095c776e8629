#pragma once
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>

struct AvahiClient;
struct AvahiEntryGroup;
struct AvahiThreadedPoll;
struct AvahiTimeout;

namespace platform {

// Publishes one service over DNS-SD through the Avahi daemon: domain "local.", the given type and
// port, and the system's default name (the host name; Avahi's alternative on a collision). All Avahi
// work runs on Avahi's own poll thread and nothing waits for it, so a slow or missing daemon never
// holds up the caller. When no daemon answers, or it goes away, that is logged once and the service
// stays unpublished.
class DnsSdPublisher {
 public:
  DnsSdPublisher(std::string type, std::uint16_t port);
  ~DnsSdPublisher();
  DnsSdPublisher(const DnsSdPublisher&) = delete;
  DnsSdPublisher& operator=(const DnsSdPublisher&) = delete;

  // Starts publishing and returns at once.
  void start();

  // The name the service is published under; none while it is not.
  [[nodiscard]] std::optional<std::string> publishedName() const;

 private:
  static void onConnect(AvahiTimeout* timeout, void* self);
  static void onClientState(AvahiClient* client, int state, void* self);
  static void onGroupState(AvahiEntryGroup* group, int state, void* self);

  void addService(AvahiClient* client);
  void fail(const std::string& reason);
  void setName(std::optional<std::string> name);

  const std::string type_;
  const std::uint16_t port_;
  AvahiThreadedPoll* poll_ = nullptr;
  AvahiClient* client_ = nullptr;
  AvahiEntryGroup* group_ = nullptr;
  std::string wantedName_;  // poll thread only

  mutable std::mutex mutex_;
  bool hasFailed_ = false;
  std::optional<std::string> name_;
};

}  // namespace platform
