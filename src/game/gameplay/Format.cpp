// Shortest general formatting of HUD numbers.
#include "game/gameplay/Format.h"

#include <cstdio>

namespace parkwell {

std::string FormatNumber(double value) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%g", value);
  return buffer;
}

}  // namespace parkwell
