// What the world-space UI needs from the camera control on the main camera: the point it looks at.
#pragma once

namespace engine {
class Transform;
}

namespace Kelvo::Common {

// Implemented by the camera control component that sits on the main camera's object.
class ICameraLookTarget {
public:
    virtual ~ICameraLookTarget() = default;
    // The node the camera looks at; null while it has none.
    virtual engine::Transform* LookTarget() const = 0;
};

}  // namespace Kelvo::Common
