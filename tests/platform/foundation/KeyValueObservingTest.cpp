/*
 * Tests the key-value observing that Object provides. Counter's setter reports each change through
 * didChangeValueForKey, and Recorder copies every notice it receives into a vector for the
 * assertions. Each test registers observers with addObserver under a key path, options and an
 * optional context pointer, changes the value through the setter, and then checks what was
 * recorded. The tests cover when notices arrive, which values they carry, how repeated
 * registrations and removals are matched, the NSRangeException raised for an unknown removal, and
 * an observer that unregisters itself during its own notice.
 */
#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Object.h"
#include "platform/foundation/SystemException.h"

using platform::KeyValueChange;
using platform::KeyValueObserver;
using platform::KeyValueObservingOptions;
using platform::Object;

namespace {

// An object with one reporting property.
class Counter : public Object {
 public:
  [[nodiscard]] int count() const { return count_; }
  void setCount(int count) {
    // The old value is read before the assignment so that the notice carries both: setCount(5)
    // from the start reports old 0 and new 5.
    const int old = count_;
    count_ = count;
    // This call comes after count_ is assigned, so an observer that reads count() inside its
    // notice already sees the new value.
    didChangeValueForKey("count", old, count_);
  }

 private:
  int count_ = 0;
};

// One notice as received. A value whose option was not asked for shows as an empty std::any.
struct Heard {
  std::string keyPath;
  Object* object;
  std::any newValue;
  std::any oldValue;
  void* context;
  // count() is read at the moment of the notice, which shows whether the setter notified before or
  // after storing the value.
  int valueWhenTold;
};

class Recorder : public KeyValueObserver {
 public:
  void observeValueForKeyPath(const std::optional<std::string>& keyPath, Object* object, const KeyValueChange* change,
                              void* context) override {
    // A missing key path is recorded as an empty string. The cast relies on every observed object
    // in these tests being a Counter.
    heard.push_back({keyPath.value_or(""), object, change->newValue, change->oldValue, context,
                     static_cast<Counter*>(object)->count()});
  }
  std::vector<Heard> heard;
};

constexpr auto kNewAndOld = KeyValueObservingOptions::New | KeyValueObservingOptions::Old;

TEST(KeyValueObserving, TellsInsideTheSetterAfterTheValueChangedWithTheAskedValues) {
  Counter counter;
  auto recorder = std::make_shared<Recorder>();
  int context = 0;
  // &context only identifies the registration; the test compares the pointer that comes back and
  // never reads the int behind it.
  counter.addObserver(recorder, "count", kNewAndOld, &context);
  counter.setCount(5);
  ASSERT_EQ(recorder->heard.size(), 1u);
  const auto& heard = recorder->heard[0];
  EXPECT_EQ(heard.keyPath, "count");
  EXPECT_EQ(heard.object, &counter);
  EXPECT_EQ(std::any_cast<int>(heard.newValue), 5);
  EXPECT_EQ(std::any_cast<int>(heard.oldValue), 0);
  EXPECT_EQ(heard.context, &context);
  EXPECT_EQ(heard.valueWhenTold, 5) << "told after the value changed";

  // Only the values asked for travel.
  auto newOnly = std::make_shared<Recorder>();
  // No context is given here. The first recorder stays registered, so setCount(6) reaches both
  // recorders, and only newOnly's record is checked.
  counter.addObserver(newOnly, "count", KeyValueObservingOptions::New);
  counter.setCount(6);
  ASSERT_EQ(newOnly->heard.size(), 1u);
  EXPECT_TRUE(newOnly->heard[0].newValue.has_value());
  EXPECT_FALSE(newOnly->heard[0].oldValue.has_value());
}

TEST(KeyValueObserving, OtherKeyPathsAndGoneObserversAreNotTold) {
  Counter counter;
  auto other = std::make_shared<Recorder>();
  // The setter never reports "total", so this observer hears nothing.
  counter.addObserver(other, "total", kNewAndOld);
  auto gone = std::make_shared<Recorder>();
  counter.addObserver(gone, "count", kNewAndOld);
  // The only owner is released before the change; registering does not keep the observer alive.
  gone.reset();
  counter.setCount(1);
  EXPECT_TRUE(other->heard.empty());
}

TEST(KeyValueObserving, EachRegistrationIsToldAndRemovalTakesTheLatest) {
  Counter counter;
  auto recorder = std::make_shared<Recorder>();
  int first = 0;
  int second = 0;
  counter.addObserver(recorder, "count", kNewAndOld, &first);
  // The same observer and key path are registered twice and told apart only by the context, so one
  // change produces two notices.
  counter.addObserver(recorder, "count", kNewAndOld, &second);
  counter.setCount(1);
  EXPECT_EQ(recorder->heard.size(), 2u);

  // Without a context, the most recent registration (the one with &second) is removed. The next
  // change reaches only the &first registration, which makes three records in all.
  counter.removeObserver(recorder.get(), "count");
  counter.setCount(2);
  ASSERT_EQ(recorder->heard.size(), 3u);
  EXPECT_EQ(recorder->heard.back().context, &first);

  // With a context, only the registration carrying exactly that pointer goes. None remain
  // afterwards, so the count stays at 3.
  counter.removeObserver(recorder.get(), "count", &first);
  counter.setCount(3);
  EXPECT_EQ(recorder->heard.size(), 3u);
}

TEST(KeyValueObserving, RemovingAnObservationThatIsNotRegisteredRaisesNSRangeException) {
  Counter counter;
  auto recorder = std::make_shared<Recorder>();
  int context = 0;
  counter.addObserver(recorder, "count", kNewAndOld, &context);

  // Gives true only for a SystemException named NSRangeException. No exception gives false, and
  // any other exception escapes the lambda.
  const auto raisesRangeException = [&](auto remove) {
    try {
      remove();
    } catch (const platform::SystemException& exception) {
      return exception.name() == "NSRangeException";
    }
    return false;
  };
  EXPECT_TRUE(raisesRangeException([&] { counter.removeObserver(recorder.get(), "total"); }));
  // An explicit nullptr is matched as a context of its own, unlike the two-argument form, so it
  // misses the registration made with &context.
  EXPECT_TRUE(raisesRangeException([&] { counter.removeObserver(recorder.get(), "count", nullptr); }))
      << "registered with another context";
  const Recorder stranger;
  // An observer that was never registered raises too, even under a key path that is registered.
  EXPECT_TRUE(raisesRangeException([&] { counter.removeObserver(&stranger, "count"); }));

  counter.removeObserver(recorder.get(), "count", &context);
  EXPECT_TRUE(raisesRangeException([&] { counter.removeObserver(recorder.get(), "count"); })) << "removed twice";
}

// An observer that stops observing while it is told.
class OneShot : public KeyValueObserver {
 public:
  explicit OneShot(Counter& counter) : counter_(counter) {}
  void observeValueForKeyPath(const std::optional<std::string>&, Object*, const KeyValueChange*, void*) override {
    ++told;
    // The observer removes its own registration while it is being notified, so the list of
    // registrations changes in the middle of delivery.
    counter_.removeObserver(this, "count");
  }
  int told = 0;

 private:
  Counter& counter_;
};

TEST(KeyValueObserving, AnObserverMayRemoveItselfWhileItIsTold) {
  Counter counter;
  auto oneShot = std::make_shared<OneShot>(counter);
  auto recorder = std::make_shared<Recorder>();
  counter.addObserver(oneShot, "count", kNewAndOld);
  counter.addObserver(recorder, "count", kNewAndOld);
  // The first change reaches both observers and oneShot unregisters. The second reaches only the
  // recorder, giving one notice and two.
  counter.setCount(1);
  counter.setCount(2);
  EXPECT_EQ(oneShot->told, 1);
  EXPECT_EQ(recorder->heard.size(), 2u);
}

}  // namespace
