#pragma once
// The three pages of the upgrade screen. Each redraws itself on its first frame and after every
// purchase; a purchase button is hidden once its upgrade is capped (or, for the potion, once
// the potion capacity is reached) — the handlers themselves do not check caps.
#include <vector>

#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/UILabel.h"

using UpgradeLabels = std::vector<engine::Ref<engine::UILabel>>;
using UpgradeButtons = std::vector<engine::Handle<engine::SceneObject>>;

// Potions, potion capacity (upgrade 2) and upgrade 3.
class Upgrade_Potion : public engine::Component {
public:
    int MAXLV_POTION = 10;
    UpgradeLabels Label_LV_TEXT, Label_INFOR_TEXT, Label_Price_Upgrade;  // three each
    std::vector<int> Price_Upgrade = std::vector<int>(3);                // filled on refresh
    int Price_Potion = 0;                                                // gray blocks; editor
    UpgradeButtons BTN_UPGRADE;                                          // three

    void Start() override;
    void SetUI();
    void CheckButton();
    void Upgrade_PU_1();  // a potion
    void Upgrade_PU_2();  // a level of upgrade 2
    void Upgrade_PU_3();  // a level of upgrade 3

    static void Describe(engine::TypeBuilder<Upgrade_Potion>& t);

private:
    void BuyLevel(int k, int upgrade);
};

// The kick and roll skills: upgrades 10 to 13.
class Upgrade_Skill_1 : public engine::Component {
public:
    int MAXLV_SKILL = 10;
    UpgradeLabels Label_LV_TEXT, Label_INFOR_TEXT, Label_Price_Upgrade;  // four each
    std::vector<int> Price_Upgrade = std::vector<int>(4);
    UpgradeButtons BTN_UPGRADE;  // four

    void Start() override;
    void SetUI();
    void CheckButton();
    void Upgrade_SU2_1();  // kick damage, upgrade 10
    void Upgrade_SU2_2();  // kick cooldown, upgrade 11
    void Upgrade_SU2_3();  // kick knock-back, upgrade 12
    void Upgrade_SU2_4();  // roll cooldown, upgrade 13

    static void Describe(engine::TypeBuilder<Upgrade_Skill_1>& t);

private:
    void Buy(int k);
};

// Special abilities: upgrades 4 to 7.
class Upgrade_Speacial : public engine::Component {
public:
    int MAXLV_SPEACIAL = 10;
    UpgradeLabels Label_LV_TEXT, Label_INFOR_TEXT, Label_Price_Upgrade;  // four each
    UpgradeButtons BTN_UPGRADE;                                          // four
    std::vector<int> Price_Upgrade = std::vector<int>(4);

    void Start() override;
    void SetUI();
    void CheckButton();
    void Upgrade_SU_1();
    void Upgrade_SU_2();
    void Upgrade_SU_3();
    void Upgrade_SU_4();

    static void Describe(engine::TypeBuilder<Upgrade_Speacial>& t);

private:
    void Buy(int k);
};
