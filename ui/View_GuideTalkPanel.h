// View_GuideTalkPanel: the dialogue box of the guides. The chief of staff speaks in short sets
// of lines, one line per tap on the background, while the game stands still. A guide opens it
// with a dialogue number (Init); the set comes from that number and the guide's stage, and when
// the last line is tapped away the panel closes and tells that guide (IGuideStory) to go on
// with the sequence of the same number. The level bar opens it for the level-up message, which
// continues no story. Reached through View_MainUI's field `View_GuideTalkPanel`.
//
// Every request carries its own stage, set and number: the end of a dialogue goes to the guide
// that asked for it even when the saved flags changed meanwhile. A request that arrives while a
// dialogue is open waits for it to close, so a level-up message never swallows a guide's line.
// While open the panel holds its own pause of the game (engine::TimePause) and closing releases
// only that pause: a boost or another pause keeps its effect.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "roles/IGuideStory.h"

namespace engine {
class GameObject;
class RectTransform;
class Text;
template <class T>
class Fields;
}  // namespace engine

class View_GuideTalkPanel : public engine::Behaviour {
public:
    using Lines = std::vector<std::string>;

    static void Reflect(engine::Fields<View_GuideTalkPanel>& f);

    // The sets of the first-run guide.
    Lines dialogue1{
        "Congratulations on your inauguration, Mr. President. I am your Chief of Staff, here to "
        "assist you.",
        "The government is at a standstill, and the nation needs your leadership to restore "
        "order.",
        "We still have some funds left in the treasury. Let’s start by renovating your office."};
    Lines dialogue2{
        "This will be your workplace from now on. But you can’t run the country alone. We need "
        "to restore the Ministry of Finance first."};
    Lines dialogue3{"Employees will work on their own and generate funds for the treasury.",
                    "We can train employees to improve their efficiency."};
    Lines dialogue4{};
    Lines dialogue5{"Dialogue 5, String 1"};
    Lines dialogue6{"Dialogue 6, String 1"};
    // The sets of the skill-up guide.
    Lines fileDialogue1{
        "Oh, here’s an important document. The employee is unsure how to handle it and needs "
        "your approval. I’ll bring it to you now."};
    Lines fileDialogue2{
        "You only need to handle these key documents. Approving them will boost our revenue and "
        "prepare us for diplomatic meetings."};
    Lines fileDialogue3{
        "Once enough documents are processed, we’ll be ready to receive foreign guests and "
        "discuss national matters."};
    // The sets of the reception guide, then the level-up message.
    Lines receptionDialogue1{
        "You have reviewed enough documents and now have a solid grasp of the nation's "
        "situation. It’s time to engage with foreign leaders."};
    Lines receptionDialogue2{
        "As the nation's leader, you are free to respond as you see fit. However, your choices "
        "may affect public approval."};
    Lines receptionDialogue3{"Level up! You can now unlock and purchase new rooms!"};

    engine::Ref<engine::GameObject> bg;       // full-screen background; a tap advances the dialogue
    engine::Ref<engine::Text> dialogue_text;  // the line shown
    engine::Ref<engine::GameObject> skip_obj;              // hint; hidden from the second line
    engine::Ref<engine::RectTransform> dialogue_rectTran;  // the box, placed at the height asked

    Lines currentDialogue;  // the set shown (kept after the panel closes)
    int stringIndex = 0;    // the line shown in currentDialogue
    int dialogueIndex = 0;  // the number of the last Init

    static constexpr float kBoxHeight = 300;  // the height every caller asks for

    // Opens set `dialogueIndex` of the guide stage as the saved flags give it now.
    void Init(int dialogueIndex, float y);
    // Opens set `dialogueIndex` of `stage`, whose end continues that stage's story. In the video
    // build nothing shows and the story continues at once. A number the stage has no set for
    // logs an error and shows again the set last held. With every guide completed it shows the
    // set last held and continues nothing. A set with no lines opens nothing: its end follows at
    // once.
    void Init(GuideStage stage, int dialogueIndex, float y);
    // Opens the level-up message; its end continues no story.
    void ShowLevelUpDialogue(float y);
    // The tap on the background: the next line, or close and continue the request's story.
    // Does nothing while the panel is closed.
    void ContinueDialogue();

    bool IsOpen() const;
    int PendingCount() const { return static_cast<int>(pending_.size()); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Request {
        Lines lines;
        GuideStage stage = GuideStage::None;  // whose story the end continues
        int dialogueIndex = 0;
        float y = kBoxHeight;
        bool continuesStory = true;  // false for the level-up message
    };

    // The set of `index` in `stage`; null when the stage has none for it.
    const Lines* SetFor(GuideStage stage, int index) const;
    // Shows the request, or queues it while another is open.
    void Open(Request request);
    void Show(Request request);
    // The end of a request: its guide's story goes on with its number.
    static void Continue(const Request& request);
    void ShowNextPending();

    Request shown_;                // the request on screen
    std::deque<Request> pending_;  // requests that came while one was open, oldest first
    engine::TimePause pause_;      // held while the panel is open
};
