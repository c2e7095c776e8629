#pragma once
#include <memory>

namespace gamehost {

// Sends one of a delegate's optional operations the way every sender of the ad mediation does: nothing
// when the delegate is gone or does not answer the operation, and nothing is built for it then.
template <typename Delegate, typename Send>
void reportTo(const std::weak_ptr<Delegate>& delegate, typename Delegate::Operation operation, Send&& send) {
  const auto receiver = delegate.lock();
  if (!receiver || !receiver->answers(operation)) return;
  send(*receiver);
}

}  // namespace gamehost
