// UI_ApprovalButton: set-up, the tap, the change and the redraw.
#include "ui/UI_ApprovalButton.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/common/Tools.h"
#include "framework/event/EventName.h"
#include "framework/event/EventSystem.h"
#include "state/AudioController.h"
#include "state/GameData.h"
#include "ui/ApprovalRating.h"
#include "ui/View_ApprovalPopup.h"
#include "ui/View_MainUI.h"
#include "world/WorldManager.h"

using Kelvo::Event::EventName;
using Kelvo::Event::EventSystem;

void UI_ApprovalButton::Reflect(engine::Fields<UI_ApprovalButton>& f) {
    f("icon", &UI_ApprovalButton::icon);
    f("starRoot", &UI_ApprovalButton::starRoot);
    f("score_txt", &UI_ApprovalButton::score_txt);
    f("emoji_obj", &UI_ApprovalButton::emoji_obj);
    f("emojis", &UI_ApprovalButton::emojis);
}

// The stars have to be collected before UpdateEmojiAndStar, which draws on that list. The score is
// only read here, not changed.
void UI_ApprovalButton::Init() {
    score = GameData::Approval();
    ApprovalRating::ShowScore(score_txt.get(), score);
    ApprovalRating::CollectStars(starRoot.get(), stars);
    UpdateEmojiAndStar();
}

void UI_ApprovalButton::OpenPanel() {
    // Played before the panel is looked up, so the tap is heard even when nothing can open.
    AudioController::PlayUI(WorldManager::Clips().UI_button);
    View_ApprovalPopup* panel =
        View_MainUI::IsInitialized() ? View_MainUI::Instance()->View_ApprovalPopup.get() : nullptr;
    if (!panel) {
        engine::Log::Error("UI_ApprovalButton: no approval panel on View_MainUI; nothing opens");
        return;
    }
    panel->Show();
}

void UI_ApprovalButton::OnApprovalChanged(float value) {
    // The argument is a change, not the new score: Change takes it and returns the score to show,
    // which replaces the local copy.
    score = ApprovalRating::Change(value);
    ApprovalRating::ShowScore(score_txt.get(), score);
    UpdateEmojiAndStar();
}

// Face and stars are drawn from the same score, so a caller sets score first. The number is not
// redrawn here; Init and OnApprovalChanged do that themselves.
void UI_ApprovalButton::UpdateEmojiAndStar() {
    ApprovalRating::ShowFace(icon.get(), emojis, score);
    ApprovalRating::ShowStars(stars, score);
}

void UI_ApprovalButton::OnEnable() {
    // What is added here is taken off again in OnDisable, so turning the object off and on does
    // not pile up listeners or button handlers.
    EventSystem::AddListener<&UI_ApprovalButton::OnApprovalChanged>(EventName::OnApprovalChanged,
                                                                    this);
    ApprovalRating::Listen(this);
    if (emoji_obj)
        Kelvo::Common::Tools::AddButtonEvent(emoji_obj.get(),
                                             {this, "OpenPanel", [this] { OpenPanel(); }},
                                             engine::Button::Transition::ColorTint);
}

void UI_ApprovalButton::OnDisable() {
    EventSystem::RemoveListener<&UI_ApprovalButton::OnApprovalChanged>(EventName::OnApprovalChanged,
                                                                       this);
    ApprovalRating::StopListening(this);
    // Clears the button by object, not by handler name, so a handler added to emoji_obj elsewhere
    // should not count on surviving this.
    if (emoji_obj) Kelvo::Common::Tools::RemoveAllButtonEvent(emoji_obj.get());
}

ENGINE_REGISTER_COMPONENT(UI_ApprovalButton)
