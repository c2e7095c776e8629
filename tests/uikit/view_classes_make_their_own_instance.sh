#!/bin/sh
# Every view class of the platform's views and of the kit declares its own newInstance() and stands in
# the copy test's table, so a new class cannot forget either. NativeView is abstract and never copied.
cd "$1" || exit 2
status=0
views='View|Control|Button|Label|ImageView|TextField|TextView|TableView|TableViewCell|Window|TQTextField'
for header in $(grep -lE "class [A-Za-z]+ (final )?: public (platform::)?($views)\b" platform/ui/*.h uikit/*.h uikit/*/*.h); do
  for name in $(grep -oE "class [A-Za-z]+ (final )?: public (platform::)?($views)\b" "$header" | awk '{print $2}'); do
    [ "$name" = NativeView ] && continue
    if ! grep -q "newInstance" "$header"; then echo "$header: $name does not declare newInstance()"; status=1; fi
    if ! grep -q "viewClass<\(platform::\)\{0,1\}$name>" tests/uikit/InstanceOfOwnClassTest.cpp; then
      echo "$name is missing from tests/uikit/InstanceOfOwnClassTest.cpp"; status=1
    fi
  done
done
exit $status
