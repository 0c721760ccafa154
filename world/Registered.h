// Registered<I>: the one object that currently provides the interface I to the world (the HUD's
// views, the area manager). The provider registers itself while it exists and clears its
// registration when it goes; callers find null when nothing is registered and skip the step.
#pragma once

template <class I>
class Registered {
public:
    static I* Get() { return current_; }
    static void Set(I* provider) { current_ = provider; }
    // Clears the registration if `provider` is the one registered.
    static void Clear(I* provider) {
        if (current_ == provider) current_ = nullptr;
    }

private:
    static inline I* current_ = nullptr;
};
