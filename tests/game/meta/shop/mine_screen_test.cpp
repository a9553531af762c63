// The shipped mine screen pressed where it is drawn: COLLECT before the first gem does nothing
// (the pending count already reads 0); once a gem is mined it pays it.
#include <gtest/gtest.h>

#include "engine/core/Template.h"
#include "game/data/TextIds.h"
#include "game/data/feedback/MessagePopup.h"
#include "game/data/localization/Texts.h"
#include "tests/game/meta/equipment/EquipmentScreens.h"

namespace {

class MineScreen : public test::EquipmentScreens {
protected:
    // The mine as a player reaches it: the message service made at the boot is there.
    void OpenMine() {
        Open("10_Mine");
        const engine::Template effects = engine::Template::Load("feedback/EffectManager");
        ASSERT_TRUE(effects);
        world_->Instantiate(effects);
        Frames(1);
    }
    std::vector<std::string> Messages() { return ShownSystemMessages(*world_); }
};

TEST_F(MineScreen, collect_before_the_first_gem_does_nothing_then_pays_the_gem) {
    OpenMine();
    ASSERT_TRUE(Tap("Ui/Produce/Start"));
    const double gems = Record().gem;
    Frames(10 * 60);  // ten seconds of the sixty a gem takes
    ASSERT_TRUE(Tap("Ui/Produce/Collect"));
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(Record().gem, gems);

    Frames(51 * 60);
    ASSERT_TRUE(Tap("Ui/Produce/Collect"));
    EXPECT_EQ(Record().gem, gems + 1);
    const std::vector<std::string> shown = Messages();
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back(), texts::UiFormat(ui_text::kMineGemsCollected, {"1"}));
}

}  // namespace
