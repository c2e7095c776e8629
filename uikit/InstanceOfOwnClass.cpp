#include "uikit/InstanceOfOwnClass.h"

#include <stdexcept>
#include <string>
#include <typeinfo>

namespace gamehost {

std::shared_ptr<platform::View> InstanceOfOwnClass::of(const platform::View& view) {
  auto made = view.newInstance();
  if (!made || typeid(*made) != typeid(view)) {
    throw std::logic_error(std::string("The view class ") + typeid(view).name() +
                           " has no newInstance() of its own");
  }
  return made;
}

}  // namespace gamehost
