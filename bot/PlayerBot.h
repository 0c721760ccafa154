// PlayerBot: plays the real "Map1 Area" as a player does, one move at a time, by taps through
// the pointer routing (bot/Taps.h), never by calling handlers. Each move is the first of:
//   - the guides: a tap on the open dialogue, else on the point the guide's finger touches;
//   - a reception: the summary's close button, the first choice while the guest waits for one;
//   - the receive button when the counter shows it: first the close button of a panel drawn
//     over it (the upgrade, approval, settings or skills panel), then the button itself;
//   - the boost's buy button when it shows;
//   - shopping, every few seconds of game time: the next area, else the cheapest unbuilt station
//     that can be bought, when affordable (dragging the view until it is on the screen); else the
//     upgrade panel, opened on a built station, whose cheapest affordable buy is tapped; the
//     panel's arrow goes on to the next station (from the president's office by way of the
//     secretariat's page tab), and a round through every station that finds nothing
//     affordable closes the panel and waits a while;
//   - otherwise one frame of waiting.
// It also keeps the game time of the milestones it sees, and counts the receptions it sees start
// and the ones whose summary closed (whichever tap started or closed them).
#pragma once

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "bot/Taps.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/EventSystem.h"
#include "engine/input/InputScriptPlayer.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "roles/ReceptionSystem.h"
#include "state/GameData.h"
#include "ui/UI_DoubleSpeedButton.h"
#include "ui/UI_UpgradeItem.h"
#include "ui/View_ApprovalPopup.h"
#include "ui/View_GuideTalkPanel.h"
#include "ui/View_MainUI.h"
#include "ui/View_ReceptionSummaryPopup.h"
#include "ui/View_SettingPopup.h"
#include "ui/View_SkillUpgradePopup.h"
#include "ui/View_UpgradePopup.h"
#include "world/AreaEntity.h"
#include "world/AreaManager.h"
#include "world/ExpManager.h"
#include "world/StationButtonHandler.h"
#include "world/StationEntity.h"
#include "world/StationManager.h"

namespace bot {

inline const std::string kDialogueBg = "/UIRoot/HUD/Canvas/View_GuideTalkPanel/bg";
inline const std::string kReceive = "/UIRoot/HUD/View_TopUI/SafeArea/DocumentGroup/DocumenReceive";
inline const std::string kChoice = "/UIRoot/HUD/Canvas/View_ReceptionPopup/buttonRoot/ChoiceButton";

// True when the object exists and shows.
inline bool Shown(const engine::GameObject* go) { return go && go->activeInHierarchy(); }
inline bool Shown(const std::string& path) {
    return Shown(engine::InputScriptPlayer::FindObject(path));
}

// The topmost element that takes taps at the point where a tap on the object lands, when it is
// not the object or one of its parts: an open panel drawn over it, which takes the tap. Null
// when the tap reaches the object, or when the object is not on the screen.
inline engine::GameObject* CoveredBy(const std::string& path) {
    const engine::GameObject* go = engine::InputScriptPlayer::FindObject(path);
    engine::InputTarget target;
    target.path = path;
    engine::Vector2 point;
    std::string why;
    if (!go || !engine::InputScriptPlayer::ScreenPointOf(target, point, why)) return nullptr;
    std::vector<engine::UiRaycastResult> hits;
    engine::EventSystem::RaycastAll(point, hits);
    if (hits.empty() || hits.front().gameObject->transform()->IsChildOf(go->transform()))
        return nullptr;
    return hits.front().gameObject;
}

// The close button of the HUD panel that holds `element`, for the panels a tap opens over the
// top bar (the station's upgrade panel, the approval meter's, the settings and the skills
// panels); null for an element of none of them.
inline engine::GameObject* CloseButtonOfPanelHolding(const engine::GameObject* element) {
    View_MainUI* ui = View_MainUI::Instance();
    const std::pair<engine::Component*, engine::GameObject*> panels[] = {
        {ui->View_UpgradePopup.get(), ui->View_UpgradePopup->close1_obj.get()},
        {ui->View_ApprovalPopup.get(), ui->View_ApprovalPopup->close_obj.get()},
        {ui->View_SettingPopup.get(), ui->View_SettingPopup->btnClose.get()},
        {ui->View_SkillUpgradePopup.get(), ui->View_SkillUpgradePopup->close_obj.get()},
    };
    for (const auto& [panel, close] : panels)
        if (element && panel && element->transform()->IsChildOf(panel->transform())) return close;
    return nullptr;
}

inline View_GuideTalkPanel* GuideDialogue() {
    return View_MainUI::Instance()->View_GuideTalkPanel.get();
}
inline engine::GameObject* GuideFinger() { return View_MainUI::Instance()->guideFinger.get(); }

// One move of a player who does what the guide shows: a tap on the open dialogue, else on the
// point the finger's tip touches (its canvas is drawn over the screen, in pixels). False when the
// guide shows nothing; `tapped` tells whether the tap landed.
inline bool FollowTheGuide(Taps& taps, bool* tapped = nullptr) {
    Taps::Result r;
    if (GuideDialogue()->IsOpen()) {
        r = taps.Tap(kDialogueBg);
    } else if (Shown(GuideFinger())) {
        const engine::Vector3 tip = GuideFinger()->transform()->position();
        r = taps.Tap(engine::Vector2{tip.x, tip.y});
    } else {
        return false;
    }
    if (tapped) *tapped = r.tapped;
    return true;
}

// The game time of what a player reaches; unset until reached.
struct Milestones {
    std::optional<double> firstUpgrade;          // the first level bought on a built station
    std::vector<std::pair<int, double>> areas;   // area id, when it opened (in order)
    std::optional<double> everyStationBuilt;
    std::optional<double> everyStationAtMaximum;
};

class PlayerBot {
public:
    // `dt`: the fixed frame step of every frame the bot plays.
    explicit PlayerBot(float dt = 1.0f / 60.0f) : taps_(dt) {}

    // Plays one move (see above); at least one frame passes.
    void Move() {
        const std::int64_t frame = engine::Time::frameCount();
        Act();
        if (engine::Time::frameCount() == frame) engine::Engine::Frame(taps_.dt());
        Observe();
    }
    // Plays until `done` or until `seconds` of game time have passed; whether `done` came.
    bool PlayUntil(const std::function<bool()>& done, double seconds) {
        const double end = engine::Time::timeAsDouble() + seconds;
        while (!done() && engine::Time::timeAsDouble() < end) Move();
        return done();
    }

    // The maximum levels of every station (main, time/capacity, position, file), for the last
    // milestone; without them it is not watched.
    using Levels = std::function<bool()>;
    void WatchMaximum(Levels allAtMaximum) { allAtMaximum_ = std::move(allAtMaximum); }

    const Milestones& milestones() const { return milestones_; }
    int tapsMade() const { return taps_made_; }
    int tapsMissed() const { return taps_missed_; }
    int upgradesBought() const { return upgrades_; }
    int receptionsStarted() const { return receptions_; }
    int receptionsFinished() const { return receptionsFinished_; }
    int boostsBought() const { return boosts_; }
    Taps& taps() { return taps_; }
    // What the last move was ("guide dialogue", "receive", "shopping", "wait", ...).
    const char* lastMove() const { return lastMove_; }

    static bool EveryStationBuilt() {
        for (const auto& [id, level] : GameData::StationIdLvDic())
            if (level <= 0) return false;
        return !GameData::StationIdLvDic().empty();
    }

private:
    static constexpr double kShoppingEvery = 2.0;  // game seconds between looks at the prices
    static constexpr double kRestAfterNothing = 15.0;  // after a round that found nothing
    static constexpr int kPresidentsOffice = 0;

    void Note(const char* move) { lastMove_ = move; }
    void Count(const Taps::Result& r) {
        ++taps_made_;
        if (!r.tapped) ++taps_missed_;
    }
    bool TapPath(const std::string& path) {
        Taps::Result r = taps_.Tap(path);
        Count(r);
        return r.tapped;
    }
    bool TapObject(const engine::GameObject* go) { return go && TapPath(go->Path()); }

    void Act() {
        bool tapped = false;
        Note("wait");
        if (FollowTheGuide(taps_, &tapped)) {
            Note(GuideDialogue()->IsOpen() ? "guide dialogue" : "guide finger");
            ++taps_made_;
            if (!tapped) ++taps_missed_;
            return;
        }
        ReceptionSystem* reception = ReceptionSystem::Instance();
        if (reception->IsSummaryOpen()) {
            Note("summary close");
            TapObject(View_MainUI::Instance()->View_ReceptionSummaryPopup->close_obj.get());
            return;
        }
        if (reception->CurrentPhase() == ReceptionSystem::Phase::Choosing && Shown(kChoice)) {
            Note("reception choice");
            TapPath(kChoice);
            return;
        }
        if (reception->IsReceptionRunning()) {
            Note("reception running");
            return;
        }
        if (Shown(kReceive)) {
            engine::GameObject* cover = CoveredBy(kReceive);
            if (!cover) {
                Note("receive");
                TapPath(kReceive);
                return;
            }
            if (engine::GameObject* close = CloseButtonOfPanelHolding(cover)) {
                Note("panel close for the receive button");
                TapObject(close);
                return;
            }
        }
        if (TapBoost()) return;
        if (engine::Time::timeAsDouble() < nextShopping_) return;
        nextShopping_ = engine::Time::timeAsDouble() + kShoppingEvery;
        Shop();
    }

    bool TapBoost() {
        engine::GameObject* button = View_MainUI::Instance()->buttonGem_obj.get();
        auto* boost = button ? button->GetComponent<UI_DoubleSpeedButton>() : nullptr;
        if (!boost || !Shown(boost->buy_obj.get()) || boost->IsBoosting()) return false;
        Note("boost");
        if (!TapObject(boost->buy_obj.get())) return false;
        if (boost->IsBoosting()) ++boosts_;
        return true;
    }

    View_UpgradePopup* Panel() const { return View_MainUI::Instance()->View_UpgradePopup.get(); }

    void Shop() {
        Note("shopping");
        View_UpgradePopup* panel = Panel();
        const bool panelOpen = Shown(panel->gameObject());
        if (!panelOpen) {
            if (BuyArea() || BuyStation()) return;
            OpenPanelOnNextStation();
            return;
        }
        // The cheapest affordable row of the station shown.
        UI_UpgradeItem* cheapest = nullptr;
        for (UI_UpgradeItem* row : panel->content->GetComponentsInChildren<UI_UpgradeItem>()) {
            if (!Shown(row->gameObject()) || !Shown(row->upgrade_obj.get())) continue;
            if (!cheapest || row->LevelUpCost() < cheapest->LevelUpCost()) cheapest = row;
        }
        if (cheapest) {
            const int before = cheapest->Level();
            if (TapObject(cheapest->upgrade_obj.get()) && cheapest->Level() > before) {
                ++upgrades_;
                stationsWithoutBuy_ = 0;
                nextShopping_ = engine::Time::timeAsDouble();  // buy on while it is affordable
            }
            return;
        }
        // Nothing here: the next station, or, after a round through all, a rest. The
        // secretariat's page follows the president's office (the arrows pass it by); from
        // there the right arrow goes on to the first office.
        if (++stationsWithoutBuy_ >= BuiltStationCount()) {
            ClosePanelAndRest();
            return;
        }
        if (panel->StationId() == kPresidentsOffice && Shown(panel->buttonPage2.get())) {
            TapObject(panel->buttonPage2.get());
            return;
        }
        if (!Shown(panel->right_obj.get())) {
            ClosePanelAndRest();
            return;
        }
        TapObject(panel->right_obj.get());
    }

    void ClosePanelAndRest() {
        stationsWithoutBuy_ = 0;
        TapObject(Panel()->close1_obj.get());
        nextShopping_ = engine::Time::timeAsDouble() + kRestAfterNothing;
    }

    static int BuiltStationCount() {
        int n = 0;
        for (const auto& [id, level] : GameData::StationIdLvDic()) n += level > 0;
        return n;
    }

    bool BuyArea() {
        AreaManager* areas = AreaManager::Instance();
        auto it = areas->AreaEntityDic.find(areas->nextAreaId);
        if (it == areas->AreaEntityDic.end() || !it->second) return false;
        AreaEntity* area = it->second.get();
        if (IsOpen(area->AreaId())) return false;
        if (ExpManager::Instance()->Level() < area->UnlockLv) return false;
        if (!GameData::IsMoneyEnough(area->UnlockCost())) return false;
        return TapInWorld(area->gameObject(), [&] { return IsOpen(area->AreaId()); });
    }

    bool BuyStation() {
        StationEntity* cheapest = nullptr;
        for (const auto& [id, ref] : StationManager::Instance()->Stations()) {
            StationEntity* s = ref.get();
            if (!s || s->Level() > 0 || !Shown(s->gameObject())) continue;
            auto* handler = s->GetComponent<StationButtonHandler>();
            if (!handler || !handler->enabled()) continue;
            if (ExpManager::Instance()->Level() < s->UnlockLv) continue;
            if (!GameData::IsMoneyEnough(s->LevelUpCost)) continue;
            if (!cheapest || s->LevelUpCost < cheapest->LevelUpCost) cheapest = s;
        }
        if (!cheapest) return false;
        return TapInWorld(cheapest->gameObject(), [&] { return cheapest->Level() > 0; });
    }

    // A tap opens the panel on a built station whose tap is live, other than the reception
    // hall (its panel comes with the arrows, the secretariat's with the page tab).
    void OpenPanelOnNextStation() {
        std::vector<StationEntity*> built;
        for (const auto& [id, ref] : StationManager::Instance()->Stations()) {
            if (!ref || ref->Level() <= 0) continue;
            if (ref->GetRoomType() == RoomType::ReceptionRooom) continue;
            auto* handler = ref->GetComponent<StationButtonHandler>();
            if (handler && handler->enabled()) built.push_back(ref.get());
        }
        if (built.empty()) return;
        StationEntity* s = built[nextPanelStation_++ % built.size()];
        TapInWorld(s->gameObject(), [&] { return Shown(Panel()->gameObject()); });
    }

    static bool IsOpen(int areaId) {
        const auto& open = GameData::UnlockedAreas();
        return std::find(open.begin(), open.end(), areaId) != open.end();
    }

    // Taps a world object, first dragging the view until the object is well on the screen; true
    // when `done` holds afterwards.
    bool TapInWorld(engine::GameObject* go, const std::function<bool()>& done) {
        for (int attempt = 0; attempt < 6 && !OnScreen(go); ++attempt) DragTowards(go);
        if (!OnScreen(go)) return false;
        TapPath(go->Path());
        return done();
    }
    // The world point a tap on the object aims at: its enabled collider's centre, else its
    // position.
    static engine::Vector3 AimPoint(const engine::GameObject* go) {
        engine::Vector3 at = go->transform()->position();
        for (engine::Collider* c : go->GetComponents<engine::Collider>())
            if (c->enabled()) at = c->bounds().center;
        return at;
    }
    static std::optional<engine::Vector2> ScreenPoint(const engine::GameObject* go) {
        engine::Camera* cam = engine::Camera::main();
        if (!cam) return std::nullopt;
        const engine::Vector3 p = cam->WorldToScreenPoint(AimPoint(go));
        if (p.z <= 0) return std::nullopt;
        return engine::Vector2{p.x, p.y};
    }
    // Where on the screen the way to the object starts: the object's own point, or, for an
    // object behind the camera (the view panned far off), a point on the ground between the
    // one the screen's centre shows and the object, near enough to be in front; the way on the
    // screen points the same.
    static std::optional<engine::Vector2> PointTowards(const engine::GameObject* go) {
        if (auto p = ScreenPoint(go)) return p;
        engine::Camera* cam = engine::Camera::main();
        if (!cam) return std::nullopt;
        const engine::Vector3 at = AimPoint(go);
        const engine::Ray ray = cam->ViewportPointToRay({0.5f, 0.5f, 0});
        if (ray.direction.y > -1e-3f) return std::nullopt;
        const float t = (at.y - ray.origin.y) / ray.direction.y;
        const engine::Vector3 centre = ray.origin + ray.direction * t;
        for (float k = 0.5f; k > 1e-3f; k *= 0.5f) {
            const engine::Vector3 p = cam->WorldToScreenPoint(centre + (at - centre) * k);
            if (p.z > 0) return engine::Vector2{p.x, p.y};
        }
        return std::nullopt;
    }
    static bool OnScreen(const engine::GameObject* go) {
        auto p = ScreenPoint(go);
        const auto size = engine::Camera::ScreenSize();
        const float mx = size.x * 0.15f, my = size.y * 0.15f;
        return p && p->x > mx && p->x < size.x - mx && p->y > my && p->y < size.y - my;
    }
    // Drags the world so that the object's point moves towards the screen's centre (for an
    // object behind the camera, the way to it): a drag pans the view with the finger, by at
    // most a third of the screen a drag.
    void DragTowards(const engine::GameObject* go) {
        auto p = PointTowards(go);
        if (!p) return;
        const auto size = engine::Camera::ScreenSize();
        const engine::Vector2 centre{size.x * 0.5f, size.y * 0.5f};
        engine::Vector2 move{centre.x - p->x, centre.y - p->y};
        const float most = std::min(size.x, size.y) / 3.0f;
        const float length = std::sqrt(move.x * move.x + move.y * move.y);
        if (length > most) move = {move.x * most / length, move.y * most / length};
        const engine::Vector2 from{centre.x - move.x * 0.5f, centre.y - move.y * 0.5f};
        const engine::Vector2 to{centre.x + move.x * 0.5f, centre.y + move.y * 0.5f};
        Count(taps_.Drag(from, to, 0.3));
    }

    void Observe() {
        const double now = engine::Time::timeAsDouble();
        const ReceptionSystem* reception = ReceptionSystem::Instance();
        if (reception->IsReceptionRunning() && !receptionWasRunning_) ++receptions_;
        if (!reception->IsSummaryOpen() && summaryWasOpen_) ++receptionsFinished_;
        receptionWasRunning_ = reception->IsReceptionRunning();
        summaryWasOpen_ = reception->IsSummaryOpen();
        for (int id : GameData::UnlockedAreas()) {
            bool known = false;
            for (const auto& [seen, when] : milestones_.areas) known |= seen == id;
            if (!known) milestones_.areas.push_back({id, now});
        }
        if (!milestones_.firstUpgrade && AnyStationUpgraded()) milestones_.firstUpgrade = now;
        if (!milestones_.everyStationBuilt && EveryStationBuilt())
            milestones_.everyStationBuilt = now;
        if (!milestones_.everyStationAtMaximum && allAtMaximum_ && allAtMaximum_())
            milestones_.everyStationAtMaximum = now;
    }

    // Whether a built station has a level more than when last seen built: whoever's tap bought it
    // (the guide's finger shows the first buy in the panel).
    bool AnyStationUpgraded() {
        auto at = [](const GameData::StationMap& levels, int id) {
            auto it = levels.find(id);
            return it == levels.end() ? 0 : it->second;
        };
        bool upgraded = false;
        for (const auto& [id, level] : GameData::StationIdLvDic()) {
            if (level <= 0) continue;
            const int bought = level + at(GameData::StationTimeDic(), id) +
                               at(GameData::StationPositionDic(), id) +
                               at(GameData::StationFileDic(), id);
            auto seen = levelsSeen_.find(id);
            if (seen != levelsSeen_.end() && bought > seen->second) upgraded = true;
            levelsSeen_[id] = bought;
        }
        return upgraded;
    }

    Taps taps_;
    std::map<int, int> levelsSeen_;  // a built station's levels summed, for the first upgrade
    const char* lastMove_ = "wait";
    Milestones milestones_;
    Levels allAtMaximum_;
    double nextShopping_ = 0;
    int stationsWithoutBuy_ = 0;
    size_t nextPanelStation_ = 0;
    int taps_made_ = 0, taps_missed_ = 0, upgrades_ = 0, receptions_ = 0, boosts_ = 0;
    int receptionsFinished_ = 0;
    bool receptionWasRunning_ = false, summaryWasOpen_ = false;
};

}  // namespace bot
