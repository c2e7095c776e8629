#include "uikit/InstanceOfOwnClass.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeinfo>

namespace gamehost {
namespace {

// The class's name as its source writes it; the mangled one where it cannot be demangled.
std::string className(const std::type_info& type) {
  int status = 0;
  const std::unique_ptr<char, decltype(&std::free)> readable(
      abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
  return status == 0 && readable ? readable.get() : type.name();
}

}  // namespace

std::shared_ptr<platform::View> InstanceOfOwnClass::of(const platform::View& view) {
  auto made = view.newInstance();
  if (!made || typeid(*made) != typeid(view)) {
    throw std::logic_error("The view class " + className(typeid(view)) + " has no newInstance() of its own");
  }
  return made;
}

}  // namespace gamehost
