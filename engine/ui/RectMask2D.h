// RectMask2D: clips everything under it to its rect (scroll view viewports, masked panels).
// Mask does the same here: rectangular clipping covers what the game's masks need.
#pragma once

#include "engine/core/Behaviour.h"

namespace engine {

template <class T>
class Fields;

class RectMask2D : public Behaviour {
public:
    static void Reflect(Fields<RectMask2D>&) {}
};

class Mask : public RectMask2D {
public:
    static void Reflect(Fields<Mask>& f);
    bool showMaskGraphic = true;
};

}  // namespace engine
