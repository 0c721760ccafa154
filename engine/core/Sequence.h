// Timed sequences: C++20 coroutines owned by a Behaviour and resumed by the engine once per
// frame, after the updates. A sequence waits with `co_await` on one of the awaitables below,
// or on another Sequence (which then runs at once, inside the waiting one).
#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

namespace engine {

class Behaviour;
struct SequenceRun;

enum class WaitKind { None, Frame, ScaledTime, RealTime, Until, While };

struct WaitState {
    WaitKind kind = WaitKind::None;
    int64_t startFrame = 0;
    double until = 0;
    std::function<bool()> condition;
};

class Sequence {
public:
    struct promise_type {
        SequenceRun* run = nullptr;
        std::coroutine_handle<> continuation;

        Sequence get_return_object() {
            return Sequence(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };

    Sequence() = default;
    explicit Sequence(std::coroutine_handle<promise_type> h) : handle_(h) {}
    Sequence(Sequence&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Sequence& operator=(Sequence&& o) noexcept {
        if (this != &o) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;
    ~Sequence() {
        if (handle_) handle_.destroy();
    }

    bool valid() const { return static_cast<bool>(handle_); }
    std::coroutine_handle<promise_type> handle() const { return handle_; }

private:
    std::coroutine_handle<promise_type> handle_;
};

// co_await on a sequence runs it at once as part of the waiting one.
struct NestedAwaiter {
    Sequence child;
    bool await_ready() const noexcept { return !child.valid() || child.handle().done(); }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<Sequence::promise_type> parent);
    void await_resume() noexcept {}
};
inline NestedAwaiter operator co_await(Sequence&& s) {
    return NestedAwaiter{std::move(s)};
}

// Handle of a started sequence, for StopCoroutine. Empty when the start failed.
struct Coroutine {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const Coroutine&) const = default;
};

namespace detail {
// Records the wait on the running sequence; the runner resumes it when the wait is over.
void BeginWait(std::coroutine_handle<Sequence::promise_type> h, WaitState wait);
}  // namespace detail

// Waits until the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Sequence::promise_type> h) const;
    void await_resume() const noexcept {}
};

// Waits `seconds` of game time (scaled by the time scale); 0 or less still waits a frame.
struct WaitForSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Sequence::promise_type> h) const;
    void await_resume() const noexcept {}
};

// Waits `seconds` of real time, whatever the time scale.
struct WaitForSecondsRealtime {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Sequence::promise_type> h) const;
    void await_resume() const noexcept {}
};

// Waits until the condition holds. It is tested when the wait is reached (a condition that
// already holds passes at once), then once per frame.
struct WaitUntil {
    std::function<bool()> condition;
    bool await_ready() const { return !condition || condition(); }
    void await_suspend(std::coroutine_handle<Sequence::promise_type> h) const;
    void await_resume() const noexcept {}
};

// Waits while the condition holds. It is tested when the wait is reached (a condition that
// is already false passes at once), then once per frame.
struct WaitWhile {
    std::function<bool()> condition;
    bool await_ready() const { return !condition || !condition(); }
    void await_suspend(std::coroutine_handle<Sequence::promise_type> h) const;
    void await_resume() const noexcept {}
};

}  // namespace engine
