/*
 * Draws the three upgrade pages and handles their purchase buttons. On each page SetUI reads the
 * prices and the player's levels, fills the labels and ends in CheckButton, which shows or hides
 * the buttons. A purchase handler takes its price from the list that the last SetUI filled, so the
 * player is charged what the label showed, and lets upgrade::PayGrayBlocks pay, raise the level
 * and save. Once that succeeds, the handler calls SetUI again before the success message. The
 * pages share no state of their own, just the DataManager's record.
 */
#include "game/meta/upgrade/UpgradePages.h"

#include <string>

#include "game/data/DataBaseScript.h"
#include "game/data/DataManager.h"
#include "game/data/TextIds.h"
#include "game/data/localization/Texts.h"
#include "game/meta/equipment/EquipmentText.h"
#include "game/meta/upgrade/UpgradeBuy.h"

namespace {

// These two are info text ids handed to ShowBought: 21 after a level, 25 after a potion.
constexpr int kInforLevelBought = 21;
constexpr int kInforPotionBought = 25;

// A missing label or button (a page laid out with fewer) is skipped.
void SetText(UpgradeLabels& labels, std::size_t k, const std::string& text) {
    if (k < labels.size() && labels[k]) labels[k]->text = text;
}
void Show(UpgradeButtons& buttons, std::size_t k, bool shown) {
    if (k < buttons.size() && buttons[k]) buttons[k]->SetActive(shown);
}
// A record without that entry (it never lacks one after a load) reads 0 and buys nothing.
int* LevelOf(GameData& record, int upgrade) {
    // A negative index turns into a huge unsigned value, so the one bound check below rejects it
    // as well.
    const auto i = static_cast<std::size_t>(upgrade);
    return i < record.UpgradeLv.size() ? &record.UpgradeLv[i] : nullptr;
}
int Level(int upgrade) {
    DataManager* dm = DataManager::Instance();
    // Without a DataManager the level reads 0, so a page can still draw itself.
    const int* level = dm ? LevelOf(dm->gameData, upgrade) : nullptr;
    return level ? *level : 0;
}
// The price a button showed at the last refresh.
int PriceAt(const std::vector<int>& prices, int k) {
    const auto i = static_cast<std::size_t>(k);
    return i < prices.size() ? prices[i] : 0;
}
std::string Lv(int upgrade) {
    // The format receives numbers as text, which leaves word order and any surrounding words to
    // the localized string.
    return texts::UiFormat(ui_text::kLevelShort, {std::to_string(Level(upgrade))});
}
std::string Value(int upgrade) {
    return std::to_string(DataBaseScript::DataGet_Upgrade_Data(upgrade));
}
// "Kick damage +10%": the named upgrade's value in a percent format.
std::string Percent(int format, int name, int upgrade) {
    return texts::UiFormat(format, {texts::Ui(name), Value(upgrade)});
}
void RaiseLevel(GameData& record, int upgrade) {
    if (int* level = LevelOf(record, upgrade)) ++*level;
}
void ShowPrices(UpgradeLabels& labels, const std::vector<int>& prices) {
    // The price list sets the number of rounds, not the labels; SetText ignores a price that has
    // no label.
    for (std::size_t k = 0; k < prices.size(); ++k) SetText(labels, k, std::to_string(prices[k]));
}

}  // namespace

// ---- potions ----

void Upgrade_Potion::Start() { SetUI(); }

// Prices are gathered first because ShowPrices prints them and the purchase handlers later read
// the same list through PriceAt. CheckButton comes last and looks at the record again, so a
// purchase that reaches a cap hides its button in the same redraw.
void Upgrade_Potion::SetUI() {
    // The slot order is the button order: slot 0 is a potion at the price set in the editor, slots
    // 1 and 2 are the next levels of upgrades 2 and 3. The whole list is replaced, so its length
    // is 3 again whatever was set before.
    Price_Upgrade = {Price_Potion, DataBaseScript::DataGet_Upgrade_Price(2),
                     DataBaseScript::DataGet_Upgrade_Price(3)};
    DataManager* dm = DataManager::Instance();
    const int potions = dm ? dm->gameData.PotionHave : 0;
    SetText(Label_LV_TEXT, 0, texts::UiFormat(ui_text::kPotionsOwned, {std::to_string(potions)}));
    SetText(Label_LV_TEXT, 1, Lv(2));
    SetText(Label_LV_TEXT, 2, Lv(3));
    SetText(Label_INFOR_TEXT, 0, texts::Ui(ui_text::kPotionBuy));
    SetText(Label_INFOR_TEXT, 1, texts::UiFormat(ui_text::kPotionCapacity, {Value(2)}));
    SetText(Label_INFOR_TEXT, 2, texts::UiFormat(ui_text::kPotionHealing, {Value(3)}));
    ShowPrices(Label_Price_Upgrade, Price_Upgrade);
    CheckButton();
}

void Upgrade_Potion::CheckButton() {
    DataManager* dm = DataManager::Instance();
    const int potions = dm ? dm->gameData.PotionHave : 0;
    // The potion is limited by the value of upgrade 2, not by a level. With a capacity of 5 the
    // button shows at 4 potions and is hidden at 5; buying capacity can bring it back, since that
    // purchase also ends in SetUI.
    Show(BTN_UPGRADE, 0, potions < DataBaseScript::DataGet_Upgrade_Data(2));
    // At the default cap of 10, a level of 9 still shows the button and a level of 10 hides it.
    Show(BTN_UPGRADE, 1, Level(2) < MAXLV_POTION);
    Show(BTN_UPGRADE, 2, Level(3) < MAXLV_POTION);
}

void Upgrade_Potion::Upgrade_PU_1() {
    if (!upgrade::PayGrayBlocks(PriceAt(Price_Upgrade, 0), [](GameData& r) { ++r.PotionHave; }))
        return;
    // The redraw has to follow the payment, because the new count, the new prices and the button
    // states are all read from the changed record.
    SetUI();
    upgrade::ShowBought(kInforPotionBought);
}

// Takes two different numbers: `k` is the button and price slot, `upgrade` the index into
// UpgradeLv. On this page they are one apart, so button 1 buys upgrade 2 and button 2 buys upgrade
// 3.
void Upgrade_Potion::BuyLevel(int k, int upgrade) {
    const auto raise = [upgrade](GameData& r) { RaiseLevel(r, upgrade); };
    // The parameter `upgrade` does not get in the way here: a name in front of :: is looked up
    // among namespaces and types, so this still finds the namespace.
    if (!upgrade::PayGrayBlocks(PriceAt(Price_Upgrade, k), raise)) return;
    SetUI();
    upgrade::ShowBought(kInforLevelBought);
}

void Upgrade_Potion::Upgrade_PU_2() { BuyLevel(1, 2); }
void Upgrade_Potion::Upgrade_PU_3() { BuyLevel(2, 3); }

// The strings are separate from the C++ names, so renaming a member here leaves the registered
// name as it was. Whatever refers to a field or message by name depends on the string.
void Upgrade_Potion::Describe(engine::TypeBuilder<Upgrade_Potion>& t) {
    t.Field("MAXLV_POTION", &Upgrade_Potion::MAXLV_POTION);
    t.Field("Label_LV_TEXT", &Upgrade_Potion::Label_LV_TEXT);
    t.Field("Label_INFOR_TEXT", &Upgrade_Potion::Label_INFOR_TEXT);
    t.Field("Label_Price_Upgrade", &Upgrade_Potion::Label_Price_Upgrade);
    t.Field("Price_Upgrade", &Upgrade_Potion::Price_Upgrade);
    t.Field("Price_Potion", &Upgrade_Potion::Price_Potion);
    t.Field("BTN_UPGRADE", &Upgrade_Potion::BTN_UPGRADE);
    t.Message("SetUI", &Upgrade_Potion::SetUI);
    t.Message("Upgrade_PU_1", &Upgrade_Potion::Upgrade_PU_1);
    t.Message("Upgrade_PU_2", &Upgrade_Potion::Upgrade_PU_2);
    t.Message("Upgrade_PU_3", &Upgrade_Potion::Upgrade_PU_3);
}

// ---- skills ----

void Upgrade_Skill_1::Start() { SetUI(); }

void Upgrade_Skill_1::SetUI() {
    // Price_Upgrade is a described field and may hold another length by now; resizing first keeps
    // the indices 0 to 3 below valid.
    Price_Upgrade.resize(4);
    for (int k = 0; k < 4; ++k) {
        // Slot k stands for upgrade 10 + k, so slot 3 is upgrade 13. CheckButton and Buy use the
        // same offset and must change together with it.
        Price_Upgrade[static_cast<std::size_t>(k)] = DataBaseScript::DataGet_Upgrade_Price(10 + k);
        SetText(Label_LV_TEXT, static_cast<std::size_t>(k), Lv(10 + k));
    }
    // The info lines are written out one by one because the format alternates: damage and
    // knock-back grow (\"more\"), while the two cooldowns shrink (\"less\").
    SetText(Label_INFOR_TEXT, 0, Percent(ui_text::kPercentMore, ui_text::kUpgradeKickDamage, 10));
    SetText(Label_INFOR_TEXT, 1, Percent(ui_text::kPercentLess, ui_text::kUpgradeKickCooldown, 11));
    SetText(Label_INFOR_TEXT, 2,
            Percent(ui_text::kPercentMore, ui_text::kUpgradeKickKnockback, 12));
    SetText(Label_INFOR_TEXT, 3, Percent(ui_text::kPercentLess, ui_text::kUpgradeRollCooldown, 13));
    ShowPrices(Label_Price_Upgrade, Price_Upgrade);
    CheckButton();
}

// Hiding the button is what enforces the cap, since Buy does not compare levels; this has to run
// after every change of a level.
void Upgrade_Skill_1::CheckButton() {
    for (int k = 0; k < 4; ++k)
        Show(BTN_UPGRADE, static_cast<std::size_t>(k), Level(10 + k) < MAXLV_SKILL);
}

// Shared by the four handlers below. The lambda copies `k` and runs inside PayGrayBlocks, after
// the price is taken and before the save, so the new level is stored with the payment.
void Upgrade_Skill_1::Buy(int k) {
    const auto raise = [k](GameData& r) { RaiseLevel(r, 10 + k); };
    if (!upgrade::PayGrayBlocks(PriceAt(Price_Upgrade, k), raise)) return;
    SetUI();
    upgrade::ShowBought(kInforLevelBought);
}

void Upgrade_Skill_1::Upgrade_SU2_1() { Buy(0); }
void Upgrade_Skill_1::Upgrade_SU2_2() { Buy(1); }
void Upgrade_Skill_1::Upgrade_SU2_3() { Buy(2); }
void Upgrade_Skill_1::Upgrade_SU2_4() { Buy(3); }

// The four purchase handlers are registered without arguments, which is why each button has its
// own small method instead of passing a slot to Buy.
void Upgrade_Skill_1::Describe(engine::TypeBuilder<Upgrade_Skill_1>& t) {
    t.Field("MAXLV_SKILL", &Upgrade_Skill_1::MAXLV_SKILL);
    t.Field("Label_LV_TEXT", &Upgrade_Skill_1::Label_LV_TEXT);
    t.Field("Label_INFOR_TEXT", &Upgrade_Skill_1::Label_INFOR_TEXT);
    t.Field("Label_Price_Upgrade", &Upgrade_Skill_1::Label_Price_Upgrade);
    t.Field("Price_Upgrade", &Upgrade_Skill_1::Price_Upgrade);
    t.Field("BTN_UPGRADE", &Upgrade_Skill_1::BTN_UPGRADE);
    t.Message("SetUI", &Upgrade_Skill_1::SetUI);
    t.Message("Upgrade_SU2_1", &Upgrade_Skill_1::Upgrade_SU2_1);
    t.Message("Upgrade_SU2_2", &Upgrade_Skill_1::Upgrade_SU2_2);
    t.Message("Upgrade_SU2_3", &Upgrade_Skill_1::Upgrade_SU2_3);
    t.Message("Upgrade_SU2_4", &Upgrade_Skill_1::Upgrade_SU2_4);
}

// ---- special abilities ----

void Upgrade_Speacial::Start() { SetUI(); }

// Works like the skill page with upgrades 4 to 7, but all four lines use the \"more\" format, so
// one loop fills levels, prices and info texts.
void Upgrade_Speacial::SetUI() {
    Price_Upgrade.resize(4);
    for (int k = 0; k < 4; ++k) {
        const auto i = static_cast<std::size_t>(k);
        Price_Upgrade[i] = DataBaseScript::DataGet_Upgrade_Price(4 + k);
        SetText(Label_LV_TEXT, i, Lv(4 + k));
        // The name is found by counting on from kSpecialAttack, so the four text ids must be
        // consecutive and in the order of the upgrades: slot 2 pairs kSpecialAttack + 2 with
        // upgrade 6.
        SetText(Label_INFOR_TEXT, i,
                Percent(ui_text::kPercentMore, ui_text::kSpecialAttack + k, 4 + k));
    }
    ShowPrices(Label_Price_Upgrade, Price_Upgrade);
    CheckButton();
}

// Uses the same 4 + k offset as SetUI and Buy; a level equal to MAXLV_SPEACIAL hides the button.
void Upgrade_Speacial::CheckButton() {
    for (int k = 0; k < 4; ++k)
        Show(BTN_UPGRADE, static_cast<std::size_t>(k), Level(4 + k) < MAXLV_SPEACIAL);
}

// On refusal or a failed save it returns before SetUI, so neither the redraw nor the success sound
// follows a purchase that did not go through.
void Upgrade_Speacial::Buy(int k) {
    const auto raise = [k](GameData& r) { RaiseLevel(r, 4 + k); };
    if (!upgrade::PayGrayBlocks(PriceAt(Price_Upgrade, k), raise)) return;
    SetUI();
    upgrade::ShowBought(kInforLevelBought);
}

void Upgrade_Speacial::Upgrade_SU_1() { Buy(0); }
void Upgrade_Speacial::Upgrade_SU_2() { Buy(1); }
void Upgrade_Speacial::Upgrade_SU_3() { Buy(2); }
void Upgrade_Speacial::Upgrade_SU_4() { Buy(3); }

void Upgrade_Speacial::Describe(engine::TypeBuilder<Upgrade_Speacial>& t) {
    t.Field("MAXLV_SPEACIAL", &Upgrade_Speacial::MAXLV_SPEACIAL);
    t.Field("Label_LV_TEXT", &Upgrade_Speacial::Label_LV_TEXT);
    t.Field("Label_INFOR_TEXT", &Upgrade_Speacial::Label_INFOR_TEXT);
    t.Field("Label_Price_Upgrade", &Upgrade_Speacial::Label_Price_Upgrade);
    t.Field("BTN_UPGRADE", &Upgrade_Speacial::BTN_UPGRADE);
    t.Field("Price_Upgrade", &Upgrade_Speacial::Price_Upgrade);
    t.Message("SetUI", &Upgrade_Speacial::SetUI);
    t.Message("Upgrade_SU_1", &Upgrade_Speacial::Upgrade_SU_1);
    t.Message("Upgrade_SU_2", &Upgrade_Speacial::Upgrade_SU_2);
    t.Message("Upgrade_SU_3", &Upgrade_Speacial::Upgrade_SU_3);
    t.Message("Upgrade_SU_4", &Upgrade_Speacial::Upgrade_SU_4);
}
