// A class-wide list of listeners without arguments ("a vehicle was parked"). Behaviours subscribe in OnEnable
// and keep the returned token; resetting or destroying the token unsubscribes. Raising calls a snapshot of the
// listeners, so listeners may subscribe or unsubscribe while it runs.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

class StaticEvent {
 public:
  using Listener = std::function<void()>;

  class Subscription {
   public:
    Subscription() = default;
    Subscription(Subscription&& other) noexcept : event_(other.event_), id_(other.id_) { other.event_ = nullptr; }
    Subscription& operator=(Subscription&& other) noexcept;
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { reset(); }
    void reset();
    explicit operator bool() const { return event_ != nullptr; }

   private:
    friend class StaticEvent;
    Subscription(StaticEvent* e, std::uint64_t id) : event_(e), id_(id) {}
    StaticEvent* event_ = nullptr;
    std::uint64_t id_ = 0;
  };

  StaticEvent() = default;
  StaticEvent(const StaticEvent&) = delete;
  StaticEvent& operator=(const StaticEvent&) = delete;

  [[nodiscard]] Subscription Subscribe(Listener listener);
  void Raise();
  std::size_t listenerCount() const { return listeners_.size(); }

 private:
  struct Entry {
    std::uint64_t id;
    std::shared_ptr<Listener> fn;
  };
  void Unsubscribe(std::uint64_t id);
  std::vector<Entry> listeners_;
  std::uint64_t nextId_ = 1;
};

}  // namespace engine
