// ReceptionSystem: stages the reception of a foreign head of state, the reward for a full
// document counter. The counter's receive button calls InitMainGroup (through IReception); the
// guest, a copy of the president template, walks to its seat in the reception room while the
// player's president leaves the desk for the seat opposite; each exchange of the main group
// then waits for a choice (PlayEventText), the president acts it and the guest replies. After
// the last exchange the summary is offered, the world returns to work and CloseSummary pays.
// A reception asked for while a guide's shot holds the camera starts (its reward saved) and
// waits for the guide to hand the camera back before it takes the stage.
//
// The reward is saved as "PendingReceptionReward" when a reception starts and cleared when it
// is paid; a save that still holds one when the system starts (the game was quit before the
// summary closed) is paid then, so a reward is never lost and never paid twice. A second
// InitMainGroup while a reception runs is refused with a warning. A choice changes only the
// animations and the reply shown. The system registers as IReception and IReceptionSeats.
#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "framework/common/SingletonMono.h"
#include "roles/IReception.h"
#include "roles/IReceptionSeats.h"

namespace engine {
class GameObject;
class Transform;
template <class T>
class Fields;
}  // namespace engine
class RoleEntity;

class ReceptionSystem : public Kelvo::Common::SingletonMono<ReceptionSystem>,
                        public IReception,
                        public IReceptionSeats {
public:
    static void Reflect(engine::Fields<ReceptionSystem>& f);

    static constexpr int kRewardGem = 3;
    static constexpr int kRewardExp = 20;

    int mainGroupId = 0;
    std::vector<int> subGroups;  // the main group's exchanges, in list order
    std::vector<int> textIds;    // the choices of the current exchange
    int currentSubGroup = 0;
    engine::Ref<engine::GameObject> receptionRoom;  // station 1, looked up at the first reception
    engine::Ref<engine::Transform> spawnPoint_other, spawnPoint_Darvesk;
    engine::Ref<engine::Transform> seatPoint_other, seatPoint_Darvesk_;
    float darveskAnimTime = 1;  // game seconds after the president's animation
    float otherAnimTime = 3;    // game seconds after the guest's reply
    engine::Ref<engine::GameObject> president_other, president_Darvesk;
    engine::Ref<RoleEntity> role_other, role_Darvesk;

    enum class Phase { Idle, Approaching, Choosing, Replying, Ended };

    // Starts the reception of a main group; refused (false, logged) while one runs or when the
    // table has no such row or the scene lacks the room.
    bool InitMainGroup(int mainGroupId) override;
    bool IsReceptionRunning() const override {
        return phase_ == Phase::Approaching || phase_ == Phase::Choosing ||
               phase_ == Phase::Replying;
    }
    engine::Transform* seatPoint_Darvesk() const override { return seatPoint_Darvesk_.get(); }
    // The tapped choice of the current exchange; ignored (warning) outside the choosing phase
    // or for an id the exchange does not offer.
    void PlayEventText(int textId);
    void InitSubGroup();
    // Pays the reward of the ended reception once and clears the saved pending reward.
    void CloseSummary();

    Phase CurrentPhase() const { return phase_; }
    bool IsSummaryOpen() const { return phase_ == Phase::Ended; }
    // Splits a comma-separated id list; pieces that are not integers are logged and skipped.
    static std::vector<int> ParseIds(std::string_view list, std::string_view what);
    // Pays a saved pending reward (a reception quit before its summary closed) and clears it.
    static void PayPendingReward();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    bool FindRoom();
    // Takes the camera from the camera manager; false while a guide holds it.
    static bool TakeCamera();
    // The music, the choice panel, the reception camera, the world's hidden parts and the
    // double-speed button, once the camera is the reception's.
    void SetTheStage();
    void ShowGuest(const std::string& model);
    engine::Sequence Approach();
    engine::Sequence ContinueDialogue(int textId);
    void EndReception();
    void SetWorldHidden(bool hidden);

    Phase phase_ = Phase::Idle;
};
