// settings_probe HOME NAME [VALUE]: starts as the program does (sandbox home, then the store's load),
// stores VALUE under NAME when given, and prints "value=<text>" or "none" for NAME on standard error.
#include <iostream>

#include "core/settings/TQSettingRecode.h"
#include "platform/foundation/Sandbox.h"

int main(int argc, char** argv) {
  if (argc < 3 || !platform::Sandbox::setHome(argv[1])) return 2;
  gamehost::TQSettingRecode::load();
  if (argc > 3) gamehost::TQSettingRecode::set(argv[2], argv[3]);
  const auto value = gamehost::TQSettingRecode::getSet(argv[2]);
  std::cerr << (value ? "value=" + *value : std::string("none")) << std::endl;
  return 0;
}
