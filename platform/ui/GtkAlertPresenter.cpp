/*
 * Maps each shown GTK dialog to its alert, and the map keeps the alert alive while its dialog
 * exists. A button press reaches responded, which passes the button index to the alert. A
 * destroyed dialog, whether through dismiss or through its parent window, reaches destroyed, which
 * drops the entry. The Impl pointer is the signal data for both handlers.
 */
#include "platform/ui/GtkAlertPresenter.h"

#include <gtk/gtk.h>

#include <map>

#include "platform/ui/AlertView.h"
#include "platform/ui/WindowPresenter.h"

namespace platform {

struct GtkAlertPresenter::Impl {
  const WindowPresenter& windows;
  std::map<GtkWidget*, std::shared_ptr<AlertView>> shown;

  explicit Impl(const WindowPresenter& presenter) : windows(presenter) {}

  ~Impl() {
    // Moving the map out leaves shown empty while the dialogs go. Disconnecting by this first
    // keeps destroyed from reaching an Impl that is being destroyed.
    const auto open = std::move(shown);
    for (const auto& [dialog, alert] : open) {
      g_signal_handlers_disconnect_by_data(dialog, this);
      gtk_widget_destroy(dialog);
    }
  }

  GtkWidget* makeDialog(const AlertView& alert) {
    GtkWidget* dialog = gtk_message_dialog_new(
        GTK_WINDOW(windows.gtkWindow()), static_cast<GtkDialogFlags>(GTK_DIALOG_MODAL | GTK_DIALOG_DESTROY_WITH_PARENT),
        GTK_MESSAGE_OTHER, GTK_BUTTONS_NONE, "%s", alert.title().value_or("").c_str());
    if (alert.message()) {
      gtk_message_dialog_format_secondary_text(GTK_MESSAGE_DIALOG(dialog), "%s", alert.message()->c_str());
    }
    const auto& titles = alert.buttonTitles();
    for (std::size_t index = 0; index < titles.size(); ++index) {
      // The response id is the button's index, which responded hands back to pressButton.
      GtkWidget* button = gtk_dialog_add_button(GTK_DIALOG(dialog), titles[index].c_str(), static_cast<gint>(index));
      gtk_button_set_use_underline(GTK_BUTTON(button), FALSE);  // titles are plain text
    }
    g_signal_connect(dialog, "response", G_CALLBACK(&Impl::responded), this);
    // gtk_true returns TRUE, which stops the default handler from destroying the dialog; this is
    // how Escape and the close button are refused.
    g_signal_connect(dialog, "delete-event", G_CALLBACK(&gtk_true), nullptr);
    g_signal_connect(dialog, "destroy", G_CALLBACK(&Impl::destroyed), this);
    return dialog;
  }

  GtkWidget* dialogOf(const AlertView& alert) const {
    for (const auto& [dialog, shownAlert] : shown) {
      if (shownAlert.get() == &alert) return dialog;
    }
    return nullptr;
  }

  static void responded(GtkDialog* dialog, gint response, gpointer data) {
    auto* self = static_cast<Impl*>(data);
    const auto found = self->shown.find(GTK_WIDGET(dialog));
    // GTK's own responses are negative, so they never collide with button indices 0 and up.
    if (response < 0 || found == self->shown.end()) return;  // not one of the alert's buttons
    // The copy keeps the alert alive even if pressing the button leads to this entry being erased.
    const auto alert = found->second;
    alert->pressButton(response);
  }

  // Also when the game's window goes and takes its dialogs with it.
  static void destroyed(GtkWidget* dialog, gpointer data) { static_cast<Impl*>(data)->shown.erase(dialog); }
};

GtkAlertPresenter::GtkAlertPresenter(const WindowPresenter& windows) : impl_(std::make_unique<Impl>(windows)) {}

GtkAlertPresenter::~GtkAlertPresenter() = default;

void GtkAlertPresenter::present(const std::shared_ptr<AlertView>& alert) {
  GtkWidget* dialog = impl_->makeDialog(*alert);
  // Registered before showing, so a response can never arrive for an unknown dialog.
  impl_->shown[dialog] = alert;
  gtk_widget_show_all(dialog);
}

void GtkAlertPresenter::dismiss(const AlertView& alert) {
  // Destroying fires destroyed, which erases the entry. An alert that is not shown is ignored.
  if (GtkWidget* dialog = impl_->dialogOf(alert)) gtk_widget_destroy(dialog);
}

void* GtkAlertPresenter::gtkDialog(const AlertView& alert) const { return impl_->dialogOf(alert); }

}  // namespace platform
