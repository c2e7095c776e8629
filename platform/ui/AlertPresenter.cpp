/*
 * Keeps the process-wide presenter in a function-local static, creating a headless one when it is
 * first needed.
 */
#include "platform/ui/AlertPresenter.h"

#include "platform/ui/HeadlessAlertPresenter.h"

namespace platform {
namespace {

std::shared_ptr<AlertPresenter>& installed() {
  static std::shared_ptr<AlertPresenter> presenter;
  return presenter;
}

}  // namespace

std::shared_ptr<AlertPresenter> AlertPresenter::current() {
  // Also runs after `setCurrent(nullptr)`, giving a fresh headless presenter.
  if (!installed()) installed() = std::make_shared<HeadlessAlertPresenter>();
  return installed();
}

void AlertPresenter::setCurrent(std::shared_ptr<AlertPresenter> presenter) { installed() = std::move(presenter); }

}  // namespace platform
