#pragma once
// Timed sequences as C++20 coroutines.
//
//   Routine Toast::Show() {
//     label->text = "Hello";
//     co_await seconds(5);   // resumes on the first frame at or after 5 s from now
//     scene().destroy(label);
//     co_await next_frame(); // resumes on the next frame
//   }
//
// A Routine does nothing until it is handed to the Scheduler (Behaviour::start_routine).
// The scheduler runs it at once up to its first wait, then resumes it at one
// defined point of every frame (after the per-frame updates). It owns the coroutine
// frame from then on and destroys it when the routine ends or is stopped.
#include <coroutine>
#include <exception>
#include <utility>

namespace plonky {

enum class WaitKind { None, Seconds, NextFrame };

class Routine {
 public:
  struct promise_type {
    WaitKind wait = WaitKind::None;
    double wait_seconds = 0;

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { std::terminate(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      reset();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { reset(); }

  // Hands the coroutine frame over to the caller (the scheduler).
  Handle release() { return std::exchange(handle_, {}); }
  bool valid() const { return static_cast<bool>(handle_); }

 private:
  void reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

struct WaitSeconds {
  double duration;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept {
    h.promise().wait = WaitKind::Seconds;
    h.promise().wait_seconds = duration;
  }
  void await_resume() const noexcept {}
};

struct WaitNextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept { h.promise().wait = WaitKind::NextFrame; }
  void await_resume() const noexcept {}
};

inline WaitSeconds seconds(double s) { return WaitSeconds{s}; }
inline WaitNextFrame next_frame() { return WaitNextFrame{}; }

}  // namespace plonky
