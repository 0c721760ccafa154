// Checks the shipped sprites against what loads them by name: every icon the configuration
// tables reference (skill icons filled in per office station), the character location icons,
// and every sprite of the generator's manifest with its size and nine-slice borders.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Paths.h"
#include "engine/render/Texture.h"
#include "engine/ui/Sprite.h"
#include "state/config/ExcelConfig.h"

namespace {

const std::string dataDir = DOS_DEFAULT_DATA_DIR;
const std::string spriteDir = dataDir + "/sprites/";

constexpr const char* stationNumber = "*StationNumber*";

std::string Fill(std::string pattern, const std::string& value) {
    if (auto at = pattern.find(stationNumber); at != std::string::npos)
        pattern.replace(at, std::string(stationNumber).size(), value);
    return pattern;
}

// Icon names of the tables, each with the rows that name it (for the failure message).
std::map<std::string, std::string> TableIconNames(const ExcelConfig& c) {
    std::map<std::string, std::string> names;
    for (const Station_Entity& s : c.Station.Data) {
        for (const std::string* icon :
             {&s.property1_icon1, &s.property1_icon2, &s.property2_icon1, &s.property2_icon2,
              &s.property3_icon1, &s.property3_icon2})
            if (!icon->empty()) names.emplace(*icon, "Station " + std::to_string(s.id));
    }
    for (const Skill_Up_Entity& up : c.Skill_Up.Data)
        for (const Skill_Entity& skill : c.Skill.Data)
            if (skill.id == up.skill && !skill.ui_icon.empty())
                names.emplace(Fill(skill.ui_icon, up.skill_object),
                              "Skill_Up " + std::to_string(up.id));
    // The skills panel may show any office's skills, not only those of the shipped rows.
    for (const Station_Entity& s : c.Station.Data)
        if (s.roomType == RoomType::None)
            for (const Skill_Entity& skill : c.Skill.Data)
                if (skill.ui_icon.find(stationNumber) != std::string::npos)
                    names.emplace(Fill(skill.ui_icon, std::to_string(s.id)),
                                  "Skill " + std::to_string(skill.id) + " for station " +
                                      std::to_string(s.id));
    return names;
}

class Sprites : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        config_ = new ExcelConfig();
        for (const std::string& e : ExcelConfig::Load(dataDir + "/config", *config_))
            ADD_FAILURE() << e;
    }
    static void TearDownTestSuite() {
        delete config_;
        config_ = nullptr;
    }
    static const ExcelConfig& C() { return *config_; }
    static ExcelConfig* config_;
};

ExcelConfig* Sprites::config_ = nullptr;

TEST_F(Sprites, EveryIconTheGameNamesIsADrawnSquareImage) {
    std::map<std::string, std::string> names = TableIconNames(C());
    ASSERT_FALSE(C().Station.Data.empty());
    ASSERT_TRUE(names.count("icon_income") && names.count("icon_skill_file_2"))
        << "the tables no longer name the usual icons; this test reads the wrong columns";
    // Location bubbles of the characters.
    for (const char* n : {"icon_SpecialDocuments", "icon_Toilet", "icon_lounge",
                          "icon_MeetingRoom", "icon_gym"})
        names.emplace(n, "location icons");

    std::map<std::vector<uint8_t>, std::string> seen;
    for (const auto& [name, where] : names) {
        SCOPED_TRACE(name + " (" + where + ")");
        const std::string path = spriteDir + name + ".png";
        if (!std::filesystem::exists(path)) {
            ADD_FAILURE() << path << " is missing";
            continue;
        }
        std::shared_ptr<engine::Texture> t = engine::Texture::LoadPNG(path);
        if (!t) {
            ADD_FAILURE() << path << " does not load";
            continue;
        }
        EXPECT_EQ(t->width(), 128);
        EXPECT_EQ(t->height(), 128);
        if (t->width() != 128 || t->height() != 128) continue;
        const auto alpha = [&](int x, int y) { return t->pixels()[(y * 128 + x) * 4 + 3]; };
        EXPECT_EQ(alpha(0, 0), 0) << "corners are transparent";
        EXPECT_EQ(alpha(127, 127), 0);
        EXPECT_EQ(alpha(64, 64), 255) << "the icon is drawn, not blank";
        // A glyph per icon: no two names share a picture.
        auto [it, fresh] = seen.emplace(t->pixels(), name);
        EXPECT_TRUE(fresh) << "same picture as " << it->second;
    }
}

TEST_F(Sprites, EveryManifestSpriteHasItsSizeAndBorders) {
    const std::filesystem::path manifestPath =
        std::filesystem::path(dataDir).parent_path() / "tools" / "sprites.json";
    std::ifstream in(manifestPath);
    ASSERT_TRUE(in) << manifestPath;
    const nlohmann::json manifest = nlohmann::json::parse(in, nullptr, false);
    ASSERT_TRUE(manifest.is_object() && manifest.contains("sprites"));

    // The UI loads these by name; the guide, HUD and panels rely on them.
    for (const char* n : {"panel_bg", "btn_close", "star_filled", "star_empty", "toggle_on",
                          "toggle_off", "guide_hand", "arrow", "icon_lock", "icon_reception",
                          "icon_money", "icon_gem", "icon_exp", "icon_document", "icon_boost",
                          "icon_approval", "bar_fill_green"})
        EXPECT_TRUE(manifest["sprites"].contains(n)) << n;

    const std::string oldDir = engine::Paths::DataDir();
    engine::Paths::SetDataDir(dataDir);
    engine::Sprite::ClearCache();
    for (const auto& [name, sp] : manifest["sprites"].items()) {
        SCOPED_TRACE(name);
        std::shared_ptr<engine::Texture> t = engine::Texture::LoadPNG(spriteDir + name + ".png");
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->width(), sp["size"][0].get<int>());
        EXPECT_EQ(t->height(), sp["size"][1].get<int>());
        if (!sp.contains("border")) continue;
        // Nine-slice sprites come with borders the sprite loader reads, and they leave a
        // stretchable middle.
        std::shared_ptr<engine::Sprite> s = engine::Sprite::Get(name);
        ASSERT_NE(s, nullptr);
        const engine::Vector4 b = s->border();
        EXPECT_EQ(b.x, sp["border"][0].get<float>());
        EXPECT_EQ(b.y, sp["border"][1].get<float>());
        EXPECT_EQ(b.z, sp["border"][2].get<float>());
        EXPECT_EQ(b.w, sp["border"][3].get<float>());
        EXPECT_LT(b.x + b.z, t->width());
        EXPECT_LT(b.y + b.w, t->height());
        // The middle of a tintable white panel is opaque white.
        if (sp.value("color", "") == "white" && !sp.contains("outline")) {
            const size_t mid = (static_cast<size_t>(t->height() / 2) * t->width() +
                                t->width() / 2) * 4;
            EXPECT_EQ(t->pixels()[mid], 255);
            EXPECT_EQ(t->pixels()[mid + 1], 255);
            EXPECT_EQ(t->pixels()[mid + 2], 255);
            EXPECT_EQ(t->pixels()[mid + 3], 255);
        }
    }
    engine::Sprite::ClearCache();
    engine::Paths::SetDataDir(oldDir);
}

}  // namespace
