#pragma once
#include <memory>

#include "platform/ui/View.h"

namespace gamehost {

// The first step of the kit's view and button copies: a new view of the receiver's own class.
class InstanceOfOwnClass {
 public:
  InstanceOfOwnClass() = delete;

  // The view's newInstance(). A view class that forgot to override it answers with a view of a base
  // class; that answer is refused with std::logic_error naming the class as its source writes it,
  // rather than handed back as a copy of another class.
  [[nodiscard]] static std::shared_ptr<platform::View> of(const platform::View& view);
};

}  // namespace gamehost
