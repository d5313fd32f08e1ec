#pragma once
// Timed sequences: work that spans time, written as C++20 coroutines returning `Sequence`.
//
//   Sequence Blink(Lamp& lamp) {
//     for (int i = 0; i < 3; ++i) {
//       lamp.on = !lamp.on;
//       co_await WaitSeconds(0.5f);
//     }
//   }
//   lamp.StartSequence(Blink(lamp));
//
// A sequence belongs to the component that started it (Component::StartSequence). Waits:
//   WaitSeconds(t)      game (scaled) time; resumes in the first frame whose game time reached it
//   WaitRealSeconds(t)  real (unscaled) time
//   WaitNextFrame()     the next frame's resume point
//   WaitEndOfFrame()    the end of this frame, after every late tick
//   WaitPhysicsStep()   after the next physics step and its contacts
//   WaitUntil(pred)     the first frame's resume point at which pred() is true
// Every wait but WaitEndOfFrame and WaitPhysicsStep resumes at the earliest in the next frame,
// in the frame step after the ticks. `co_await OtherSequence()` runs a nested sequence to its end.

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace garrison {

class Engine;

namespace detail {

enum class WaitKind : std::uint8_t { None, Seconds, RealSeconds, NextFrame, EndOfFrame, PhysicsStep, Until };

// Scheduler bookkeeping of one started sequence (owned by the Engine).
struct SequenceRecord {
  std::uint64_t id = 0;
  Engine* engine = nullptr;
  std::coroutine_handle<> root;
  std::coroutine_handle<> resume_point;  // innermost suspended coroutine
  WaitKind wait = WaitKind::None;
  double wait_until = 0.0;         // game or real time, for the seconds waits
  std::uint64_t wait_frame = 0;    // frame in which the wait began
  std::uint64_t wait_physics = 0;  // physics step count when the wait began
  std::uint64_t wait_pass = 0;     // resume pass during which the wait began
  std::function<bool()> condition;
  bool running = false;
  bool stop_requested = false;
  bool dead = false;  // finished or stopped; its slot is dropped between resume passes
  // The owner's other live sequences, so stopping a component's sequences visits only its own.
  SequenceRecord* owner_prev = nullptr;
  SequenceRecord* owner_next = nullptr;
};

// The record of the sequence being resumed right now (awaiters register their wait on it).
SequenceRecord*& CurrentSequence();
void RegisterWait(WaitKind kind, double seconds, std::function<bool()> condition,
                  std::coroutine_handle<> handle);

struct WaitAwaiter {
  WaitKind kind;
  double seconds = 0.0;
  std::function<bool()> condition;
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<> handle) {
    RegisterWait(kind, seconds, std::move(condition), handle);
  }
  void await_resume() const noexcept {}
};

}  // namespace detail

class [[nodiscard]] Sequence {
 public:
  struct promise_type {
    std::coroutine_handle<> continuation;
    Sequence get_return_object() {
      return Sequence(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() const noexcept { return false; }
      std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> self) noexcept {
        auto next = self.promise().continuation;
        return next ? next : std::noop_coroutine();
      }
      void await_resume() const noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
    // Frames come from recycled blocks: units start a sequence for every strike or search, and
    // a warm game must not go to the heap for each one.
    static void* operator new(std::size_t size);
    static void operator delete(void* frame, std::size_t size) noexcept;
  };
  using Handle = std::coroutine_handle<promise_type>;

  Sequence() = default;
  explicit Sequence(Handle handle) : handle_(handle) {}
  Sequence(Sequence&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Sequence& operator=(Sequence&& other) noexcept {
    if (this != &other) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Sequence(const Sequence&) = delete;
  Sequence& operator=(const Sequence&) = delete;
  ~Sequence() {
    if (handle_) handle_.destroy();
  }

  // Hands the coroutine over to the scheduler.
  Handle Release() { return std::exchange(handle_, {}); }
  bool Valid() const { return static_cast<bool>(handle_); }

  // Nested sequence: the parent resumes when the child has finished.
  auto operator co_await() && noexcept {
    struct Awaiter {
      Handle child;
      bool await_ready() const noexcept { return !child || child.done(); }
      std::coroutine_handle<> await_suspend(std::coroutine_handle<> parent) noexcept {
        child.promise().continuation = parent;
        return child;
      }
      void await_resume() const noexcept {}
    };
    return Awaiter{handle_};
  }

 private:
  Handle handle_;
};

inline detail::WaitAwaiter WaitSeconds(float seconds) {
  return {detail::WaitKind::Seconds, static_cast<double>(seconds), {}};
}
inline detail::WaitAwaiter WaitRealSeconds(float seconds) {
  return {detail::WaitKind::RealSeconds, static_cast<double>(seconds), {}};
}
inline detail::WaitAwaiter WaitNextFrame() {
  return {detail::WaitKind::NextFrame, 0.0, {}};
}
inline detail::WaitAwaiter WaitEndOfFrame() {
  return {detail::WaitKind::EndOfFrame, 0.0, {}};
}
inline detail::WaitAwaiter WaitPhysicsStep() {
  return {detail::WaitKind::PhysicsStep, 0.0, {}};
}
inline detail::WaitAwaiter WaitUntil(std::function<bool()> condition) {
  return {detail::WaitKind::Until, 0.0, std::move(condition)};
}
inline detail::WaitAwaiter WaitWhile(std::function<bool()> condition) {
  return {detail::WaitKind::Until, 0.0, [c = std::move(condition)] { return !c(); }};
}

}  // namespace garrison
