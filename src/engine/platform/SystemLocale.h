// The languages the player's system asks for, most wanted first, as lower-case language codes ("de", "en").
#pragma once

#include <string>
#include <vector>

namespace engine {

// From SDL's preferred locales (the desktop's LANGUAGE/LANG, the browser's navigator.languages); empty when the
// system says nothing.
std::vector<std::string> PreferredLanguages();

}  // namespace engine
