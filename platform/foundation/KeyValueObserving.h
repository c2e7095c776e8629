#pragma once
#include <any>
#include <optional>
#include <string>

namespace platform {

class Object;

// What an observation's change record carries, in the mobile platform's numbering.
enum class KeyValueObservingOptions : unsigned { None = 0, New = 1, Old = 2 };

constexpr KeyValueObservingOptions operator|(KeyValueObservingOptions a, KeyValueObservingOptions b) {
  return static_cast<KeyValueObservingOptions>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
constexpr bool contains(KeyValueObservingOptions set, KeyValueObservingOptions option) {
  return (static_cast<unsigned>(set) & static_cast<unsigned>(option)) != 0;
}

// The values around one change; each is empty unless its option was asked for. The value types are the
// property's own (a Label's "text" is a std::optional<std::string>, a View's "frame" a Rect).
struct KeyValueChange {
  std::any newValue;
  std::any oldValue;
};

// Told of the changes of the key paths it observes on an Object (see Object::addObserver). Callers may
// send the question themselves with none for any argument, as the mobile platform's code does.
class KeyValueObserver {
 public:
  virtual ~KeyValueObserver() = default;
  virtual void observeValueForKeyPath(const std::optional<std::string>& keyPath, Object* object,
                                      const KeyValueChange* change, void* context) = 0;
};

}  // namespace platform
