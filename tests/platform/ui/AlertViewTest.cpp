/*
 * Tests an alert view's button numbering, its showing through the current presenter, and how a
 * press reaches a weakly held delegate. The fixture installs a headless presenter as current for
 * each test and clears it afterwards, and builds every alert with one recording delegate. A shown
 * alert is kept by the presenter, so a test can drop its own pointer and still press buttons on
 * the presenter's copy. The tests expect a press on a valid index to hide the alert and report
 * once, and out-of-range indices to be ignored.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/ui/AlertView.h"
#include "platform/ui/HeadlessAlertPresenter.h"

using platform::AlertView;

namespace {

// Records each press with the alert's address and the index. The check inside requires the alert
// to still hold its delegate when it calls out, so the delegate must be told before the alert lets
// go of it.
struct RecordingDelegate : platform::AlertViewDelegate {
  std::vector<std::pair<const AlertView*, std::int64_t>> presses;
  void clickedButtonAtIndex(AlertView& alertView, std::int64_t buttonIndex) override {
    EXPECT_TRUE(alertView.delegate()) << "told while the alert still knows it";
    presses.emplace_back(&alertView, buttonIndex);
  }
};

class AlertViewTest : public ::testing::Test {
 protected:
  // Setting the presenter here and null in the destructor keeps one test's shown alerts out of the
  // next.
  AlertViewTest() { platform::AlertPresenter::setCurrent(presenter); }
  ~AlertViewTest() override { platform::AlertPresenter::setCurrent(nullptr); }

  // Every alert gets the fixture's delegate, so a test can reset that pointer to see how an alert
  // behaves once its delegate is gone.
  std::shared_ptr<AlertView> makeAlert(std::optional<std::string> cancel, std::vector<std::string> others) {
    return std::make_shared<AlertView>("Title", "Message", delegate, std::move(cancel), std::move(others));
  }

  std::shared_ptr<platform::HeadlessAlertPresenter> presenter = std::make_shared<platform::HeadlessAlertPresenter>();
  std::shared_ptr<RecordingDelegate> delegate = std::make_shared<RecordingDelegate>();
};

// With a cancel title it takes index 0 and the other titles follow it. Without one, the other
// titles start at 0 and the cancel index is the no-cancel constant.
TEST_F(AlertViewTest, ButtonsCountFromTheCancelButtonWhenThereIsOne) {
  const auto withCancel = makeAlert("Cancel", {"One", "Two"});
  EXPECT_EQ(withCancel->buttonTitles(), (std::vector<std::string>{"Cancel", "One", "Two"}));
  EXPECT_EQ(withCancel->cancelButtonIndex(), 0);

  const auto without = makeAlert(std::nullopt, {"不了", "去看看🍀"});
  EXPECT_EQ(without->buttonTitles(), (std::vector<std::string>{"不了", "去看看🍀"}));
  EXPECT_EQ(without->cancelButtonIndex(), AlertView::kNoCancelButton);
}

TEST_F(AlertViewTest, AShownAlertLivesUntilAButtonIsPressedThenTellsItsDelegateOnce) {
  auto alert = makeAlert(std::nullopt, {"No", "Yes"});
  const AlertView* shown = alert.get();
  alert->show();
  // A second show must not put the alert on the presenter again.
  alert->show();
  alert.reset();  // the presenter keeps it, as the caller lets go after showing
  ASSERT_EQ(presenter->shownAlerts().size(), 1u) << "shown once";
  const auto& onScreen = presenter->shownAlerts().front();
  EXPECT_TRUE(onScreen->isVisible());

  // With two buttons, 2 and -1 are out of range and must report nothing. Index 1 reports and hides
  // the alert, after which pressing 0 is ignored.
  onScreen->pressButton(2);
  onScreen->pressButton(-1);
  EXPECT_TRUE(delegate->presses.empty()) << "no such buttons";
  onScreen->pressButton(1);
  onScreen->pressButton(0);
  ASSERT_EQ(delegate->presses.size(), 1u) << "gone after the first press";
  // The delegate gets the very object created here, compared by address, and index 1.
  EXPECT_EQ(delegate->presses.front(), std::make_pair(shown, std::int64_t{1}));
  EXPECT_FALSE(onScreen->isVisible());
}

TEST_F(AlertViewTest, ADelegateThatIsGoneIsNotTold) {
  // Only the "OK" cancel button exists, at index 0. Once the fixture's pointer is reset the
  // delegate is gone, yet the press must still hide the alert.
  const auto alert = makeAlert("OK", {});
  alert->show();
  delegate.reset();
  alert->pressButton(0);
  EXPECT_FALSE(alert->isVisible());
}

TEST(AlertPresenter, AlertsGoToAHeadlessPresenterUntilTheProgramChoosesOne) {
  // Outside the fixture, setting null makes current() hand out a headless presenter, which the
  // cast checks. This alert has no title, no message and an empty delegate.
  platform::AlertPresenter::setCurrent(nullptr);
  const auto headless =
      std::dynamic_pointer_cast<platform::HeadlessAlertPresenter>(platform::AlertPresenter::current());
  ASSERT_TRUE(headless);
  const auto alert = std::make_shared<AlertView>(
      std::nullopt, std::nullopt, std::weak_ptr<platform::AlertViewDelegate>(), "OK", std::vector<std::string>{});
  alert->show();
  ASSERT_EQ(headless->shownAlerts().size(), 1u);
  EXPECT_EQ(headless->shownAlerts().front(), alert);
}

}  // namespace
