// Static events: subscription tokens and snapshot raising.
#include "engine/core/StaticEvent.h"

#include <algorithm>

namespace engine {

StaticEvent::Subscription& StaticEvent::Subscription::operator=(Subscription&& other) noexcept {
  if (this != &other) {
    reset();
    event_ = other.event_;
    id_ = other.id_;
    other.event_ = nullptr;
  }
  return *this;
}

void StaticEvent::Subscription::reset() {
  if (event_) event_->Unsubscribe(id_);
  event_ = nullptr;
}

StaticEvent::Subscription StaticEvent::Subscribe(Listener listener) {
  const std::uint64_t id = nextId_++;
  listeners_.push_back({id, std::make_shared<Listener>(std::move(listener))});
  return Subscription(this, id);
}

void StaticEvent::Unsubscribe(std::uint64_t id) {
  std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
}

void StaticEvent::Raise() {
  // The snapshot holds the functions alive even if their subscriber leaves during the call.
  std::vector<std::shared_ptr<Listener>> snapshot;
  snapshot.reserve(listeners_.size());
  for (const auto& e : listeners_) snapshot.push_back(e.fn);
  for (const auto& fn : snapshot) (*fn)();
}

}  // namespace engine
