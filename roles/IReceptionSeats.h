// IReceptionSeats: the seats of the reception room as the characters see them. The reception
// registers itself (Registered<IReceptionSeats>) while it exists.
#pragma once

namespace engine {
class Transform;
}

class IReceptionSeats {
public:
    virtual ~IReceptionSeats() = default;
    // Where the president sits during a reception; null when the scene has no such seat.
    virtual engine::Transform* seatPoint_Darvesk() const = 0;
};
