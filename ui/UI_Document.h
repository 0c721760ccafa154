// UI_Document: the document counter on the top bar. It counts the documents the president signs
// toward the next reception of a foreign head of state (saved as "SignedFiles" over the target
// "MaxSignFiles"); once full it offers the receive button, and a tap on it starts the reception
// (IReception), clears the counter, advances "ReceptionId" and sets the next target from the
// built offices. The world start-up calls Init once; the president's signing calls
// OnFileSigned through Registered<IDocumentCounter>, under which the counter stands from its
// creation to its destruction; the reception's end calls Show.
#pragma once

#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "ui/IDocumentCounter.h"

namespace engine {
class FeedbackPlayer;
class GameObject;
class Slider;
class Text;
template <class T>
class Fields;
}  // namespace engine

class UI_Document : public engine::Behaviour, public IDocumentCounter {
public:
    static void Reflect(engine::Fields<UI_Document>& f);

    engine::Ref<engine::Slider> slider;      // the counter's fill bar
    engine::Ref<engine::Text> progress_txt;  // "{signed}/{target}"
    int currentSignedFile = 0;  // documents signed toward the target; mirrors "SignedFiles"
    int maxSignFiles = 5;       // the target; the saved "MaxSignFiles" replaces it at Init
    // Design data: the sibling "DocumenReceive" and the players under the sibling "mmf".
    engine::Ref<engine::GameObject> receive;
    engine::Ref<engine::FeedbackPlayer> receiveShowFx, documentShowFx, receiveLoopFx;

    static constexpr float kLoopDelay = 0.7f;  // game seconds from the show effect to the loop
    static constexpr int kTargetPerFile = 5;   // signed documents per document a minute built

    // Loads the counter from the save, shows it (a counter saved full offers the button at
    // once) and binds the receive button.
    void Init();
    // Adds signed documents, stopping at the target.
    void OnFileSigned(int fileCount) override;
    void RefreshProgress();
    void ShowReceive();
    // Starts the next reception: refused, with a warning and nothing changed, while the counter
    // is not full, while a reception runs, or when the reception does not start.
    void StartReception();
    // The same start whatever the counter shows (the debug panel's); the other refusals hold.
    void StartReceptionEarly();
    void ClearProgress();
    void HideReceive();
    // The widget group again, at the end of a reception.
    void Show();

    // The target a reception sets for the next one: 5 per whole document a minute of the built
    // offices (stations 0 and 1 and the rooms do not count), at least 1.
    static int NextTarget();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void BindReceive();
    void StartReceptionGuide();
    static void Play(const engine::Ref<engine::FeedbackPlayer>& player);

    bool initialized_ = false;  // Init has run: the receive button is bound while enabled
};
