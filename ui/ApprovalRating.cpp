// ApprovalRating: one change per announcement, and the drawing of a score.
#include "ui/ApprovalRating.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "state/GameData.h"

// Listening widgets are kept in one shared list, and its length tells Change how many calls belong
// to one announcement. The first call works out and saves the new rating; the later ones count
// down and return the same result. This holds only if each listed widget calls Change once per
// announcement. The drawing functions keep no state and take the score from their caller.
void ApprovalRating::Listen(engine::Component* widget) {
    Listening().emplace_back(widget);
}

void ApprovalRating::StopListening(engine::Component* widget) {
    auto& list = Listening();
    list.erase(std::remove_if(list.begin(), list.end(),
                              [&](const auto& ref) { return !ref || ref.get() == widget; }),
               list.end());
    // If two calls are still due and one listener remains, the count drops to one; otherwise the
    // next announcement would be taken for the rest of this one.
    pending_ = std::min(pending_, static_cast<int>(list.size()));
}

float ApprovalRating::Change(float value) {
    if (pending_ <= 0) {
        pending_ = ListeningCount();
        // Tested before the clamp, which would let NaN through and turn infinity into 0 or 5.
        if (!std::isfinite(value)) {
            engine::Log::Error(fmt::format(
                "ApprovalRating: a change of approval of {} is not a number; the rating stays {}",
                value, GameData::Approval()));
            result_ = GameData::Approval();
        } else {
            // From 3.0, a change of 0.25 gives 32.5 tenths, rounded to 32 and saved as 3.2.
            float score = std::clamp(GameData::Approval() + value, 0.0f, kMaxScore);
            // The default rounding mode sends halves to the even neighbour.
            result_ = std::nearbyint(score * 10.0f) / 10.0f;
            GameData::UpdateApproval(result_);
        }
    }
    --pending_;
    return result_;
}

void ApprovalRating::CollectStars(engine::Transform* starRoot,
                                  std::vector<engine::Ref<engine::Image>>& stars) {
    if (!starRoot || !stars.empty()) return;
    for (int i = 0; i < starRoot->childCount(); ++i) {
        engine::Transform* slot = starRoot->GetChild(i);
        if (slot->childCount() > 1)
            stars.emplace_back(slot->GetChild(1)->gameObject()->GetComponent<engine::Image>());
    }
}

void ApprovalRating::ShowFace(engine::Image* icon, const std::vector<std::string>& emojis,
                              float score) {
    if (!icon || emojis.empty()) return;
    int k = score >= kMaxScore ? 4 : static_cast<int>(score);
    icon->SetSpriteName(emojis[std::clamp(k, 0, static_cast<int>(emojis.size()) - 1)]);
}

void ApprovalRating::ShowStars(const std::vector<engine::Ref<engine::Image>>& stars, float score) {
    // A score of 3.4 fills stars 0 to 2, star 3 by 0.4 and star 4 not at all.
    for (std::size_t i = 0; i < stars.size(); ++i)
        if (stars[i]) stars[i]->fillAmount = std::clamp(score - static_cast<float>(i), 0.0f, 1.0f);
}

void ApprovalRating::ShowScore(engine::Text* text, float score) {
    if (text) text->SetText(fmt::format("{:.1f}", score));
}

std::vector<engine::Ref<engine::Component>>& ApprovalRating::Listening() {
    static std::vector<engine::Ref<engine::Component>> list;
    return list;
}

int ApprovalRating::ListeningCount() {
    auto& list = Listening();
    // A destroyed widget never calls Change, so counting it would leave the announcement
    // unfinished.
    list.erase(std::remove_if(list.begin(), list.end(), [](const auto& ref) { return !ref; }),
               list.end());
    return static_cast<int>(list.size());
}
