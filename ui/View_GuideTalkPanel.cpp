// View_GuideTalkPanel: choosing a set by stage and number, one line per tap, the queue of
// requests, the pause and the story's continuation.
#include "ui/View_GuideTalkPanel.h"

#include <utility>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/common/Tools.h"
#include "state/AudioController.h"
#include "world/CurrentBuildType.h"
#include "world/WorldManager.h"

using Kelvo::Common::Tools;

// Runs the guide dialogues as a small state machine around the panel's own active switch. Init and
// ShowLevelUpDialogue build a request and pass it to Open, which shows it or, while another
// dialogue is up, puts it in pending_. Show fills the box from the request and switches the object
// on, and ContinueDialogue steps stringIndex through currentDialogue at each tap. After the last
// line the panel goes off first, then Continue hands the number to the story, then ShowNextPending
// takes the oldest waiting request.
void View_GuideTalkPanel::Reflect(engine::Fields<View_GuideTalkPanel>& f) {
    f("bg", &View_GuideTalkPanel::bg);
    f("dialogue_text", &View_GuideTalkPanel::dialogue_text);
    f("skip_obj", &View_GuideTalkPanel::skip_obj);
    f("dialogue_rectTran", &View_GuideTalkPanel::dialogue_rectTran);
}

void View_GuideTalkPanel::Init(int index, float y) {
    Init(CurrentGuideStage(), index, y);
}

void View_GuideTalkPanel::Init(GuideStage stage, int index, float y) {
    Request request{{}, stage, index, y, true};
    // The story is called from inside Init here, before dialogueIndex is written, so that field
    // keeps its earlier value.
    if (CurrentBuildType() == EBuildType::Video) {
        Continue(request);
        return;
    }
    dialogueIndex = index;
    // The lines are copied into the request, so a request that waits in the queue keeps its own
    // text.
    if (const Lines* set = SetFor(stage, index))
        request.lines = *set;
    else if (stage != GuideStage::None) {
        engine::Log::Error(
            fmt::format("错误的对话ID: View_GuideTalkPanel has no dialogue {} in "
                        "this guide; the set last held shows again",
                        index));
        // Copied now, not when the request is shown: if it has to wait, it repeats the set on
        // screen at this moment. The request keeps its stage and number, so its end still
        // continues the story with that number.
        request.lines = currentDialogue;
    } else {
        request.lines = currentDialogue;
    }
    Open(std::move(request));
}

void View_GuideTalkPanel::ShowLevelUpDialogue(float y) {
    Open({receptionDialogue3, GuideStage::None, dialogueIndex, y, false});
}

void View_GuideTalkPanel::ContinueDialogue() {
    if (!IsOpen()) return;
    AudioController::PlayUI(WorldManager::Clips().UI_button);
    ++stringIndex;
    if (stringIndex < static_cast<int>(currentDialogue.size())) {
        if (dialogue_text) dialogue_text->SetText(currentDialogue[stringIndex]);
        if (skip_obj) skip_obj->SetActive(false);
        return;
    }
    // The request is moved out and the panel switched off before the story goes on. A story step
    // that calls Init from within Continue then finds the panel closed and opens its dialogue
    // directly, without overwriting the request being ended.
    Request ended = std::move(shown_);
    shown_ = {};
    gameObject()->SetActive(false);
    Continue(ended);
    ShowNextPending();
}

bool View_GuideTalkPanel::IsOpen() const {
    return gameObject()->activeSelf();
}

void View_GuideTalkPanel::OnEnable() {
    pause_.Hold();
    if (bg)
        Tools::AddButtonEvent(bg.get(), {this, &View_GuideTalkPanel::ContinueDialogue},
                              engine::Button::Transition::ColorTint);
}

void View_GuideTalkPanel::OnDisable() {
    pause_.Release();
    if (bg) Tools::RemoveAllButtonEvent(bg.get());
}

const View_GuideTalkPanel::Lines* View_GuideTalkPanel::SetFor(GuideStage stage, int index) const {
    switch (stage) {
        case GuideStage::FirstRun: {
            const Lines* sets[] = {&dialogue1, &dialogue2, &dialogue3,
                                   &dialogue4, &dialogue5, &dialogue6};
            // Numbers start at 1: 1 gives sets[0], 6 gives sets[5], while 0 or 7 gives null. The
            // upper bound must match the array's length.
            return index >= 1 && index <= 6 ? sets[index - 1] : nullptr;
        }
        case GuideStage::SkillUp: {
            const Lines* sets[] = {&fileDialogue1, &fileDialogue2, &fileDialogue3};
            return index >= 1 && index <= 3 ? sets[index - 1] : nullptr;
        }
        case GuideStage::Reception: {
            const Lines* sets[] = {&receptionDialogue1, &receptionDialogue2};
            return index >= 1 && index <= 2 ? sets[index - 1] : nullptr;
        }
        case GuideStage::None:
            break;
    }
    return nullptr;
}

void View_GuideTalkPanel::Open(Request request) {
    if (IsOpen())
        pending_.push_back(std::move(request));
    else
        Show(std::move(request));
}

// A set with no lines has nothing to tap through: its end follows at once.
void View_GuideTalkPanel::Show(Request request) {
    // Assigned before the empty check, so an empty set also replaces the one held, and a later
    // request that falls back on the held set gets no lines.
    currentDialogue = request.lines;
    stringIndex = 0;
    if (currentDialogue.empty()) {
        // FirstRun number 4 comes this way while dialogue4 is empty: the story continues with 4
        // and the panel stays off. ShowNextPending may call Show again, each time with one request
        // fewer in the queue.
        Continue(request);
        ShowNextPending();
        return;
    }
    // The request is spent after this move, so the lines below read shown_ and currentDialogue.
    shown_ = std::move(request);
    if (dialogue_rectTran) dialogue_rectTran->SetAnchoredPosition({0, shown_.y});
    if (dialogue_text) dialogue_text->SetText(currentDialogue.front());
    if (skip_obj) skip_obj->SetActive(true);
    gameObject()->SetActive(true);
    // The dialogue stops the game until it is tapped away: over any panel opened before it.
    transform()->SetAsLastSibling();
}

void View_GuideTalkPanel::Continue(const Request& request) {
    if (!request.continuesStory || request.stage == GuideStage::None) return;
    // Looked up at each end, so the story system may register after this panel exists.
    IGuideStory* story = Registered<IGuideStory>::Get();
    if (!story) {
        engine::Log::Warning(fmt::format(
            "View_GuideTalkPanel: no story system is registered; dialogue {} continues nothing",
            request.dialogueIndex));
        return;
    }
    switch (request.stage) {
        case GuideStage::FirstRun:
            story->ContinueStory(request.dialogueIndex);
            break;
        case GuideStage::SkillUp:
            story->ContinueSkillUpStory(request.dialogueIndex);
            break;
        case GuideStage::Reception:
            story->ContinueReceptionStory(request.dialogueIndex);
            break;
        case GuideStage::None:
            break;
    }
}

void View_GuideTalkPanel::ShowNextPending() {
    // The story just continued may have opened a dialogue of its own; the queue then waits until
    // that one ends.
    if (IsOpen() || pending_.empty()) return;
    // Taken off the queue before Show, which can come back here for an empty set and would
    // otherwise find the same request at the front.
    Request next = std::move(pending_.front());
    pending_.pop_front();
    Show(std::move(next));
}

ENGINE_REGISTER_COMPONENT(View_GuideTalkPanel)
