// Laying out the recommended application's alert text as the window does, on the main thread with
// Pango: the worst title and message the answer's limits let through (characters of a letter and 30
// combining marks, cut to 1 KiB and 8 KiB) against plain ASCII text of the same bytes, in the same
// run; and, once, a text the alert showed before those limits: a letter and 16,000 marks (32 KB),
// which no cut by characters shortens.
//
//   bench_alert [--runs R] [--marks M]
#include <pango/pangocairo.h>

#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "ads/AnswerLimits.h"
#include "bench/support/Measure.h"
#include "platform/foundation/Log.h"

namespace {

constexpr const char* kProgram = "bench_alert";
const std::string kAcute = "\u0301";

int intOption(int argc, char** argv, const std::string& name, int fallback) {
  for (int i = 1; i + 1 < argc; ++i) {
    if (argv[i] == name) return std::atoi(argv[i + 1]);
  }
  return fallback;
}

std::string times(std::size_t count, const std::string& text) {
  std::string repeated;
  for (std::size_t i = 0; i < count; ++i) repeated += text;
  return repeated;
}

struct AlertText {
  std::string title;
  std::string message;
};

// What the alert shows of an answer with this name and description.
AlertText bounded(const std::string& name, const std::string& description) {
  nlohmann::json answer{{"app", {{"id", 7}, {"appName", name}, {"appDesc", description}}}};
  gamehost::answer_limits::boundRecommendation(answer);
  return {answer["app"]["appName"], answer["app"]["appDesc"]};
}

// Plain words of the given number of bytes.
std::string asciiOf(std::size_t bytes) {
  const std::string words = "The quick brown fox jumps over the lazy dog. ";
  std::string text;
  while (text.size() < bytes) text += words;
  return text.substr(0, bytes);
}

// Lays out the title and the message as a message dialog's two labels do: wrapped at a fixed width.
bool layOut(PangoContext* context, const PangoFontDescription* font, const AlertText& text) {
  for (const auto* part : {&text.title, &text.message}) {
    PangoLayout* layout = pango_layout_new(context);
    pango_layout_set_font_description(layout, font);
    pango_layout_set_width(layout, 270 * PANGO_SCALE);
    pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
    pango_layout_set_text(layout, part->data(), static_cast<int>(part->size()));
    int width = 0, height = 0;
    pango_layout_get_pixel_size(layout, &width, &height);
    g_object_unref(layout);
    if (height <= 0) return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  const int runs = intOption(argc, argv, "--runs", 7);
  const int oldMarks = intOption(argc, argv, "--marks", 16000);
  platform::setLogSink([](const std::string&) {});

  // Characters of 200 marks, far more than either text keeps: the limits make the worst of them.
  const std::string heavy = "e" + times(200, kAcute);
  const auto worst = bounded(times(200, heavy), times(2000, heavy));
  const AlertText ascii{asciiOf(worst.title.size()), asciiOf(worst.message.size())};

  PangoContext* context = pango_font_map_create_context(pango_cairo_font_map_get_default());
  PangoFontDescription* font = pango_font_description_from_string("DejaVu Sans 13");
  std::vector<double> ours, plain;
  for (int run = 0; run <= runs; ++run) {
    const double a = bench::seconds([&] { return layOut(context, font, worst); }, kProgram);
    const double b = bench::seconds([&] { return layOut(context, font, ascii); }, kProgram);
    if (run == 0) continue;
    ours.push_back(a);
    plain.push_back(b);
  }
  const double a = bench::median(ours), b = bench::median(plain);
  std::printf("title %zu + message %zu bytes, medians of %d runs:\n", worst.title.size(), worst.message.size(), runs);
  std::printf("  30 marks a character %8.4f s   ASCII %8.4f s   ratio %.2f\n", a, b, a / b);

  const AlertText before{"Puzzle", "a" + times(static_cast<std::size_t>(oldMarks), kAcute)};
  const double old = bench::seconds([&] { return layOut(context, font, before); }, kProgram);
  std::printf("  before the limits, a letter and %d marks (%zu bytes), once: %.3f s\n", oldMarks,
              before.message.size(), old);

  pango_font_description_free(font);
  g_object_unref(context);
  return 0;
}
