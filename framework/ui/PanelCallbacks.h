// The panel manager's show and hide announcements: callbacks taking the panel, called in
// subscription order. A subscriber is its owner's address and a handler name, so it can remove
// itself later without keeping anything.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Kelvo::UI {

class UIPanel;

class PanelCallbacks {
public:
    using Callback = std::function<void(UIPanel*)>;

    void Add(const void* owner, std::string_view name, Callback fn) {
        entries_.push_back({owner, std::string(name), std::move(fn)});
    }
    // Removes the latest subscription of this owner and name.
    void Remove(const void* owner, std::string_view name) {
        for (auto it = entries_.rbegin(); it != entries_.rend(); ++it)
            if (it->owner == owner && it->name == name) {
                entries_.erase(std::next(it).base());
                return;
            }
    }
    void Invoke(UIPanel* panel) const {
        auto copy = entries_;  // a callback may subscribe or leave
        for (const auto& e : copy) e.fn(panel);
    }
    int Count() const { return static_cast<int>(entries_.size()); }

private:
    struct Entry {
        const void* owner;
        std::string name;
        Callback fn;
    };
    std::vector<Entry> entries_;
};

}  // namespace Kelvo::UI
