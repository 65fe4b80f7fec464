// Timed sequences: the coroutine plumbing and the world's scheduler that resumes them.
#include "engine/core/Sequence.h"

#include <cassert>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

// Runs coroutines in slices: StartSequence takes over a coroutine's frame and runs it to its first
// wait, and ResumeSequences continues it in later frames once its wait condition holds. An awaited
// child shares its parent's SequenceState, whose current handle names the innermost frame to
// resume. Awaiters describe their wait through SetWait, and the final awaiter hands control back
// to the parent or marks the sequence done. Stopping merely sets a flag; the frames are destroyed
// at the end of the frame or with the world.
Sequence& Sequence::operator=(Sequence&& other) noexcept {
  if (this != &other) {
    if (handle_) handle_.destroy();
    handle_ = other.handle_;
    other.handle_ = {};
  }
  return *this;
}

Sequence::~Sequence() {
  if (handle_) handle_.destroy();
}

std::coroutine_handle<> Sequence::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
  promise_type& p = h.promise();
  if (p.continuation) {
    if (p.state) p.state->current = p.continuation;
    return p.continuation;  // the parent goes on; it rethrows our error in await_resume
  }
  // No parent is left to rethrow the error, so the root's end is recorded and its exception logged
  // here.
  if (p.state) {
    p.state->done = true;
    if (p.error) {
      try {
        std::rethrow_exception(p.error);
      } catch (const std::exception& e) {
        log::Error("a timed sequence stopped with an exception: {}", e.what());
      } catch (...) {
        log::Error("a timed sequence stopped with an unknown exception");
      }
    }
  }
  // Resuming the no-op coroutine returns control to whoever called resume(); the finished frame
  // stays allocated until its owner destroys it.
  return std::noop_coroutine();
}

std::coroutine_handle<> Sequence::await_suspend(Handle parent) noexcept {
  promise_type& child = handle_.promise();
  // The child gets the state before it runs, because its own waits reach the world through it.
  child.state = parent.promise().state;
  child.continuation = parent;
  if (child.state) child.state->current = handle_;
  return handle_;
}

void Sequence::await_resume() {
  // Also reached without suspending when the child had already ended, so its error still surfaces
  // in the parent.
  if (handle_ && handle_.promise().error) std::rethrow_exception(handle_.promise().error);
}

void detail::SetWait(Sequence::Handle h, WaitCondition condition) {
  SequenceState* state = h.promise().state;
  assert(state && "a sequence must be started with StartSequence before it can wait");
  state->current = h;
  // Ready compares against this frame number: a wait begun in frame 7 passes in frame 8 at the
  // earliest.
  state->waitFrame = state->world->time().frameCount;
  state->wait = std::move(condition);
}

void Wait::await_suspend(Sequence::Handle h) const {
  WaitCondition c;
  c.kind = WaitCondition::Kind::ScaledTime;
  // The deadline is absolute: Wait(2) at time 10 ends in the first resume phase with time at 12 or
  // more.
  c.until = h.promise().state->world->time().time + seconds;
  detail::SetWait(h, std::move(c));
}

void WaitRealtime::await_suspend(Sequence::Handle h) const {
  WaitCondition c;
  c.kind = WaitCondition::Kind::RealTime;
  c.until = h.promise().state->world->time().realtimeSinceStartup + seconds;
  detail::SetWait(h, std::move(c));
}

void NextFrame::await_suspend(Sequence::Handle h) const {
  WaitCondition c;
  c.kind = WaitCondition::Kind::Frames;
  c.frame = h.promise().state->world->time().frameCount + 1;
  detail::SetWait(h, std::move(c));
}

void WaitUntil::await_suspend(Sequence::Handle h) const {
  WaitCondition c;
  c.kind = WaitCondition::Kind::Predicate;
  c.predicate = predicate;
  detail::SetWait(h, std::move(c));
}

// ---------------------------------------------------------------- the world's scheduler

SequenceId World::StartSequence(Behaviour& owner, Sequence sequence) {
  if (!sequence.valid()) return 0;
  if (!owner.sceneObject().activeInHierarchy() || tearingDown_) {
    log::Warn("a timed sequence cannot start on the inactive object '{}'", owner.sceneObject().name());
    return 0;
  }
  auto state = std::make_unique<SequenceState>();
  state->id = nextSequenceId_++;
  state->owner = Ref<Behaviour>(&owner);
  state->ownerKey = &owner;
  state->world = this;
  // Release empties the parameter, so its destructor does not destroy the frame the state now
  // owns.
  state->root = sequence.Release();
  state->root.promise().state = state.get();
  state->current = state->root;
  SequenceState* s = state.get();
  // Registered before the first resume, so the body can already be stopped, or start further
  // sequences. The raw pointer s survives growth of the vector because the states live on the
  // heap.
  sequences_.push_back(std::move(state));
  s->running = true;
  s->root.resume();
  s->running = false;
  return s->id;
}

void World::StopSequence(SequenceId id) {
  for (auto& s : sequences_) {
    // Destroying the frame here would be wrong when a sequence stops itself, as its code is still
    // running.
    if (s->id == id) s->cancelled = true;
  }
}

void World::StopSequencesOf(const Behaviour& owner) {
  for (auto& s : sequences_) {
    if (s->ownerKey == &owner) s->cancelled = true;
  }
}

int World::runningSequenceCount() const {
  int n = 0;
  for (const auto& s : sequences_) n += (!s->done && !s->cancelled) ? 1 : 0;
  return n;
}

namespace {
bool Ready(const SequenceState& s, const Time& t) {
  if (t.frameCount <= s.waitFrame) return false;
  switch (s.wait.kind) {
    case WaitCondition::Kind::ScaledTime: return t.time >= s.wait.until;
    case WaitCondition::Kind::RealTime: return t.realtimeSinceStartup >= s.wait.until;
    case WaitCondition::Kind::Frames: return t.frameCount >= s.wait.frame;
    // An empty predicate counts as fulfilled.
    case WaitCondition::Kind::Predicate: return !s.wait.predicate || s.wait.predicate();
    case WaitCondition::Kind::None: return true;
  }
  return true;
}
}  // namespace

void World::ResumeSequences() {
  resuming_ = true;
  // Sequences started while resuming ran to their first wait already; they are not resumed this frame.
  const std::size_t n = sequences_.size();
  for (std::size_t i = 0; i < n; ++i) {
    SequenceState* s = sequences_[i].get();
    if (s->done || s->cancelled || !s->owner) continue;
    bool ready = false;
    try {
      ready = Ready(*s, time_);
    } catch (const std::exception& e) {
      log::Error("a timed sequence's wait condition threw: {}", e.what());
      s->cancelled = true;
      continue;
    }
    if (!ready) continue;
    // Cleared before resuming, since the body may set its next wait during the call.
    s->wait = {};
    s->running = true;
    s->current.resume();
    s->running = false;
  }
  resuming_ = false;
}

}  // namespace engine
