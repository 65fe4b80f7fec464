// Recording links on the fake device.
#include "engine/device/FakeDevice.h"

#include "engine/core/Log.h"
#include "engine/device/LinkOpener.h"

namespace engine {

bool FakeDevice::OpenURL(std::string_view url) {
  if (auto refusal = LinkRefusal(url)) {
    log::Warn("link refused ({}): {}", *refusal, std::string(url.substr(0, 200)));
    return false;
  }
  openedLinks.emplace_back(url);
  return true;
}

}  // namespace engine
