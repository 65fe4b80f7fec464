// Timed sequences: game logic that waits ("show the panel, wait 2 seconds, play the jingle") written as C++20
// coroutines. A function returning Sequence may `co_await` Wait, WaitRealtime, NextFrame, WaitUntil or another
// Sequence (which then runs to its end first). Behaviour::StartSequence runs one; the world resumes it.
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>

namespace engine {

using SequenceId = std::uint64_t;
struct SequenceState;

class Sequence {
 public:
  struct promise_type {
    SequenceState* state = nullptr;  // the running sequence this frame belongs to (shared with children)
    std::coroutine_handle<> continuation;
    std::exception_ptr error;

    Sequence get_return_object() { return Sequence(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Sequence() = default;
  Sequence(Sequence&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
  Sequence& operator=(Sequence&& other) noexcept;
  Sequence(const Sequence&) = delete;
  ~Sequence();

  bool valid() const { return static_cast<bool>(handle_); }
  Handle Release() {
    Handle h = handle_;
    handle_ = {};
    return h;
  }

  // Awaiting a sequence from inside another runs it as a child until it ends.
  bool await_ready() const noexcept { return !handle_ || handle_.done(); }
  std::coroutine_handle<> await_suspend(Handle parent) noexcept;
  void await_resume();

 private:
  explicit Sequence(Handle h) : handle_(h) {}
  Handle handle_;
};

// What a suspended sequence waits for. The world checks it once per frame, in the resume phase, and never
// resumes a sequence in the same frame in which it began to wait.
struct WaitCondition {
  enum class Kind { None, ScaledTime, RealTime, Frames, Predicate };
  Kind kind = Kind::None;
  double until = 0;
  int frame = 0;
  std::function<bool()> predicate;
};

namespace detail {
void SetWait(Sequence::Handle h, WaitCondition condition);
}

// Waits `seconds` of scaled game time: stands still at time scale 0.
struct Wait {
  double seconds;
  explicit Wait(double s) : seconds(s) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle h) const;
  void await_resume() const noexcept {}
};

// Waits `seconds` of real time, whatever the time scale.
struct WaitRealtime {
  double seconds;
  explicit WaitRealtime(double s) : seconds(s) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle h) const;
  void await_resume() const noexcept {}
};

// Waits until the next frame's resume phase.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle h) const;
  void await_resume() const noexcept {}
};

// Waits until the predicate holds; it is tested once per frame.
struct WaitUntil {
  std::function<bool()> predicate;
  explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle h) const;
  void await_resume() const noexcept {}
};

}  // namespace engine
