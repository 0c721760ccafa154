// The event bus registry: listener lists per key, the walk of a publication, and the log dump.
#include "framework/event/EventSystem.h"

#include "engine/core/Engine.h"
#include "engine/core/Object.h"

#include <algorithm>
#include <functional>
#include <map>
#include <unordered_map>
#include <vector>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "framework/common/TypeName.h"

namespace Kelvo::Event {

struct EventSystem::Registry {
    // One key's listeners. While a publication walks the list, removed entries are only marked
    // dead so that the positions of the others do not move; the outermost walk sweeps them.
    struct Channel {
        std::vector<Listener> listeners;
        std::size_t live = 0;
        int walks = 0;
        bool hasDead = false;
        // Bumped when the last listener goes during a walk: the key has left the bus, and the
        // walks over the old list end even if new listeners arrive meanwhile.
        std::uint64_t generation = 0;
    };
    using Map = std::map<std::string, Channel, std::less<>>;

    Map m_EventDict;
    // Live entries per owner, so that destroying an owner without listeners costs one lookup.
    std::unordered_map<const void*, std::size_t> owners;

    static bool Same(const Listener& a, const Listener& b) {
        if (a.owner != b.owner || a.methodType != b.methodType) return false;
        if (a.methodType != nullptr) return std::memcmp(a.method, b.method, kMethodSize) == 0;
        return a.handlerName == b.handlerName;
    }

    void ForgetOwner(const void* owner) {
        auto it = owners.find(owner);
        if (it != owners.end() && --it->second == 0) owners.erase(it);
    }

    // Takes the entry at index out of the channel.
    void Drop(Channel& channel, std::size_t index) {
        Listener& l = channel.listeners[index];
        ForgetOwner(l.owner);
        --channel.live;
        if (channel.walks > 0) {
            l.alive = false;
            channel.hasDead = true;
        } else {
            channel.listeners.erase(channel.listeners.begin() + static_cast<std::ptrdiff_t>(index));
        }
    }

    // Keeps the invariant that a key is present only while it has listeners.
    void AfterRemoval(Map::iterator it) {
        Channel& channel = it->second;
        if (channel.live > 0) return;
        if (channel.walks > 0)
            ++channel.generation;
        else
            m_EventDict.erase(it);
    }

    // Ends one walk over a channel; the outermost one sweeps the dead entries.
    void EndWalk(Map::iterator it) {
        Channel& channel = it->second;
        if (--channel.walks > 0) return;
        if (channel.hasDead) {
            std::erase_if(channel.listeners, [](const Listener& l) { return !l.alive; });
            channel.hasDead = false;
        }
        if (channel.live == 0) m_EventDict.erase(it);
    }
};

EventSystem::Registry& EventSystem::Instance() {
    // Never destroyed: owners may still unsubscribe while the program shuts down.
    static Registry* registry = new Registry();
    return *registry;
}

void EventSystem::ReportMissingOwner(std::string_view key) {
    engine::Log::Error(fmt::format("Can't add a listener without an owner under key {}", key));
}

void EventSystem::ReportMissingHandlerName(std::string_view key) {
    engine::Log::Error(
        fmt::format("Can't add a callable listener without a handler name under key {}", key));
}

void EventSystem::AddListener(std::string_view key, Listener&& listener) {
    Registry& reg = Instance();
    auto it = reg.m_EventDict.find(key);
    if (it == reg.m_EventDict.end())
        it = reg.m_EventDict.emplace(std::string(key), Registry::Channel{}).first;
    Registry::Channel& channel = it->second;
    const void* owner = listener.owner;
    channel.listeners.push_back(std::move(listener));
    ++channel.live;
    ++reg.owners[owner];
}

void EventSystem::RemoveListener(std::string_view key, const Listener& listener) {
    Registry& reg = Instance();
    auto it = reg.m_EventDict.find(key);
    if (it == reg.m_EventDict.end() || it->second.live == 0) {
        engine::Log::Error(std::string("Can't find events with key ").append(key));
        return;
    }
    Registry::Channel& channel = it->second;
    for (std::size_t i = 0; i < channel.listeners.size(); ++i) {
        const Listener& l = channel.listeners[i];
        if (l.alive && Registry::Same(l, listener)) {
            reg.Drop(channel, i);
            reg.AfterRemoval(it);
            return;
        }
    }
}

bool EventSystem::Accepts(const Signature& signature, const Arg* args, std::size_t count) {
    if (signature.count != count) return false;
    for (std::size_t i = 0; i < count; ++i) {
        const TypeTag* param = signature.params[i];
        const TypeTag* arg = args[i].type;
        if (param == arg) continue;
        const Kind from = arg->kind;
        switch (param->kind) {
            case Kind::Floating:
                if (from == Kind::Signed || from == Kind::Unsigned || from == Kind::Floating)
                    continue;
                return false;
            case Kind::Signed:
            case Kind::Unsigned:
                if (from == Kind::Signed || from == Kind::Unsigned) continue;
                return false;
            case Kind::Text:
                if (from == Kind::Text) continue;
                return false;
            case Kind::Other:
                return false;
        }
        return false;
    }
    return true;
}

void EventSystem::Publish(std::string_view key, const Arg* args, std::size_t count) {
    Registry& reg = Instance();
    const auto it = reg.m_EventDict.find(key);
    if (it == reg.m_EventDict.end() || it->second.live == 0) return;
    Registry::Channel& channel = it->second;
    const std::uint64_t generation = channel.generation;

    // A handler may throw; the channel must still leave its walking state.
    struct WalkScope {
        Registry& reg;
        Registry::Map::iterator it;
        ~WalkScope() { reg.EndWalk(it); }
    };
    ++channel.walks;
    const WalkScope scope{reg, it};

    // By index and re-reading the size: handlers may append (and so reallocate) the list.
    for (std::size_t i = 0; i < channel.listeners.size() && channel.generation == generation; ++i) {
        const Listener& l = channel.listeners[i];
        if (!l.alive || !Accepts(*l.signature, args, count)) continue;
        l.invoke(l, args);
    }
}

void EventSystem::RemoveAllListener() {
    Registry& reg = Instance();
    for (auto it = reg.m_EventDict.begin(); it != reg.m_EventDict.end();) {
        Registry::Channel& channel = it->second;
        if (channel.walks == 0) {
            it = reg.m_EventDict.erase(it);
            continue;
        }
        for (Listener& l : channel.listeners) l.alive = false;
        if (channel.live > 0) ++channel.generation;
        channel.live = 0;
        channel.hasDead = true;
        ++it;
    }
    reg.owners.clear();
}

void EventSystem::RemoveAllListenersOfIdentity(const void* owner) {
    Registry& reg = Instance();
    if (reg.owners.find(owner) == reg.owners.end()) return;
    for (auto it = reg.m_EventDict.begin(); it != reg.m_EventDict.end();) {
        Registry::Channel& channel = it->second;
        // Backwards, so that erasing outside a walk does not skip entries.
        for (std::size_t i = channel.listeners.size(); i-- > 0;) {
            const Listener& l = channel.listeners[i];
            if (l.alive && l.owner == owner) reg.Drop(channel, i);
        }
        const auto next = std::next(it);
        reg.AfterRemoval(it);
        it = next;
    }
}

void EventSystem::Log() {
    Registry& reg = Instance();
    std::string text = "----------输出所有注册事件------------\n";
    for (const auto& [key, channel] : reg.m_EventDict) {
        if (channel.live == 0) continue;
        text += "key = ";
        text += key;
        text += "\nevent = ";
        text += std::to_string(channel.live);
        text += '\n';
        for (const Listener& l : channel.listeners) {
            if (!l.alive) continue;
            text += "cs : ";
            text += Common::TypeName::Of(*l.handlerClass);
            text += ", event name : ";
            text += l.handlerName;
            text += '\n';
        }
        text += "\n---------------------------------------";
        engine::Log::Info(text);
    }
}

}  // namespace Kelvo::Event

namespace {
// A destroyed component or object never hears another publication.
[[maybe_unused]] const int g_dropListenersOfDestroyed = engine::Engine::AddDestroyObserver(
    [](engine::Object* object) { Kelvo::Event::EventSystem::RemoveAllListenersOf(object); });
}  // namespace
