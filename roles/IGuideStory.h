// IGuideStory: what the guide dialogue panel asks of the guides when a dialogue is tapped away:
// go on with the sequence of that dialogue's number in the guide that asked for it. The story
// system registers itself while it exists (Registered<IGuideStory>::Set); with none registered
// a finished dialogue continues nothing.
//
// GuideStage names the guide a dialogue belongs to. It travels with each dialogue request, so
// a saved flag that changes while a dialogue is open never sends its end to another guide.
#pragma once

#include "state/GameData.h"
#include "world/Registered.h"

enum class GuideStage {
    FirstRun,   // until `IsGuideCompleted`
    SkillUp,    // then until `IsSkillUpGuideCompleted`
    Reception,  // then until `IsReceptionGuideCompleted`
    None,       // every guide completed: a dialogue's end continues nothing
};

// The first guide whose saved flag is still false.
inline GuideStage CurrentGuideStage() {
    if (!GameData::IsGuideCompleted()) return GuideStage::FirstRun;
    if (!GameData::IsSkillUpGuideCompleted()) return GuideStage::SkillUp;
    if (!GameData::IsReceptionGuideCompleted()) return GuideStage::Reception;
    return GuideStage::None;
}

class IGuideStory {
public:
    virtual ~IGuideStory() = default;
    virtual void ContinueStory(int dialogueIndex) = 0;           // the first-run guide
    virtual void ContinueSkillUpStory(int dialogueIndex) = 0;    // the skill-up guide
    virtual void ContinueReceptionStory(int dialogueIndex) = 0;  // the reception guide
};
