// Random pick among child variants.
#include "framework/common/AiRandom.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Reflect.h"

namespace Kelvo::Common {

// Draws one index, then sets every direct child active or inactive by whether its index matches;
// with no children it returns before drawing.
void AiRandom::Start() {
    engine::Transform* node = transform();
    int count = node->childCount();
    if (count == 0) return;
    int chosen = engine::Random::Range(0, count);
    for (int i = 0; i < count; ++i) node->GetChild(i)->gameObject()->SetActive(i == chosen);
}

}  // namespace Kelvo::Common

ENGINE_REGISTER_COMPONENT_AS(Kelvo::Common::AiRandom, AiRandom)
