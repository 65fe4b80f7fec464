// Number formatting the HUD uses: a decimal number without trailing zeros (3 for 3.0, 0.2, 67.5).
#pragma once

#include <string>

namespace parkwell {

std::string FormatNumber(double value);

}  // namespace parkwell
