// Base of every engine object (game objects and components): identity, the weak handle that
// engine::Ref reads, and destruction.
#pragma once

#include <cstdint>
#include <memory>

namespace engine {

class Object;

// Shared by an object and every Ref to it; cleared when the object is destroyed.
struct ObjectHandle {
    Object* object = nullptr;
};

class Object {
public:
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    int GetInstanceID() const { return id_; }
    const std::shared_ptr<ObjectHandle>& Handle() const { return handle_; }
    // False once the object has been destroyed (at once, or at the end of the frame).
    bool IsAlive() const { return handle_->object != nullptr; }

    // Destroys the object at the end of the frame (after `delay` seconds of game time).
    static void Destroy(Object* object, float delay = 0.0f);
    // Destroys the object at once: disable and destroy hooks run, references read null.
    static void DestroyImmediate(Object* object);

protected:
    Object();
    // Clears the handle; the memory stays valid until the engine frees it at a safe point.
    void MarkDestroyed() { handle_->object = nullptr; }

private:
    std::shared_ptr<ObjectHandle> handle_;
    int id_;
};

}  // namespace engine
