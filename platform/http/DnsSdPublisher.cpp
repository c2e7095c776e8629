/*
 * Publishes a service through Avahi on a threaded poll. start makes the poll, schedules onConnect
 * as an immediate timeout and starts the thread. onConnect makes the client, whose state callback
 * adds the service once the daemon runs and withdraws it while the host name is registering. A
 * group collision picks Avahi's alternative name and adds again. wantedName_ is used only on the
 * poll thread. name_ and hasFailed_ sit under mutex_, so publishedName can be called from any
 * thread. fail clears the name and logs only the first failure.
 */
#include "DnsSdPublisher.h"

#include <avahi-client/client.h>
#include <avahi-client/publish.h>
#include <avahi-common/alternative.h>
#include <avahi-common/error.h>
#include <avahi-common/malloc.h>
#include <avahi-common/thread-watch.h>
#include <avahi-common/timeval.h>

#include "platform/foundation/Log.h"

namespace platform {
namespace {

constexpr const char* kDomain = "local.";

}  // namespace

DnsSdPublisher::DnsSdPublisher(std::string type, std::uint16_t port) : type_(std::move(type)), port_(port) {}

DnsSdPublisher::~DnsSdPublisher() {
  // With no poll, start never ran or failed at once, and there is nothing to stop or free.
  if (!poll_) return;
  // The poll thread is stopped first, so no callback runs while the client is freed.
  avahi_threaded_poll_stop(poll_);
  if (client_) avahi_client_free(client_);  // frees the entry group too
  avahi_threaded_poll_free(poll_);
}

void DnsSdPublisher::start() {
  poll_ = avahi_threaded_poll_new();
  if (!poll_) return fail("no Avahi poll");
  // The client is made on the poll thread: making it talks to the daemon, which may be slow to answer.
  const AvahiPoll* api = avahi_threaded_poll_get(poll_);
  timeval now{};
  // The timeout fires at the current time, i.e. at once on the poll thread, with `this` as its
  // context.
  api->timeout_new(api, avahi_elapse_time(&now, 0, 0), &DnsSdPublisher::onConnect, this);
  if (avahi_threaded_poll_start(poll_) < 0) return fail("the Avahi poll thread did not start");
}

std::optional<std::string> DnsSdPublisher::publishedName() const {
  std::lock_guard lock(mutex_);
  return name_;
}

void DnsSdPublisher::onConnect(AvahiTimeout* timeout, void* self) {
  auto* publisher = static_cast<DnsSdPublisher*>(self);
  const AvahiPoll* api = avahi_threaded_poll_get(publisher->poll_);
  // The timeout is one-shot and freed on entry.
  api->timeout_free(timeout);
  int error = 0;
  // The state handler works from its client argument, since the callback may run before client_ is
  // assigned.
  publisher->client_ = avahi_client_new(
      api, AvahiClientFlags(0),
      [](AvahiClient* client, AvahiClientState state, void* context) { onClientState(client, state, context); },
      publisher, &error);
  if (!publisher->client_) publisher->fail(avahi_strerror(error));
}

void DnsSdPublisher::onClientState(AvahiClient* client, int state, void* self) {
  auto* publisher = static_cast<DnsSdPublisher*>(self);
  switch (state) {
    case AVAHI_CLIENT_S_RUNNING:
      // addService also runs when RUNNING is reported again, and then returns early because the
      // group still holds the service.
      return publisher->addService(client);
    case AVAHI_CLIENT_S_COLLISION:
    case AVAHI_CLIENT_S_REGISTERING:
      // The host name is being (re)registered; the service comes back once the daemon runs again.
      if (publisher->group_) avahi_entry_group_reset(publisher->group_);
      // publishedName reports none until the service is added again under RUNNING.
      publisher->setName(std::nullopt);
      return;
    case AVAHI_CLIENT_FAILURE:
      return publisher->fail(avahi_strerror(avahi_client_errno(client)));
    default:
      return;
  }
}

void DnsSdPublisher::onGroupState(AvahiEntryGroup* group, int state, void* self) {
  auto* publisher = static_cast<DnsSdPublisher*>(self);
  if (state == AVAHI_ENTRY_GROUP_COLLISION) {
    // Avahi allocates the alternative name from the wanted one; it is copied, then freed with
    // avahi_free.
    char* alternative = avahi_alternative_service_name(publisher->wantedName_.c_str());
    publisher->wantedName_ = alternative;
    avahi_free(alternative);
    // Resetting empties the group, so addService's emptiness check lets the new name be added.
    avahi_entry_group_reset(group);
    publisher->addService(avahi_entry_group_get_client(group));
  } else if (state == AVAHI_ENTRY_GROUP_FAILURE) {
    publisher->fail(avahi_strerror(avahi_client_errno(avahi_entry_group_get_client(group))));
  }
}

void DnsSdPublisher::addService(AvahiClient* client) {
  if (!group_) {
    group_ = avahi_entry_group_new(
        client,
        [](AvahiEntryGroup* group, AvahiEntryGroupState state, void* context) { onGroupState(group, state, context); },
        this);
    if (!group_) return fail(avahi_strerror(avahi_client_errno(client)));
  }
  // A group that is not empty already holds the service.
  if (!avahi_entry_group_is_empty(group_)) return;
  // An empty name means the system's default: the host name.
  if (wantedName_.empty()) wantedName_ = avahi_client_get_host_name(client);
  int error = avahi_entry_group_add_service(group_, AVAHI_IF_UNSPEC, AVAHI_PROTO_UNSPEC, AvahiPublishFlags(0),
                                            wantedName_.c_str(), type_.c_str(), kDomain, nullptr, port_, nullptr);
  // A collision reported by the add itself takes the same path as a group collision: rename, reset
  // and add again.
  if (error == AVAHI_ERR_COLLISION) {
    return onGroupState(group_, AVAHI_ENTRY_GROUP_COLLISION, this);
  }
  // The commit runs only when the add succeeded; a failure at either step goes to fail with its
  // code.
  if (error >= 0) error = avahi_entry_group_commit(group_);
  if (error < 0) return fail(avahi_strerror(error));
  // The name is reported as soon as the commit is accepted, without waiting for the group's
  // established state.
  setName(wantedName_);
}

void DnsSdPublisher::fail(const std::string& reason) {
  bool first = false;
  {
    std::lock_guard lock(mutex_);
    // Every failure clears the name, but only the first is logged.
    first = !hasFailed_;
    hasFailed_ = true;
    name_.reset();
  }
  if (first) log("DNS-SD publishing of " + type_ + " failed: " + reason);
}

void DnsSdPublisher::setName(std::optional<std::string> name) {
  std::lock_guard lock(mutex_);
  name_ = std::move(name);
}

}  // namespace platform
