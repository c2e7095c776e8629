#pragma once
#include <memory>

#include "platform/ui/AlertPresenter.h"

namespace platform {

class WindowPresenter;

// Shows each alert as a modal GTK message dialog over the game's window: the title as its text, the
// message below, the buttons in index order. The dialog stays until one of them is pressed; Escape
// and the window manager's close are refused, as the phone offers no other way out. Needs GTK
// initialised (WindowPresenter::create) and GLib's main loop to run.
class GtkAlertPresenter : public AlertPresenter {
 public:
  // `windows` must outlive the presenter's dialogs; a dialog goes with the window it stands over.
  explicit GtkAlertPresenter(const WindowPresenter& windows);
  ~GtkAlertPresenter() override;

  void present(const std::shared_ptr<AlertView>& alert) override;
  void dismiss(const AlertView& alert) override;

  // The GtkDialog showing `alert`; null when it shows none. For tests.
  [[nodiscard]] void* gtkDialog(const AlertView& alert) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace platform
