// PreferredLanguages through SDL_GetPreferredLocales.
#include "engine/platform/SystemLocale.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>

namespace engine {

std::vector<std::string> PreferredLanguages() {
  std::vector<std::string> out;
  SDL_Locale* locales = SDL_GetPreferredLocales();
  if (!locales) return out;
  for (const SDL_Locale* l = locales; l->language; ++l) {
    std::string code = l->language;
    std::transform(code.begin(), code.end(), code.begin(), [](unsigned char c) { return std::tolower(c); });
    // "C" and "POSIX" name no language.
    if (code.size() < 2 || code == "c" || code == "posix") continue;
    if (std::find(out.begin(), out.end(), code) == out.end()) out.push_back(code);
  }
  SDL_free(locales);
  return out;
}

}  // namespace engine
