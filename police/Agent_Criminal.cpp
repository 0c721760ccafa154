// Agent_Criminal: spawn look, arrested icon and arrest effect.
#include "police/Agent_Criminal.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"
#include "engine/feedback/FeedbackPlayer.h"
#include "engine/nav/NavMeshAgent.h"
#include "state/AudioController.h"
#include "world/WorldManager.h"

// Switches a criminal's markers and effects at two moments, spawn and arrest. Start gives it its
// at-large look; the arrest coroutine in Agent_Police later calls ChangeToArrestIcon and, once the
// arrest time has run, PlayArrestedEffect, and then destroys the object. Each object reference
// used here may be empty and is tested first.
void Agent_Criminal::Reflect(engine::Fields<Agent_Criminal>& f) {
    engine::ReflectBase<Agent_Base>(f);
    f("dieEffect", &Agent_Criminal::dieEffect);
    f("fxNode", &Agent_Criminal::fxNode);
    f("dottips", &Agent_Criminal::dottips);
    f("bubble_talk", &Agent_Criminal::bubble_talk);
    f("carModel", &Agent_Criminal::carModel);
    f("escapeIcon", &Agent_Criminal::escapeIcon);
    f("arrestedIcon", &Agent_Criminal::arrestedIcon);
    f("criminalId", &Agent_Criminal::criminalId);
}

void Agent_Criminal::Start() {
    if (dieEffect) dieEffect->Initialization();
    // Index 2 is the third child, so with two children or fewer the step is skipped.
    if (fxNode && fxNode->transform()->childCount() > 2)
        fxNode->transform()->GetChild(2)->gameObject()->SetActive(true);
    if (dottips) dottips->SetActive(true);
    if (bubble_talk) bubble_talk->SetActive(false);
    if (arrestedIcon) arrestedIcon->SetActive(false);
    AudioController::PlaySfx(WorldManager::Clips().Effect_enemy_spawn, transform()->position());
}

void Agent_Criminal::ChangeToArrestIcon() {
    if (escapeIcon) escapeIcon->SetActive(false);
    if (arrestedIcon) arrestedIcon->SetActive(true);
}

void Agent_Criminal::PlayArrestedEffect() {
    if (dieEffect) dieEffect->PlayFeedbacks();
    // The sound plays even when there is no effect to show.
    AudioController::PlaySfx(WorldManager::Clips().Effect_enemy_disappear, transform()->position());
}

ENGINE_REGISTER_COMPONENT(Agent_Criminal)
