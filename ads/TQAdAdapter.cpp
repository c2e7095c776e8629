/*
 * Routes an adapter's reports to its weakly held delegate through reportTo, each tagged with the
 * operation that the delegate must answer. A failure learned on another thread is first posted to
 * the main run loop and then reported there.
 */
#include "ads/TQAdAdapter.h"

#include "ads/DelegateReport.h"
#include "platform/foundation/RunLoop.h"

namespace gamehost {

using Operation = TQAdAdapterDelegate::Operation;

void TQAdAdapter::reportReceived(const std::shared_ptr<platform::View>& bannerView) const {
  reportTo(delegate_, Operation::DidReviceAd,
           [&](TQAdAdapterDelegate& delegate) { delegate.adAdapterDidReviceAd(bannerView); });
}

void TQAdAdapter::reportFailure(const std::shared_ptr<platform::View>& bannerView,
                                const std::optional<platform::Error>& error) const {
  reportTo(delegate_, Operation::FailReviceAd,
           [&](TQAdAdapterDelegate& delegate) { delegate.adAdapterFailReviceAd(bannerView, error); });
}

void TQAdAdapter::reportClick(const std::shared_ptr<platform::View>& bannerView) const {
  reportTo(delegate_, Operation::DidClicked,
           [&](TQAdAdapterDelegate& delegate) { delegate.adAdapterDidClicked(bannerView); });
}

void TQAdAdapter::reportFailureFromAnyThread(std::shared_ptr<platform::View> bannerView,
                                             std::optional<platform::Error> error) {
  // Only a weak reference to the adapter is captured, so an adapter freed before the main loop
  // runs reports nothing; the view and error are moved into the task.
  platform::RunLoop::main()->async(
      [adapter = weak_from_this(), bannerView = std::move(bannerView), error = std::move(error)] {
        if (const auto self = adapter.lock()) self->reportFailure(bannerView, error);
      });
}

}  // namespace gamehost
