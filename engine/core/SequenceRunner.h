// Runs the started sequences: resumes each once per frame when its wait is over, in the order
// they were started, and ends those whose host object went inactive or was destroyed.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"

namespace engine {

class Behaviour;

struct SequenceRun {
    uint64_t id = 0;
    Ref<Behaviour> host;
    Sequence root;
    std::coroutine_handle<> current;
    WaitState wait;
    bool done = false;
    bool killed = false;
    bool running = false;
};

class SequenceRunner {
public:
    static Coroutine Start(Behaviour* host, Sequence sequence);
    static void Stop(Coroutine handle);
    static void StopAll(Behaviour* host);
    // The frame's sequence step.
    static void Step();
    static int LiveCount();
    static void Clear();

private:
    static void Resume(SequenceRun& run);
    static void Finish(SequenceRun& run);
    static std::vector<std::unique_ptr<SequenceRun>>& Runs();
};

}  // namespace engine
