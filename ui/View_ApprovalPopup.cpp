// View_ApprovalPopup: first set-up, the buttons, the change and the redraw with the bonus text.
#include "ui/View_ApprovalPopup.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/common/Tools.h"
#include "framework/event/EventName.h"
#include "framework/event/EventSystem.h"
#include "state/AudioController.h"
#include "state/GameData.h"
#include "ui/ApprovalRating.h"
#include "world/WorldManager.h"

using Kelvo::Common::Tools;
using Kelvo::Event::EventName;
using Kelvo::Event::EventSystem;

namespace {
// Also the border between the two profit texts: a score of exactly 3 counts as a bonus and reads
// "+0%".
constexpr float kNeutralScore = 3.0f;  // no bonus and no malus
}

void View_ApprovalPopup::Reflect(engine::Fields<View_ApprovalPopup>& f) {
    f("icon", &View_ApprovalPopup::icon);
    f("starRoot", &View_ApprovalPopup::starRoot);
    f("score_txt", &View_ApprovalPopup::score_txt);
    f("profit_txt", &View_ApprovalPopup::profit_txt);
    f("profit2_txt", &View_ApprovalPopup::profit2_txt);
    f("emojis", &View_ApprovalPopup::emojis);
    f("close_obj", &View_ApprovalPopup::close_obj);
    f("close2_obj", &View_ApprovalPopup::close2_obj);
    f("tips_obj", &View_ApprovalPopup::tips_obj);
    f("tips_content_obj", &View_ApprovalPopup::tips_content_obj);
    f("tips_close_obj", &View_ApprovalPopup::tips_close_obj);
}

// Shared by both close buttons.
void View_ApprovalPopup::ClosePanel() {
    AudioController::PlayUI(WorldManager::Clips().UI_button);
    Hide();
}

// Toggles, despite its name: a second tap on the same button closes the tips again.
void View_ApprovalPopup::ShowTips() {
    AudioController::PlayUI(WorldManager::Clips().UI_button);
    if (tips_content_obj) tips_content_obj->SetActive(!tips_content_obj->activeSelf());
}

void View_ApprovalPopup::HideTips() {
    // With the tips already closed, the tap makes no sound.
    if (!tips_content_obj || !tips_content_obj->activeSelf()) return;
    AudioController::PlayUI(WorldManager::Clips().UI_button);
    tips_content_obj->SetActive(false);
}

void View_ApprovalPopup::OnApprovalChanged(float value) {
    // The score shown is what ApprovalRating::Change returns, not the raw event value. It must be
    // stored before the redraw, which reads the field.
    score = ApprovalRating::Change(value);
    ApprovalRating::ShowScore(score_txt.get(), score);
    UpdateEmojiAndStar();
}

// Redraws face, stars and profit text from score, but not the score number; callers pair it with
// ShowScore.
void View_ApprovalPopup::UpdateEmojiAndStar() {
    ApprovalRating::ShowFace(icon.get(), emojis, score);
    ApprovalRating::ShowStars(stars, score);
    const bool bonus = score >= kNeutralScore;
    if (profit_txt) profit_txt->gameObject()->SetActive(bonus);
    if (profit2_txt) profit2_txt->gameObject()->SetActive(!bonus);
    // The default rounding mode sends halves to the even neighbour.
    const float percent = std::nearbyint(std::fabs(score * 100.0f - kNeutralScore * 100.0f));
    engine::Text* text = bonus ? profit_txt.get() : profit2_txt.get();
    if (text) text->SetText(fmt::format("{}{:.0f}%", bonus ? "+" : "-", percent));
}

void View_ApprovalPopup::OnEnable() {
    EventSystem::AddListener<&View_ApprovalPopup::OnApprovalChanged>(EventName::OnApprovalChanged,
                                                                     this);
    ApprovalRating::Listen(this);
    const auto tint = engine::Button::Transition::ColorTint;
    // An unset button is skipped. The action is passed by value, so each button keeps its own copy
    // of the lambda.
    auto bind = [&](const engine::Ref<engine::GameObject>& go, const char* name, auto action) {
        if (go) Tools::AddButtonEvent(go.get(), {this, name, action}, tint);
    };
    bind(close_obj, "ClosePanel", [this] { ClosePanel(); });
    bind(close2_obj, "ClosePanel", [this] { ClosePanel(); });
    bind(tips_obj, "ShowTips", [this] { ShowTips(); });
    bind(tips_close_obj, "HideTips", [this] { HideTips(); });
    // Reopened, it shows the saved rating, which may have moved while it was closed.
    if (!stars.empty()) {
        score = GameData::Approval();
        ApprovalRating::ShowScore(score_txt.get(), score);
        UpdateEmojiAndStar();
    }
}

void View_ApprovalPopup::Start() {
    score = GameData::Approval();
    ApprovalRating::ShowScore(score_txt.get(), score);
    if (tips_content_obj) tips_content_obj->SetActive(false);
    // Has to come before UpdateEmojiAndStar, which hands the list to ShowStars.
    ApprovalRating::CollectStars(starRoot.get(), stars);
    UpdateEmojiAndStar();
}

// Undoes what OnEnable set up, so that opening the popup again does not register its listeners and
// buttons twice.
void View_ApprovalPopup::OnDisable() {
    EventSystem::RemoveListener<&View_ApprovalPopup::OnApprovalChanged>(
        EventName::OnApprovalChanged, this);
    ApprovalRating::StopListening(this);
    // The same four buttons that OnEnable binds; a button added there belongs in this list too.
    for (auto* go : {close_obj.get(), close2_obj.get(), tips_obj.get(), tips_close_obj.get()})
        if (go) Tools::RemoveAllButtonEvent(go);
}

ENGINE_REGISTER_COMPONENT(View_ApprovalPopup)
