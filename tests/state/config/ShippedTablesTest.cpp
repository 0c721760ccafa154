// Design facts of the shipped tables that the world, the guides and the panels build on and that
// the general table checks cannot know: the building's stations and wings, what a new player can
// buy, the star levels, the upgrade ranges and the receptions.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "state/Money.h"
#include "state/config/ExcelConfig.h"

namespace {

// The balance of a new game (the base numbers' starting money).
constexpr double startMoney = 100;

double Amount(std::int32_t value, std::int32_t ten) {
    return static_cast<double>(value) * std::pow(10.0, ten);
}

class ShippedTables : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        const std::string dir = std::string(DOS_DEFAULT_DATA_DIR) + "/config";
        ASSERT_TRUE(std::filesystem::is_directory(dir)) << dir << " is missing";
        config_ = new ExcelConfig();
        const std::vector<std::string> errors = ExcelConfig::Load(dir, *config_);
        for (const std::string& e : errors) ADD_FAILURE() << e;
    }
    static void TearDownTestSuite() {
        delete config_;
        config_ = nullptr;
    }
    void SetUp() override {
        if (!config_ || config_->Station.Data.empty()) GTEST_FAIL() << "tables did not load";
    }

    static const ExcelConfig& C() { return *config_; }
    static const Station_Entity& StationRow(std::int32_t id) {
        const Station_Entity* row = C().Station.Get(id);
        EXPECT_NE(row, nullptr) << "station " << id;
        static const Station_Entity none{};
        return row ? *row : none;
    }
    static bool IsOffice(std::int32_t id) {
        return id >= 2 && StationRow(id).roomType == RoomType::None;
    }

    static ExcelConfig* config_;
};

ExcelConfig* ShippedTables::config_ = nullptr;

struct StationFact {
    std::int32_t id;
    RoomType type;
    std::int32_t area;
};

// The building, wing by wing, in station id order.
const StationFact stations[] = {
    {0, RoomType::None, 0},  {1, RoomType::None, 0},         {2, RoomType::None, 0},
    {3, RoomType::None, 0},  {4, RoomType::Toilet, 0},       {5, RoomType::None, 1},
    {6, RoomType::None, 1},  {7, RoomType::Lounge, 1},       {8, RoomType::ReceptionRooom, 1},
    {9, RoomType::None, 1},  {10, RoomType::None, 1},        {11, RoomType::None, 2},
    {12, RoomType::None, 2}, {13, RoomType::MeetingRoom, 2}, {14, RoomType::Gym, 2},
    {15, RoomType::None, 2}, {16, RoomType::None, 2},        {17, RoomType::Canteen, 3},
    {18, RoomType::None, 3}, {19, RoomType::Toilet, 3},      {20, RoomType::None, 3},
    {21, RoomType::None, 3}, {22, RoomType::None, 3},
};

TEST_F(ShippedTables, BuildingHasItsStationsAndWings) {
    ASSERT_EQ(C().Station.Count(), 23);
    ASSERT_EQ(C().Office_Level.size(), 23u);
    for (const StationFact& s : stations) {
        const Station_Entity& row = StationRow(s.id);
        EXPECT_EQ(row.roomType, s.type) << "station " << s.id;
        EXPECT_FALSE(row.name.empty()) << "station " << s.id;
    }
    EXPECT_EQ(StationRow(0).name, "President's Office");
    EXPECT_EQ(StationRow(1).name, "Secretariat");

    const std::int32_t unlockLevels[] = {1, 3, 6, 9};
    ASSERT_EQ(C().Area.Count(), 4);
    for (std::int32_t a = 0; a < 4; ++a) {
        const Area_Entity* area = C().Area.Get(a);
        ASSERT_NE(area, nullptr);
        EXPECT_EQ(area->unlockLv, unlockLevels[a]) << "area " << a;
    }
    // A station cannot be offered before its wing: its level is at least the wing's.
    for (const StationFact& s : stations)
        EXPECT_GE(StationRow(s.id).unlockLv, unlockLevels[s.area]) << "station " << s.id;
}

TEST_F(ShippedTables, NewPlayerCanBuildOnlyThePresidentsOfficeAndTheFirstOffice) {
    // At level 1 only stations 0 and 2 can be bought; the secretariat comes with station 0.
    std::vector<std::int32_t> atLevelOne;
    for (const Station_Entity& row : C().Station.Data)
        if (row.unlockLv <= 1 && row.id != 1) atLevelOne.push_back(row.id);
    EXPECT_EQ(atLevelOne, (std::vector<std::int32_t>{0, 2}));
    EXPECT_LE(StationRow(1).unlockLv, StationRow(0).unlockLv);
    EXPECT_EQ(Amount(StationRow(1).unlock, StationRow(1).unlock_ten), 0.0);

    // The first-run guide has the player build both and raise station 2 once, with the
    // starting money and while the staff stand still.
    const Office_Level_Entity* first = C().OfficeLevelOf(2)->Get(1);
    ASSERT_NE(first, nullptr);
    const double guidePath = Amount(StationRow(0).unlock, StationRow(0).unlock_ten) +
                             Amount(StationRow(2).unlock, StationRow(2).unlock_ten) +
                             Amount(first->cost, first->cost_ten);
    EXPECT_LE(guidePath, startMoney);
    // The first office pays for its next level in about 20 s.
    const double seconds =
        Amount(first->cost, first->cost_ten) / Amount(first->income, first->income_ten);
    EXPECT_GE(seconds, 10.0);
    EXPECT_LE(seconds, 30.0);
}

TEST_F(ShippedTables, StarsComeAtTheDesignedLevels) {
    std::vector<std::int32_t> levels;
    for (const Star_Entity& row : C().Star.Data) levels.push_back(row.level);
    EXPECT_EQ(levels, (std::vector<std::int32_t>{0, 10, 25, 50, 75, 100}));
}

TEST_F(ShippedTables, UpgradeRangesOfEveryStation) {
    for (const StationFact& s : stations) {
        if (s.id == 1) continue;
        SCOPED_TRACE("station " + std::to_string(s.id));
        const Office_Level& table = *C().OfficeLevelOf(s.id);
        if (s.id == 0) {
            EXPECT_EQ(ExcelConfig::MaxMainLevel(table), 100);
            EXPECT_EQ(ExcelConfig::MaxFileLevel(table), 10);
        } else if (s.type == RoomType::None) {
            EXPECT_EQ(ExcelConfig::MaxMainLevel(table), 100);
            EXPECT_EQ(ExcelConfig::MaxPositionLevel(table), 10);
            EXPECT_EQ(ExcelConfig::MaxFileLevel(table), 10);
        } else {
            EXPECT_EQ(ExcelConfig::MaxTimeLevel(table), 10);
            EXPECT_EQ(ExcelConfig::MaxPositionLevel(table), 10);
        }
        // Every level that can be bought has a price; the top level has none to pay.
        const auto maxMain = ExcelConfig::MaxMainLevel(table);
        if (s.id == 0 || s.type == RoomType::None) {
            for (const Office_Level_Entity& row : table.Data)
                EXPECT_EQ(row.cost > 0, row.id < *maxMain) << "level " << row.id;
        }
    }
    EXPECT_EQ(C().MaxSecretaryPositionLevel(), 10);
    EXPECT_GE(C().MaxSecretaryCapacityLevel().value_or(0), 10);
    EXPECT_EQ(C().MaxLevel(), 100);  // a Level row for every main level
    EXPECT_EQ(C().MaxExpLevel(), 15);
}

TEST_F(ShippedTables, OfficesGrowAsDesigned) {
    std::vector<std::int32_t> offices;
    for (const StationFact& s : stations)
        if (IsOffice(s.id)) offices.push_back(s.id);
    ASSERT_EQ(offices.size(), 14u);
    double previous = 0;
    for (std::int32_t id : offices) {
        SCOPED_TRACE("station " + std::to_string(id));
        const double price = Amount(StationRow(id).unlock, StationRow(id).unlock_ten);
        if (previous > 0) {
            EXPECT_GE(price, 3 * previous) << "each office costs several times the one before";
        }
        previous = price;

        const Office_Level& table = *C().OfficeLevelOf(id);
        // One built office must give a reception target above 0 (floor of file sum x 5).
        EXPECT_GE(table.Get(1)->file, 1.0f);
        // Income doubles over ten levels; while the amounts are small each level adds at least
        // 1, which runs ahead of the doubling for the first office up to level 40 or so.
        for (std::int32_t k = 10; k + 10 <= 100; k += 10) {
            const Office_Level_Entity* a = table.Get(k);
            const Office_Level_Entity* b = table.Get(k + 10);
            const double ratio =
                Amount(b->income, b->income_ten) / Amount(a->income, a->income_ten);
            EXPECT_GT(ratio, k >= 40 ? 1.8 : 1.3) << "levels " << k << " to " << k + 10;
            EXPECT_LT(ratio, 2.2) << "levels " << k << " to " << k + 10;
        }
    }
}

TEST_F(ShippedTables, AreasCostMoreThanTheStationsAroundThem) {
    for (std::int32_t a = 1; a < 4; ++a) {
        SCOPED_TRACE("area " + std::to_string(a));
        const Area_Entity* area = C().Area.Get(a);
        const double price = Amount(area->unlock, area->unlock_ten);
        double before = 0;
        double inside = 1e300;
        for (const StationFact& s : stations) {
            const double p = Amount(StationRow(s.id).unlock, StationRow(s.id).unlock_ten);
            if (s.area == a - 1) before = std::max(before, p);
            if (s.area == a) inside = std::min(inside, p);
        }
        EXPECT_GE(price, 2 * before);
        EXPECT_GT(price, inside);
    }
    // The unlock bubble multiplies the area price by the first Level row's factor.
    EXPECT_EQ(C().Level.Data.front().cost, 1);
}

TEST_F(ShippedTables, SecretariesWalkOnlyOffices) {
    // The take orders of the station registry: together they hold every office once.
    const std::vector<std::int32_t> order1 = {2, 3, 9, 10, 15, 16, 18};
    const std::vector<std::int32_t> order2 = {5, 6, 11, 12, 20, 21, 22};
    std::set<std::int32_t> walked;
    for (const auto* order : {&order1, &order2})
        for (std::int32_t id : *order) {
            EXPECT_TRUE(IsOffice(id)) << "station " << id;
            EXPECT_TRUE(walked.insert(id).second) << "station " << id << " twice";
        }
    for (const StationFact& s : stations)
        if (IsOffice(s.id)) {
            EXPECT_EQ(walked.count(s.id), 1u) << "station " << s.id;
        }
}

TEST_F(ShippedTables, SkillsForEveryOffice) {
    std::set<std::int32_t> covered;
    for (std::size_t i = 0; i < C().Skill_Up.Data.size(); ++i) {
        const Skill_Up_Entity& row = C().Skill_Up.Data[i];
        // The skills panel refills a row by id from a table position.
        EXPECT_EQ(row.id, static_cast<std::int32_t>(i));
        covered.insert(std::stoi(row.skill_object));
    }
    for (const StationFact& s : stations)
        if (s.id == 0 || IsOffice(s.id)) {
            EXPECT_EQ(covered.count(s.id), 1u) << "station " << s.id;
        }
}

TEST_F(ShippedTables, ReceptionsHaveDistinctGuestsAndFullExchanges) {
    ASSERT_GE(C().Event_MainGroup.Count(), 3);
    std::set<std::string> roles;
    for (const Event_MainGroup_Entity& main : C().Event_MainGroup.Data) {
        SCOPED_TRACE("main group " + std::to_string(main.id));
        EXPECT_TRUE(roles.insert(main.role).second) << "guest model " << main.role << " twice";
        const std::vector<std::int32_t> subs = ExcelConfig::IdList(main.subGroup);
        EXPECT_GE(subs.size(), 3u);
        EXPECT_LE(subs.size(), 4u);
        for (std::int32_t subId : subs) {
            const Event_SubGroup_Entity* sub = C().Event_SubGroup.Get(subId);
            ASSERT_NE(sub, nullptr);
            const std::vector<std::int32_t> texts = ExcelConfig::IdList(sub->event_text);
            EXPECT_GE(texts.size(), 2u) << "sub-group " << subId;
            EXPECT_LE(texts.size(), 3u) << "sub-group " << subId;
            for (std::int32_t textId : texts) {
                const Event_Text_Entity* text = C().Event_Text.Get(textId);
                ASSERT_NE(text, nullptr);
                EXPECT_FALSE(text->text.empty() || text->reply.empty() || text->anim_role.empty() ||
                             text->anim_pres.empty())
                    << "text " << textId;
            }
        }
    }
}

}  // namespace
