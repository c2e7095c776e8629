#include "GLibRunLoop.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace platform {

struct GLibRunLoop::Source {
  GSource base;
  GLibRunLoop* loop;
};

namespace {
GSourceFuncs sourceFuncs{};
}

GLibRunLoop::GLibRunLoop()
    : context_(g_main_context_ref(g_main_context_default())), loop_(g_main_loop_new(context_, FALSE)) {
  sourceFuncs.prepare = &GLibRunLoop::prepare;
  sourceFuncs.check = &GLibRunLoop::check;
  sourceFuncs.dispatch = &GLibRunLoop::dispatch;
  source_ = g_source_new(&sourceFuncs, sizeof(Source));
  reinterpret_cast<Source*>(source_)->loop = this;
  g_source_attach(source_, context_);
}

GLibRunLoop::~GLibRunLoop() {
  g_source_destroy(source_);
  g_source_unref(source_);
  g_main_loop_unref(loop_);
  g_main_context_unref(context_);
}

RunLoop::TaskId GLibRunLoop::after(double delaySeconds, Task task) {
  const TaskId id = queue_.schedule(now() + std::max(0.0, delaySeconds), std::move(task));
  g_main_context_wakeup(context_);
  return id;
}

void GLibRunLoop::cancel(TaskId id) { queue_.cancel(id); }

void GLibRunLoop::run() {
  g_main_loop_run(loop_);
  if (auto failure = std::exchange(failure_, nullptr)) std::rethrow_exception(failure);
}

void GLibRunLoop::quit() {
  g_main_loop_quit(loop_);
  g_main_context_wakeup(context_);
}

double GLibRunLoop::now() const { return static_cast<double>(g_get_monotonic_time()) / 1e6; }

gboolean GLibRunLoop::prepare(GSource* source, gint* timeoutMs) {
  auto* self = reinterpret_cast<Source*>(source)->loop;
  const auto next = self->queue_.nextDue();
  if (!next) {
    *timeoutMs = -1;
    return FALSE;
  }
  const double wait = *next - self->now();
  if (wait <= 0) {
    *timeoutMs = 0;
    return TRUE;
  }
  *timeoutMs = static_cast<gint>(std::min(std::ceil(wait * 1000.0), 86'400'000.0));
  return FALSE;
}

gboolean GLibRunLoop::check(GSource* source) {
  auto* self = reinterpret_cast<Source*>(source)->loop;
  const auto next = self->queue_.nextDue();
  return next && *next <= self->now();
}

gboolean GLibRunLoop::dispatch(GSource* source, GSourceFunc, gpointer) {
  auto* self = reinterpret_cast<Source*>(source)->loop;
  // Only what is due at the start of this dispatch runs now; work it schedules for "now" waits for the
  // next turn, so GTK's own sources are not starved.
  const double time = self->now();
  try {
    while (auto due = self->queue_.popDue(time)) due->second();
  } catch (...) {
    // Not through GLib, which would keep this source marked as running and never dispatch it again:
    // the loop stops here and `run` rethrows, leaving the later tasks queued as the manual loop does.
    self->failure_ = std::current_exception();
    self->quit();
  }
  return G_SOURCE_CONTINUE;
}

}  // namespace platform
