#pragma once

namespace platform {

// The root of the objects that travel as a notification's object or sender (views, the application,
// the device). A receiver reads one with std::dynamic_pointer_cast, which finds its own class whatever
// the sender's layout: a banner whose View base is not its first base reads as a banner all the same.
class Object {
 public:
  Object() = default;
  virtual ~Object() = default;
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
};

}  // namespace platform
