#pragma once
#include <memory>

namespace platform {

class AlertView;

// Puts alerts on the screen. The program chooses the GTK dialogs (GtkAlertPresenter) once it has a
// display; until then, and in unit tests, alerts go to a headless presenter that only records them.
class AlertPresenter {
 public:
  virtual ~AlertPresenter() = default;

  // Shows the alert and holds it until `dismiss`.
  virtual void present(const std::shared_ptr<AlertView>& alert) = 0;
  // Takes it off the screen; the alert calls this once one of its buttons was pressed.
  virtual void dismiss(const AlertView& alert) = 0;

  [[nodiscard]] static std::shared_ptr<AlertPresenter> current();
  // Null restores a new headless presenter.
  static void setCurrent(std::shared_ptr<AlertPresenter> presenter);
};

}  // namespace platform
