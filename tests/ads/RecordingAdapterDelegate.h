/*
 * Test double for the adapter delegate, with the set of answered operations fixed when it is
 * built. Every report goes through note, which appends a label together with the calling thread's
 * id. reports and threads therefore stay the same length, and a test can check on which thread
 * each report arrived.
 */
#pragma once
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "ads/TQAdAdapterDelegate.h"

namespace testing_support {

// Records what reaches it, and on which thread, answering only the operations in `answered`.
class RecordingAdapterDelegate : public gamehost::TQAdAdapterDelegate {
 public:
  using Operation = gamehost::TQAdAdapterDelegate::Operation;

  explicit RecordingAdapterDelegate(std::set<Operation> answered) : answered(std::move(answered)) {}

  std::set<Operation> answered;
  std::vector<std::string> reports;
  std::vector<std::thread::id> threads;

  [[nodiscard]] bool answers(Operation operation) const override { return answered.contains(operation); }
  void adAdapterDidReviceAd(const std::shared_ptr<platform::View>&) override { note("received"); }
  void adAdapterFailReviceAd(const std::shared_ptr<platform::View>&,
                             const std::optional<platform::Error>& error) override {
    // With no error the label is "failed (none)"; otherwise the error's domain follows "failed ".
    note("failed " + (error ? error->domain : std::string("(none)")));
  }
  void adAdapterDidClicked(const std::shared_ptr<platform::View>&) override { note("clicked"); }

 private:
  // The only writer of both vectors, which keeps them index-aligned.
  void note(std::string report) {
    reports.push_back(std::move(report));
    threads.push_back(std::this_thread::get_id());
  }
};

}  // namespace testing_support
