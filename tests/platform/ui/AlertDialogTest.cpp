// The alert as a real GTK dialog over the game's window, on a virtual display (see CMakeLists.txt).
// Its picture stays in the build's test-artefacts folder.
#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <pango/pango.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/graphics/CairoSurface.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/GtkAlertPresenter.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowPresenter.h"
#include "tests/support/DisplayTesting.h"

using platform::AlertView;
using testing_support::pixelAt;

namespace {

// The two button titles. The accept title ends in the clover whose colour is checked later.
constexpr const char* kDecline = "不了";
constexpr const char* kAccept = "去看看🍀";

// Records every button index the alert reports to its delegate, in order.
struct RecordingDelegate : platform::AlertViewDelegate {
  std::vector<std::int64_t> presses;
  void clickedButtonAtIndex(AlertView&, std::int64_t buttonIndex) override { presses.push_back(buttonIndex); }
};

// Visits the widget tree depth first. gtk_container_forall also walks internal children, so labels
// inside the dialog's own parts are found too.
void collectLabels(GtkWidget* widget, std::vector<GtkLabel*>& labels) {
  if (GTK_IS_LABEL(widget)) labels.push_back(GTK_LABEL(widget));
  if (GTK_IS_CONTAINER(widget)) {
    gtk_container_forall(
        GTK_CONTAINER(widget),
        [](GtkWidget* child, gpointer found) { collectLabels(child, *static_cast<std::vector<GtkLabel*>*>(found)); },
        &labels);
  }
}

platform::CairoSurface pictureOf(GtkWidget* dialog) {
  // The surface takes the dialog's allocated size, which is only meaningful once the dialog is
  // mapped.
  platform::CairoSurface picture(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, gtk_widget_get_allocated_width(dialog),
                                                            gtk_widget_get_allocated_height(dialog)));
  cairo_t* context = cairo_create(picture.get());
  // Paints the dialog and its children into the offscreen surface.
  gtk_widget_draw(dialog, context);
  cairo_destroy(context);
  cairo_surface_flush(picture.get());
  return picture;
}

// Pixels of the widget's rectangle in the dialog's picture that are clearly green (the clover).
int greenPixelsOver(cairo_surface_t* picture, GtkWidget* dialog, GtkWidget* widget) {
  int left = 0;
  int top = 0;
  // Moves the widget's origin into dialog coordinates so that it lines up with the picture's
  // pixels.
  gtk_widget_translate_coordinates(widget, dialog, 0, 0, &left, &top);
  int green = 0;
  for (int y = top; y < top + gtk_widget_get_allocated_height(widget); ++y) {
    for (int x = left; x < left + gtk_widget_get_allocated_width(widget); ++x) {
      const std::uint32_t pixel = pixelAt(picture, x, y);
      const int r = (pixel >> 16) & 0xFF;
      const int g = (pixel >> 8) & 0xFF;
      const int b = pixel & 0xFF;
      // A pixel counts as green when G beats both R and B by more than 30. For example (46, 139,
      // 87) counts; a grey (128, 128, 128) does not.
      green += g > r + 30 && g > b + 30;
    }
  }
  return green;
}

TEST(AlertDialog, ShowsOverTheGameWindowWithEveryGlyphAndTellsTheDelegateThePressedButton) {
  auto windows = platform::WindowPresenter::create();
  // create returns nothing without a display.
  ASSERT_TRUE(windows) << "needs a display: run under xvfb-run";
  platform::Screen::main().setMode({{320, 568}, 1});
  auto window = std::make_shared<platform::Window>(platform::Screen::main().bounds());
  window->makeKeyAndVisible();
  auto presenter = std::make_shared<platform::GtkAlertPresenter>(*windows);
  // Alerts shown from here on go through the GTK presenter.
  platform::AlertPresenter::setCurrent(presenter);

  auto delegate = std::make_shared<RecordingDelegate>();
  auto alert = std::make_shared<AlertView>("好玩的游戏", "快来试试这个新游戏吧", delegate, std::nullopt,
                                           std::vector<std::string>{kDecline, kAccept});
  alert->show();
  auto* dialog = static_cast<GtkWidget*>(presenter->gtkDialog(*alert));
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(gtk_window_get_transient_for(GTK_WINDOW(dialog)), windows->gtkWindow());
  EXPECT_TRUE(gtk_window_get_modal(GTK_WINDOW(dialog)));
  // Spins GLib's main context until the dialog is mapped. Layouts and allocations exist only after
  // that.
  ASSERT_TRUE(
      testing_support::runMainContextUntil([&] { return gtk_widget_get_mapped(dialog); }, std::chrono::seconds(20)));

  std::vector<GtkLabel*> labels;
  collectLabels(dialog, labels);
  std::vector<std::string> texts;
  for (GtkLabel* label : labels) {
    texts.emplace_back(gtk_label_get_text(label));
    // No unknown glyphs means some font covered every character of the label.
    EXPECT_EQ(pango_layout_get_unknown_glyphs_count(gtk_label_get_layout(label)), 0)
        << "a font for every character of " << texts.back();
  }
  for (const char* text : {"好玩的游戏", "快来试试这个新游戏吧", kDecline, kAccept}) {
    EXPECT_NE(std::find(texts.begin(), texts.end(), text), texts.end()) << text;
  }

  const auto picture = pictureOf(dialog);
  const auto folder = std::filesystem::path(TEST_ARTEFACTS) / "ui";
  std::filesystem::create_directories(folder);
  EXPECT_EQ(cairo_surface_write_to_png(picture.get(), (folder / "alert-dialog.png").c_str()), CAIRO_STATUS_SUCCESS);
  // Response id 1 belongs to the second button, whose index the delegate should receive.
  GtkWidget* accept = gtk_dialog_get_widget_for_response(GTK_DIALOG(dialog), 1);
  ASSERT_NE(accept, nullptr);
  EXPECT_GT(greenPixelsOver(picture.get(), dialog, accept), 10) << "the clover is drawn in colour";

  gtk_window_close(GTK_WINDOW(dialog));
  // Drains every pending event so that the close request has been fully handled.
  while (g_main_context_iteration(nullptr, FALSE)) {
  }
  ASSERT_EQ(presenter->gtkDialog(*alert), dialog) << "only a button closes it";

  // Emits the response as if the button were pressed. The delegate gets index 1 and the presenter
  // forgets the dialog.
  gtk_dialog_response(GTK_DIALOG(dialog), 1);
  EXPECT_EQ(delegate->presses, std::vector<std::int64_t>{1});
  EXPECT_EQ(presenter->gtkDialog(*alert), nullptr);
  EXPECT_FALSE(alert->isVisible());
  // Unsets the presenter so it does not outlive this test.
  platform::AlertPresenter::setCurrent(nullptr);
}

}  // namespace
