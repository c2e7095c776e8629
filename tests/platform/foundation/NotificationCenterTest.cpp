/*
 * Tests NotificationCenter: observers register a handler for a name, optionally limited to one
 * sender, and post runs the matching handlers. Observer only holds strings that handlers append.
 * Banner is a sender whose Object base comes after another base. The tests check delivery on the
 * posting thread before post returns, filtering by name and sender, getting the sender back as its
 * own class, that a released observer is never called, and removing all of an observer's
 * registrations, even during a post.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/foundation/NotificationCenter.h"

using platform::Notification;
using platform::NotificationCenter;

namespace {
struct Observer {
  std::vector<std::string> seen;
};

// A sender whose Object base is not its first base, as a banner view with delegate interfaces is.
struct Interface {
  // Interface is polymorphic and holds data, so in Banner a pointer to the Object base may differ
  // from a pointer to the Banner itself.
  virtual ~Interface() = default;
  int padding = 7;
};
struct Banner : Interface, platform::Object {
  explicit Banner(double height) : height(height) {}
  double height;
};
}  // namespace

TEST(NotificationCenter, DeliversSynchronouslyInsidePostOnThePostingThread) {
  NotificationCenter center;
  auto observer = std::make_shared<Observer>();
  // Set inside the handler and compared inside the poster thread.
  std::thread::id deliveredOn;
  center.addObserver(observer, "Changed", nullptr, [&](const Notification& n) {
    observer->seen.push_back(n.name);
    deliveredOn = std::this_thread::get_id();
  });
  // The checks run inside the poster thread, right after post returns.
  std::thread poster([&] {
    center.post("Changed");
    EXPECT_EQ(observer->seen.size(), 1u) << "delivered before post returned";
    EXPECT_EQ(deliveredOn, std::this_thread::get_id());
  });
  poster.join();
}

TEST(NotificationCenter, SenderFilterAndNames) {
  NotificationCenter center;
  auto sender = std::make_shared<Banner>(1);
  auto other = std::make_shared<Banner>(2);
  auto observer = std::make_shared<Observer>();
  center.addObserver(observer, "A", nullptr, [&](const Notification&) { observer->seen.push_back("any"); });
  center.addObserver(observer, "A", sender.get(), [&](const Notification&) { observer->seen.push_back("filtered"); });
  // sender matches both "A" registrations, in the order they were added; other matches only the
  // unfiltered one; "B" matches none. That gives any, filtered, any.
  center.post("A", sender);
  center.post("A", other);
  center.post("B", sender);
  EXPECT_EQ(observer->seen, (std::vector<std::string>{"any", "filtered", "any"}));
}

TEST(NotificationCenter, ObjectReachesTheHandlerAsItsOwnClass) {
  NotificationCenter center;
  auto observer = std::make_shared<Observer>();
  auto banner = std::make_shared<Banner>(50);
  std::shared_ptr<Banner> received;
  center.addObserver(observer, "A", nullptr,
                     [&](const Notification& n) { received = std::dynamic_pointer_cast<Banner>(n.object); });
  center.post("A", banner);
  // The same pointer as the one posted, so height reads 50.
  ASSERT_EQ(received, banner);
  EXPECT_EQ(received->height, 50);
}

TEST(NotificationCenter, GoneObserverIsNeverCalled) {
  NotificationCenter center;
  int calls = 0;
  auto observer = std::make_shared<Observer>();
  center.addObserver(observer, "A", nullptr, [&](const Notification&) { ++calls; });
  // Releasing the only owner before the post means the handler must not run.
  observer.reset();
  center.post("A");
  EXPECT_EQ(calls, 0);
}

TEST(NotificationCenter, RemoveObserverEndsEveryRegistration) {
  NotificationCenter center;
  int calls = 0;
  auto observer = std::make_shared<Observer>();
  auto kept = std::make_shared<Observer>();
  center.addObserver(observer, "A", nullptr, [&](const Notification&) { ++calls; });
  center.addObserver(observer, "B", nullptr, [&](const Notification&) { ++calls; });
  center.addObserver(kept, "A", nullptr, [&](const Notification&) { kept->seen.push_back("A"); });
  // Ends both of observer's registrations, for A and for B, while kept's registration stays.
  center.removeObserver(observer.get());
  center.post("A");
  center.post("B");
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(kept->seen.size(), 1u);
}

TEST(NotificationCenter, ObserverRemovedByAnEarlierHandlerIsSkipped) {
  NotificationCenter center;
  auto first = std::make_shared<Observer>();
  auto second = std::make_shared<Observer>();
  int secondCalls = 0;
  // first's handler removes second during the same post, before second's turn.
  center.addObserver(first, "A", nullptr, [&](const Notification&) { center.removeObserver(second.get()); });
  center.addObserver(second, "A", nullptr, [&](const Notification&) { ++secondCalls; });
  center.post("A");
  EXPECT_EQ(secondCalls, 0);
}
