// UiEvent: what a button click or a slider change calls. Listeners from scene files (persistent
// calls) are kept apart from those added in code: RemoveAllListeners drops only the latter, and
// copies of an object keep only the former.
#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "engine/core/Reflect.h"
#include "engine/ui/PersistentCall.h"

namespace engine {

template <class... Args>
class UiEvent {
public:
    using Listener = std::function<void(Args...)>;

    // Returns an id for RemoveListener.
    int AddListener(Listener fn) {
        listeners_.push_back({++lastId_, std::move(fn)});
        return lastId_;
    }
    void RemoveListener(int id) {
        for (auto it = listeners_.begin(); it != listeners_.end(); ++it)
            if (it->first == id) {
                listeners_.erase(it);
                return;
            }
    }
    // Removes the listeners added in code; scene-file listeners stay.
    void RemoveAllListeners() { listeners_.clear(); }
    int listenerCount() const { return static_cast<int>(listeners_.size()); }
    int GetPersistentEventCount() const { return static_cast<int>(persistentCalls.size()); }

    // Scene-file listeners first, then code listeners in the order they were added. A listener
    // that adds or removes listeners affects the next call, not this one.
    void Invoke(Args... args) {
        auto calls = persistentCalls;
        for (const auto& c : calls) c.Invoke();
        auto copy = listeners_;
        for (auto& l : copy)
            if (l.second) l.second(args...);
    }

    std::vector<PersistentCall> persistentCalls;

private:
    std::vector<std::pair<int, Listener>> listeners_;
    int lastId_ = 0;
};

// In files an event is its list of persistent calls.
template <class... Args>
struct FieldCodec<UiEvent<Args...>> {
    using Calls = std::vector<PersistentCall>;
    static void Read(UiEvent<Args...>& v, const Json& j, ReadContext& ctx) {
        FieldCodec<Calls>::Read(v.persistentCalls, j, ctx);
        for (size_t i = 0; i < v.persistentCalls.size(); ++i)
            if (!PersistentCall::HasMethod(v.persistentCalls[i].method))
                throw FieldError("item " + std::to_string(i) + ": unknown method '" +
                                 Excerpt(v.persistentCalls[i].method) + "'");
    }
    static Json Write(const UiEvent<Args...>& v, WriteContext& ctx) {
        return FieldCodec<Calls>::Write(v.persistentCalls, ctx);
    }
    static void Copy(UiEvent<Args...>& dst, const UiEvent<Args...>& src, CloneContext& ctx) {
        FieldCodec<Calls>::Copy(dst.persistentCalls, src.persistentCalls, ctx);
    }
};

}  // namespace engine
