/*
 * Drives coroutines through a list of SequenceRun records. Start runs a sequence up to its first
 * wait; the awaitable stores that wait in the run through BeginWait, and Step resumes the run once
 * WaitOver agrees. A run's `current` is the innermost suspended coroutine: awaiting a nested
 * sequence moves it to the child, and the child's end moves it back. Runs end through Finish,
 * which destroys the coroutine, but their records stay listed until Step or Clear sweeps them.
 */
#include "engine/core/Sequence.h"

#include <exception>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SequenceRunner.h"
#include "engine/core/Time.h"

namespace engine {

std::coroutine_handle<> Sequence::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
    promise_type& p = h.promise();
    // A nested sequence hands control straight to its parent. Returning the handle, rather than
    // calling resume, keeps the stack from growing with each nested sequence that ends.
    if (p.continuation) {
        if (p.run) p.run->current = p.continuation;
        return p.continuation;
    }
    if (p.run) p.run->done = true;
    // The root has ended, so control goes back to Resume, which sees `done` and tears the run
    // down.
    return std::noop_coroutine();
}

// The exception stops here: the sequence then ends as if it had returned, and a parent awaiting it
// carries on.
void Sequence::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error(fmt::format("A sequence failed: {}", e.what()));
    } catch (...) {
        Log::Error("A sequence failed with an unknown error");
    }
}

std::coroutine_handle<> NestedAwaiter::await_suspend(
    std::coroutine_handle<Sequence::promise_type> parent) {
    auto& cp = child.handle().promise();
    // The child inherits the run, so waits at any depth are recorded on the same one.
    cp.run = parent.promise().run;
    cp.continuation = parent;
    if (cp.run) cp.run->current = child.handle();
    return child.handle();
}

namespace detail {
void BeginWait(std::coroutine_handle<Sequence::promise_type> h, WaitState wait) {
    SequenceRun* run = h.promise().run;
    if (!run) return;
    // Stamped here for all kinds of wait; the 0 that callers pass is only a placeholder.
    wait.startFrame = Time::frameCount();
    run->current = h;
    run->wait = std::move(wait);
}
}  // namespace detail

void NextFrame::await_suspend(std::coroutine_handle<Sequence::promise_type> h) const {
    detail::BeginWait(h, WaitState{WaitKind::Frame, 0, 0, {}});
}

void WaitForSeconds::await_suspend(std::coroutine_handle<Sequence::promise_type> h) const {
    // The end is an absolute time: 2.5 seconds awaited at 10.0 gives 12.5.
    detail::BeginWait(h, WaitState{WaitKind::ScaledTime, 0, Time::timeAsDouble() + seconds, {}});
}

void WaitForSecondsRealtime::await_suspend(std::coroutine_handle<Sequence::promise_type> h) const {
    detail::BeginWait(h,
                      WaitState{WaitKind::RealTime, 0, Time::unscaledTimeAsDouble() + seconds, {}});
}

void WaitUntil::await_suspend(std::coroutine_handle<Sequence::promise_type> h) const {
    detail::BeginWait(h, WaitState{WaitKind::Until, 0, 0, condition});
}

void WaitWhile::await_suspend(std::coroutine_handle<Sequence::promise_type> h) const {
    detail::BeginWait(h, WaitState{WaitKind::While, 0, 0, condition});
}

// ---- runner ----

namespace {
uint64_t g_nextRunId = 1;

bool WaitOver(const WaitState& w) {
    // No wait ends in the frame it began, so a run advances at most once per frame and a wait of 0
    // seconds still takes one.
    if (Time::frameCount() <= w.startFrame) return false;
    // Float steps add up with rounding; a wait that is due within a microsecond is over.
    constexpr double slack = 1e-6;
    switch (w.kind) {
        case WaitKind::None:
        case WaitKind::Frame: return true;
        case WaitKind::ScaledTime: return Time::timeAsDouble() + slack >= w.until;
        case WaitKind::RealTime: return Time::unscaledTimeAsDouble() + slack >= w.until;
        case WaitKind::Until: return !w.condition || w.condition();
        case WaitKind::While: return !w.condition || !w.condition();
    }
    return true;
}
}  // namespace

// Held by pointer because promises keep raw SequenceRun pointers, which must survive growth of the
// vector.
std::vector<std::unique_ptr<SequenceRun>>& SequenceRunner::Runs() {
    static std::vector<std::unique_ptr<SequenceRun>> runs;
    return runs;
}

Coroutine SequenceRunner::Start(Behaviour* host, Sequence sequence) {
    auto run = std::make_unique<SequenceRun>();
    run->id = g_nextRunId++;
    run->host = host;
    run->root = std::move(sequence);
    run->root.handle().promise().run = run.get();
    run->current = run->root.handle();
    SequenceRun& r = *run;
    // Listed and counted before the first step, so that Stop can find the run and Finish has a
    // count to take back if it ends at once.
    Runs().push_back(std::move(run));
    ++host->runningSequences_;
    Resume(r);
    return Coroutine{r.id};
}

void SequenceRunner::Resume(SequenceRun& run) {
    run.running = true;
    // Reset before resuming; afterwards it would wipe the wait the coroutine has just recorded.
    run.wait = WaitState{};
    run.current.resume();
    run.running = false;
    if (run.done || run.killed) Finish(run);
}

void SequenceRunner::Finish(SequenceRun& run) {
    if (!run.done && !run.killed) run.killed = true;
    // A coroutine that stops itself is still executing, and its frame must not be destroyed under
    // it.
    if (run.running) return;  // torn down when its current step returns
    // An empty root marks a run already torn down, so a second Finish does not lower the host's
    // count again.
    if (run.root.valid()) {
        if (Behaviour* h = run.host.get()) --h->runningSequences_;
        run.root = Sequence{};
    }
}

void SequenceRunner::Stop(Coroutine handle) {
    for (auto& r : Runs())
        if (r->id == handle.id && !r->done && !r->killed) {
            r->killed = true;
            Finish(*r);
            return;
        }
}

void SequenceRunner::StopAll(Behaviour* host) {
    for (auto& r : Runs())
        if (!r->done && !r->killed && r->host.get() == host) {
            r->killed = true;
            Finish(*r);
        }
}

void SequenceRunner::Step() {
    auto& runs = Runs();
    // Sequences started during the step are appended and wait for a later frame.
    for (size_t i = 0; i < runs.size(); ++i) {
        SequenceRun& r = *runs[i];
        if (r.done || r.killed) continue;
        Behaviour* host = r.host.get();
        // Inactivity ends the run for good; activating the host again does not bring it back.
        if (!host || !host->gameObject() || !host->gameObject()->activeInHierarchy()) {
            r.killed = true;
            Finish(r);
            continue;
        }
        if (!WaitOver(r.wait)) continue;
        Resume(r);
    }
    std::erase_if(runs, [](const std::unique_ptr<SequenceRun>& r) {
        return (r->done || r->killed) && !r->running && !r->root.valid();
    });
}

int SequenceRunner::LiveCount() {
    int n = 0;
    for (auto& r : Runs()) n += (!r->done && !r->killed) ? 1 : 0;
    return n;
}

void SequenceRunner::Clear() {
    auto& runs = Runs();
    for (auto& r : runs) {
        r->killed = true;
        Finish(*r);
    }
    // A run that is executing now keeps its record, since Resume still uses it on return.
    std::erase_if(runs, [](const std::unique_ptr<SequenceRun>& r) { return !r->running; });
}

}  // namespace engine
