// ApprovalRating: what the approval meter (UI_ApprovalButton) and the approval panel
// (View_ApprovalPopup) share: the change of the saved rating that an "OnApprovalChanged"
// announcement brings, and the drawing of a score (face, stars, "F1" text).
//
// Both widgets listen to the announcement while enabled, and each reads the saved rating
// (GameData::Approval). So that one announcement moves the rating once however many widgets hear
// it, a widget says when it starts and stops listening, and Change applies the announced change
// for the first listener of an announcement and hands the others its result. Nothing in the
// game announces a change of approval yet.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {
class Component;
class Image;
class Text;
class Transform;
}  // namespace engine

class ApprovalRating {
public:
    static constexpr float kMaxScore = 5.0f;

    static void Listen(engine::Component* widget);
    static void StopListening(engine::Component* widget);
    // The saved rating after the announced change `value`: clamped to 0..5, rounded to tenths
    // (halves to even) and saved, once per announcement. A change that is not a finite number
    // is logged and leaves the rating as it is.
    static float Change(float value);

    // Appends the fill image (the second child) of each star slot under `starRoot`, unless the
    // list holds stars already.
    static void CollectStars(engine::Transform* starRoot,
                             std::vector<engine::Ref<engine::Image>>& stars);
    // The face: picture 4 at exactly 5, else the whole part of the score, kept within the list.
    static void ShowFace(engine::Image* icon, const std::vector<std::string>& emojis, float score);
    // Star i is filled by score - i, between 0 and 1.
    static void ShowStars(const std::vector<engine::Ref<engine::Image>>& stars, float score);
    static void ShowScore(engine::Text* text, float score);

private:
    static std::vector<engine::Ref<engine::Component>>& Listening();
    static int ListeningCount();

    static inline int pending_ = 0;  // listeners of the running announcement still to hear it
    static inline float result_ = 0;
};
