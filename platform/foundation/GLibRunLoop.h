#pragma once
#include <glib.h>

#include <exception>
#include <memory>

#include "RunLoop.h"
#include "TaskQueue.h"

namespace platform {

// The running program's main loop: GLib's default main context (so GTK and WebKitGTK run on it too),
// with our timed queue attached as one GSource. Keeping our own queue, rather than one GLib timeout per
// task, gives the same ordering guarantee as the manual loop: same due time, order of scheduling.
class GLibRunLoop final : public RunLoop {
 public:
  GLibRunLoop();
  ~GLibRunLoop() override;
  GLibRunLoop(const GLibRunLoop&) = delete;
  GLibRunLoop& operator=(const GLibRunLoop&) = delete;

  TaskId after(double delaySeconds, Task task) override;
  void cancel(TaskId id) override;
  // Runs until `quit`, or until a task throws: its exception then leaves here, and the tasks after it
  // stay queued for the next run.
  void run() override;
  void quit() override;
  [[nodiscard]] double now() const override;

 private:
  struct Source;
  static gboolean prepare(GSource* source, gint* timeoutMs);
  static gboolean check(GSource* source);
  static gboolean dispatch(GSource* source, GSourceFunc, gpointer);

  TaskQueue queue_;
  // What a task threw, for `run` to rethrow once the loop has stopped.
  std::exception_ptr failure_;
  GMainContext* context_;
  GMainLoop* loop_;
  GSource* source_;
};

}  // namespace platform
