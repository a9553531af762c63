// The shipped upgrade, mine, shop and reward log screens: every label, fixed or filled by the
// screen, fits its box in all ten languages, with every page shown; the miner's swing strikes
// the rock.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/core/Content.h"
#include "engine/core/Message.h"
#include "engine/core/Scenes.h"
#include "engine/physics/PhysicsService.h"
#include "engine/store/Prefs.h"
#include "engine/ui/UILabel.h"
#include "game/data/PrefKeys.h"
#include "game/meta/shop/RewardManager.h"
#include "tests/game/meta/shop/ShopWorld.h"

namespace {

class ShippedScreens : public test::ShopWorld {
protected:
    void TearDown() override {
        engine::SetContentDir(std::string(BULWARK_TEST_FIXTURES) + "/meta");
        ShopWorld::TearDown();
    }
};

TEST_F(ShippedScreens, every_label_fits_its_box_in_all_ten_languages) {
    SetUpNewRecord(Record());
    Record().gold = 123456789;
    Record().gem = 99999;
    Record().block_gray = 9999999;
    // The longest log line the game writes, ten times.
    for (const auto& key : pref::kRM)
        engine::Prefs::SetString(key, "(12/31/2026 11:59:59 PM) FREE GOLD(VIEW VIDEO) : +125000");
    const struct {
        const char* scene;
        std::vector<const char*> shown;  // pages and buttons hidden at first
    } screens[] = {
        {"11_Upgrade", {"Ui/Pages/Potion", "Ui/Pages/Skill", "Ui/Pages/Special"}},
        {"10_Mine", {"Ui/Produce/Collect", "Ui/Shop/Speed/MaxPlate", "Ui/Shop/Max/MaxPlate"}},
        {"4_Shop", {"Ui/Pages/Gold", "Ui/Pages/Gems", "Ui/Pages/Normal", "Ui/Pages/Premium"}},
        {"16_RewardLog", {}},
    };
    engine::SetContentDir(BULWARK_CONTENT_DIR);
    for (int language = 0; language < 10; ++language) {
        engine::Prefs::SetInt(pref::kLanguage, language);
        for (const auto& s : screens) {
            SCOPED_TRACE(std::string(s.scene) + " in language " + std::to_string(language));
            ASSERT_TRUE(world_->scenes().LoadNow(s.scene));
            Frame();  // the tables and the table labels take their texts
            // Hidden objects are found from their active root.
            for (const char* path : s.shown) {
                const std::string p(path);
                const auto slash = p.find('/');
                engine::Handle<engine::SceneObject> root = world_->Find(p.substr(0, slash));
                ASSERT_TRUE(root) << path;
                auto* t = root->transform().Find(p.substr(slash + 1));
                ASSERT_NE(t, nullptr) << path;
                t->sceneObject().SetActive(true);
            }
            Frame();
            Frame();
            int checked = 0;
            for (engine::SceneObject* root : world_->Roots())
                for (const engine::UILabel* label :
                     root->GetComponentsInChildren<engine::UILabel>()) {
                    if (label->text.empty()) continue;
                    ++checked;
                    // Inside the box, and not shrunk below 60 % (a line is about 1.4 em).
                    const engine::Vec2 printed = label->PrintedSize();
                    EXPECT_LE(printed.x, label->size.x + 0.5f) << label->text;
                    EXPECT_LE(printed.y, label->size.y + 0.5f) << label->text;
                    EXPECT_GE(printed.y, 0.6f * 1.4f * static_cast<float>(label->fontSize) - 1)
                        << label->text;
                }
            EXPECT_GE(checked, 8);
        }
    }
}

}  // namespace

namespace {

TEST_F(ShippedScreens, the_started_miner_swings_his_axe_into_the_rock_and_strikes_sparks) {
    world_->AddService(engine::MakeBulletPhysics());
    engine::SetContentDir(BULWARK_CONTENT_DIR);
    ASSERT_TRUE(world_->scenes().LoadNow("10_Mine"));
    Frame();
    const auto sparks = [this] {
        int n = 0;
        for (engine::SceneObject* o : world_->Roots()) n += o->name.starts_with("ArmourSpark");
        return n;
    };
    Run(3);
    EXPECT_EQ(sparks(), 0) << "a stopped miner stands still";
    engine::SceneObject* mine = world_->Find("Mine").Get();
    ASSERT_NE(mine, nullptr);
    engine::SendMessage(mine, engine::Msg("tostart"), engine::Delivery::Required);
    int struck = 0;
    for (int i = 0; i < 180; ++i) {
        Frame();
        struck = std::max(struck, sparks());
    }
    EXPECT_GE(struck, 1) << "the swing reaches the rock";
}

}  // namespace
