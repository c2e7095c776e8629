/*
 * Checks that TQView::copy makes a new view of the same dynamic class as the original, for each
 * view class in the table, and that it refuses a class without its own newInstance(). viewClasses
 * builds a table of factories, and each entry passes through a compile-time check on
 * kDeclaresItsOwnNewInstance, so an entry whose class only inherits the member stops the build.
 * The tests copy every entry and compare dynamic type and frame. They also check that copies of
 * several composite views are built as their plain init builds them, and check the exact error
 * text when a class is refused.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/sdk/URLImageView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Control.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"
#include "platform/ui/Window.h"
#include "tests/support/TempDir.h"
#include "uikit/InstanceOfOwnClass.h"
#include "uikit/TQView.h"
#include "uikit/controls/TQCell.h"
#include "uikit/controls/TQDottedView.h"
#include "uikit/controls/TQIKnowTipView.h"
#include "uikit/controls/TQImageLabel.h"
#include "uikit/controls/TQSearchBar.h"
#include "uikit/controls/TQTextField.h"

namespace gamehost {
namespace {

using platform::Rect;
using platform::View;

// True when T declares newInstance() itself; an inherited one has the type of its base's member.
template <typename T>
constexpr bool kDeclaresItsOwnNewInstance =
    std::is_same_v<decltype(&T::newInstance), std::shared_ptr<View> (T::*)() const>;

// Pairs a printable name, used by SCOPED_TRACE to label failures, with a factory that makes a
// fresh instance.
struct ViewClass {
  const char* name;
  std::function<std::shared_ptr<View>()> make;  // as the class's own init makes one
};

template <typename T, typename Make>
ViewClass viewClass(const char* name, Make make) {
  static_assert(kDeclaresItsOwnNewInstance<T>, "every view class overrides newInstance()");
  // Wrapping make lets each factory return a shared_ptr to its own subclass while the stored
  // function returns shared_ptr<View>.
  return {name, [make]() -> std::shared_ptr<View> { return make(); }};
}

// Every view class that is copied. A new one joins here; without its own newInstance() this file does
// not build. Those never copied are named in view_classes_make_their_own_instance.sh instead.
const std::vector<ViewClass>& viewClasses() {
  // A function-local static, built on the first call; later calls return the same vector.
  static const std::vector<ViewClass> classes = {
      viewClass<View>("View", [] { return std::make_shared<View>(); }),
      viewClass<platform::Control>("Control", [] { return std::make_shared<platform::Control>(); }),
      viewClass<platform::Button>("Button",
                                  [] { return platform::Button::buttonWithType(platform::ButtonType::Custom); }),
      viewClass<platform::Label>("Label", [] { return std::make_shared<platform::Label>(); }),
      viewClass<platform::ImageView>("ImageView", [] { return std::make_shared<platform::ImageView>(); }),
      viewClass<platform::TextField>("TextField", [] { return std::make_shared<platform::TextField>(); }),
      viewClass<platform::TextView>("TextView", [] { return std::make_shared<platform::TextView>(); }),
      viewClass<platform::TableView>("TableView", [] { return std::make_shared<platform::TableView>(); }),
      viewClass<platform::TableViewCell>("TableViewCell", [] { return std::make_shared<platform::TableViewCell>(); }),
      viewClass<platform::Window>("Window", [] { return std::make_shared<platform::Window>(Rect{}); }),
      viewClass<TQTextField>("TQTextField", [] { return std::make_shared<TQTextField>(); }),
      viewClass<TQSearchBar>("TQSearchBar", [] { return TQSearchBar::initWithFrame({}); }),
      viewClass<TQCell>("TQCell",
                        [] { return std::make_shared<TQCell>(platform::TableViewCellStyle::Default, std::nullopt); }),
      viewClass<TQDottedView>("TQDottedView", [] { return std::make_shared<TQDottedView>(); }),
      viewClass<TQIKnowTipView>("TQIKnowTipView", [] { return TQIKnowTipView::initWithFrame({}); }),
      viewClass<TQImageLabel>("TQImageLabel", [] { return TQImageLabel::initWithFrame({}); }),
  };
  return classes;
}

TEST(InstanceOfOwnClassTest, EveryViewClassIsCopiedAsItself) {
  for (const auto& viewClass : viewClasses()) {
    SCOPED_TRACE(viewClass.name);
    const auto original = viewClass.make();
    // A frame unlike the default lets the last check show that the copy carried the frame over.
    original->setFrame({1, 2, 30, 40});
    const auto copied = TQView::copy(*original);
    ASSERT_NE(copied, nullptr);
    // Compares pointers, so the copy must be a separate object and not the original handed back.
    EXPECT_NE(copied, original);
    // typeid of a dereferenced polymorphic object gives its dynamic type, so a copy made as a base
    // class fails here.
    EXPECT_EQ(typeid(*copied), typeid(*original));
    EXPECT_EQ(copied->frame(), Rect(1, 2, 30, 40));
  }
}

TEST(InstanceOfOwnClassTest, CopiesAreMadeAsTheirClassesOwnInitMakesThem) {
  // The copy is cast back to its class; a null result means it came out as some other class.
  const auto tipBox = std::dynamic_pointer_cast<TQIKnowTipView>(TQView::copy(*TQIKnowTipView::initWithFrame({})));
  ASSERT_NE(tipBox, nullptr);
  // ASSERT ends the test here, so front() below is never called on an empty list.
  ASSERT_EQ(tipBox->subviews().size(), 1u) << "the box, added at construction";
  EXPECT_EQ(tipBox->subviews().front(), tipBox->boxImageView());
  EXPECT_EQ(tipBox->boxImageView()->subviews().size(), 5u) << "title, check, description, OK, cancel";

  const auto imageLabel = std::dynamic_pointer_cast<TQImageLabel>(TQView::copy(*TQImageLabel::initWithFrame({})));
  ASSERT_NE(imageLabel, nullptr);
  EXPECT_EQ(imageLabel->subviews().size(), 2u) << "the label, then the image view";
  EXPECT_TRUE(imageLabel->isAutoImageSize());
  // Switching to the image-below layout and then giving a width of 300 must stretch the label to
  // the full width, so the copy reacts to its own frame changes.
  imageLabel->setImagePostion(TQImageLabel::kImageBelow);
  imageLabel->setFrame({0, 0, 300, 40});
  EXPECT_EQ(imageLabel->textLabel()->frame().size.width, 300) << "its own frame is observed";

  const auto cell = std::dynamic_pointer_cast<TQCell>(
      TQView::copy(TQCell(platform::TableViewCellStyle::Subtitle, std::string("reused"))));
  ASSERT_NE(cell, nullptr);
  EXPECT_EQ(cell->selectionStyle(), platform::TableViewCellSelectionStyle::None);
  EXPECT_EQ(cell->style(), platform::TableViewCellStyle::Default) << "as the plain init makes it";
  EXPECT_EQ(cell->reuseIdentifier(), std::nullopt);

  const auto searchBar = std::dynamic_pointer_cast<TQSearchBar>(TQView::copy(*TQSearchBar::initWithFrame({})));
  ASSERT_NE(searchBar, nullptr);
  // The copy's side views must be its own icons, so they were set up when it was built.
  EXPECT_EQ(searchBar->leftView(), searchBar->searchIcon());
  EXPECT_EQ(searchBar->rightView(), searchBar->deleteIcon());

  const auto window = TQView::copy(platform::Window({0, 0, 10, 10}));
  EXPECT_TRUE(window->isHidden()) << "a new window starts hidden";
}

// Forgot its own newInstance(): its base's answers with a view of the base's class.
class Forgetful : public View {};

TEST(InstanceOfOwnClassTest, AViewClassWithoutItsOwnNewInstanceIsRefused) {
  // The lower-level lookup and the copy entry point both refuse the class. The (void) casts
  // discard results that are never reached.
  EXPECT_THROW((void)InstanceOfOwnClass::of(Forgetful()), std::logic_error);
  EXPECT_THROW((void)TQView::copy(Forgetful()), std::logic_error);
}

TEST(InstanceOfOwnClassTest, TheRefusalNamesTheClassAsTheSourceWritesIt) {
  const testing_support::TempDir caches;
  // URLImageView is given a cache rooted in a temporary directory. It is expected to be refused
  // like Forgetful, with its name qualified by namespace.
  const platform::URLImageView urlImageView({}, std::make_shared<platform::URLImageCache>(caches.path()));
  const Forgetful forgetful;
  // The expected names carry their namespaces exactly as written, including the anonymous
  // namespace in the form shown.
  const std::vector<std::pair<const View*, std::string>> cases = {
      {&urlImageView, "platform::URLImageView"},
      {&forgetful, "gamehost::(anonymous namespace)::Forgetful"},
  };
  for (const auto& [view, name] : cases) {
    try {
      (void)TQView::copy(*view);
      // Reached only when copy returns instead of throwing.
      ADD_FAILURE() << name << " was copied";
    } catch (const std::logic_error& error) {
      // what() gives a const char*, which is compared here with a std::string, so the text is
      // compared rather than pointers.
      EXPECT_EQ(error.what(), "The view class " + name + " has no newInstance() of its own");
    }
  }
}

}  // namespace
}  // namespace gamehost
