#pragma once
// Every UI text id (Language.csv, `GetLanguageData`) and information text id (InforText.csv,
// `GetInfortextData`) that the code or the scene files ask for, with what each one is for.
// The table linter requires every id listed in kRequiredUiTextIds and kRequiredInforTextIds
// in all ten languages; when a screen starts asking for a new id, add it here and to the table.
// Where the code joins a text with numbers, the comment shows how, blanks included.
#include <array>

namespace ui_text {

// Tabs of the equipment screen (DataGet_InvenName_InWeapon).
inline constexpr int kSkinTabOutfit = 2;         // skin tab 0: armor part 0, outfits
inline constexpr int kWeaponTabPrimary = 144;    // weapon tab 0: category 0, long guns
inline constexpr int kWeaponTabSecondary = 145;  // weapon tab 1: category 1, handguns
inline constexpr int kWeaponTabMelee = 146;      // weapon tab 2: category 2, melee weapons
inline constexpr int kWeaponTabGrenades = 147;   // weapon tab 3: category 3, grenades
inline constexpr int kSkinTabHelmet = 149;       // skin tab 1: armor part 1
inline constexpr int kSkinTabFaceGuard = 150;    // skin tab 2: armor part 2
inline constexpr int kSkinTabVest = 151;         // skin tab 3: armor part 3
inline constexpr int kSkinTabBoots = 152;        // skin tab 4: armor part 4
inline constexpr int kSpecialNone = 154;         // the special-ability line of weapons and skins

// Gem mine.
inline constexpr int kMineGemsCollected = 21;   // "+" + count + text: starts with a blank
inline constexpr int kMineCapacity = 140;       // text + " : " + capacity
inline constexpr int kMineSecondsPerGem = 141;  // interval + " " + text

// Stage select: difficulty names and the headers of the mode panels (text + " 1/3").
inline constexpr int kDifficultyEasy = 97;      // difficulty 0
inline constexpr int kDifficultyNormal = 98;    // difficulty 1
inline constexpr int kDifficultyHard = 99;      // difficulty 2
inline constexpr int kDifficultyHell = 123;     // difficulty 3
inline constexpr int kDifficultyInferno = 124;  // difficulty 4
inline constexpr int kModePanelSurvival = 121;  // panel 2
inline constexpr int kModePanelExplore = 46;    // panel 3
inline constexpr int kModePanelBossRaid = 172;  // panel 4

// Battle screen and results.
inline constexpr int kResultMissionFailed = 38;  // game over in the mission mode
inline constexpr int kResultGameOver = 58;       // end of a survival or explore battle
inline constexpr int kResultStage = 173;         // text + " " + stage number
inline constexpr int kResultRaidFailed = 174;    // game over in the boss raid
inline constexpr int kAmmoUnlimited = 175;       // ammunition label of the melee slot
inline constexpr int kWaveWord = 176;            // wave number + " " + text

// Upgrade screen.
inline constexpr int kPotionBuy = 88;              // what the potion button buys
inline constexpr int kUpgradeKickDamage = 129;     // text + " +" + value + "%"
inline constexpr int kUpgradeKickCooldown = 130;   // text + " -" + value + "%"
inline constexpr int kUpgradeKickKnockback = 131;  // text + " +" + value + "%"
inline constexpr int kUpgradeRollCooldown = 132;   // text + " -" + value + "%"
inline constexpr int kPotionCapacity = 133;        // text + " : " + value
inline constexpr int kPotionHealing = 134;         // text + " : +" + value
inline constexpr int kPotionsOwned = 135;          // text + " : " + count
inline constexpr int kSpecialAttack = 136;      // upgrade 4; UI text (136 + k) + " +" + value + "%"
inline constexpr int kSpecialGold = 137;        // upgrade 5
inline constexpr int kSpecialDefense = 138;     // upgrade 6
inline constexpr int kSpecialExperience = 139;  // upgrade 7

// General labels for Language_Set_Csv labels in scene files (CSVNUM).
inline constexpr int kLabelPlay = 200;              // lobby: start a battle
inline constexpr int kLabelWeapons = 201;           // lobby: weapon inventory
inline constexpr int kLabelArmor = 202;             // lobby: armor skins
inline constexpr int kLabelWeaponBox = 203;         // lobby: weapon draw
inline constexpr int kLabelUpgrade = 204;           // upgrade buttons and screen
inline constexpr int kLabelGemMine = 205;           // lobby: gem mine
inline constexpr int kLabelShop = 206;              // lobby: shop
inline constexpr int kLabelOptions = 207;           // lobby: options panel
inline constexpr int kLabelMusic = 208;             // options and pause: music switch
inline constexpr int kLabelSoundEffects = 209;      // options and pause: effect sounds switch
inline constexpr int kLabelLanguage = 210;          // options: language buttons
inline constexpr int kLabelQuitQuestion = 211;      // exit confirmation
inline constexpr int kLabelYes = 212;               // confirmation buttons
inline constexpr int kLabelNo = 213;                // confirmation buttons
inline constexpr int kLabelPlayTime = 214;          // lobby statistics
inline constexpr int kLabelMonstersDefeated = 215;  // lobby statistics
inline constexpr int kLabelWeaponsObtained = 216;   // lobby statistics
inline constexpr int kLabelLevel = 217;             // lobby statistics and profile
inline constexpr int kLabelExperience = 218;        // lobby statistics and profile
inline constexpr int kLabelBestStage = 219;         // lobby statistics
inline constexpr int kLabelHeadShots = 220;         // lobby statistics
inline constexpr int kLabelScore = 221;             // lobby equipment figures
inline constexpr int kLabelDamage = 222;            // weapon figures
inline constexpr int kLabelShotInterval = 223;      // weapon figures: seconds between shots
inline constexpr int kLabelClip = 224;              // weapon figures
inline constexpr int kLabelHealth = 225;            // skin figures
inline constexpr int kLabelShield = 226;            // skin figures
inline constexpr int kLabelMoveSpeed = 227;         // skin figures
inline constexpr int kLabelEquip = 228;             // equipment: equip button
inline constexpr int kLabelEquipped = 229;          // equipment: equipped marker
inline constexpr int kLabelSell = 230;              // equipment: sell button
inline constexpr int kLabelSellQuestion = 231;      // equipment: sale confirmation
inline constexpr int kLabelBuy = 232;               // equipment: buy button
inline constexpr int kLabelSpecial = 233;           // weapon and skin figures: special ability
inline constexpr int kLabelPause = 234;             // pause panel title
inline constexpr int kLabelResume = 235;            // pause panel
inline constexpr int kLabelRestart = 236;           // pause and result panels
inline constexpr int kLabelExit = 237;              // pause and result panels
inline constexpr int kLabelNextStage = 238;         // clear panel
inline constexpr int kLabelStageClear = 239;        // clear panel title
inline constexpr int kLabelNewRecord = 240;         // clear panel: best stage raised
inline constexpr int kLabelKills = 241;             // result panel of survival and explore
inline constexpr int kLabelGraphics = 242;          // pause: quality buttons
inline constexpr int kLabelLow = 243;               // pause: quality 0
inline constexpr int kLabelMedium = 244;            // pause: quality 1
inline constexpr int kLabelHigh = 245;              // pause: quality 2
inline constexpr int kLabelDamageNumbers = 246;     // pause: damage-number switch
inline constexpr int kLabelBlood = 247;             // pause: blood switch
inline constexpr int kLabelFloatingJoystick = 248;  // pause: on while the stick follows the touch
inline constexpr int kLabelAutoFire = 249;          // battle: auto-fire button
inline constexpr int kLabelNormalBox = 250;         // weapon draw
inline constexpr int kLabelPremiumBox = 251;        // weapon draw
inline constexpr int kLabelStart = 252;             // gem mine: start button
inline constexpr int kLabelCollect = 253;           // gem mine: collect button
inline constexpr int kLabelMineSpeed = 254;         // gem mine: speed upgrade
inline constexpr int kLabelMineCapacity = 255;      // gem mine: capacity upgrade
inline constexpr int kLabelFreeGems = 256;          // shop: gem video button
inline constexpr int kLabelSelectStage = 257;       // stage select title
inline constexpr int kLabelDps = 258;               // weapon figures: damage per second
inline constexpr int kLabelMax = 259;               // cap labels of upgrades

}  // namespace ui_text

namespace infor_text {

inline constexpr int kUpgradeDone = 21;   // a weapon, skin, upgrade or mine level bought
inline constexpr int kNoGold = 22;        // a gold price not affordable
inline constexpr int kWeaponSold = 23;    // a weapon sold
inline constexpr int kNoGems = 24;        // a gem price not affordable
inline constexpr int kPurchaseDone = 25;  // a skin or a potion bought
inline constexpr int kNoGrayBlocks = 26;  // an upgrade price in gray blocks not affordable
inline constexpr int kDrawUnavailable = 27;  // a weapon box the tables have no weapon for
inline constexpr int kTipFirst = 100;     // loading-screen tips 100 to 110, picked at random
inline constexpr int kTipLast = 110;

}  // namespace infor_text

namespace text_ids {

// The ids from `first` to `last` inclusive.
template <int First, int Last>
constexpr std::array<int, Last - First + 1> Range() {
    std::array<int, Last - First + 1> ids{};
    for (int i = 0; i < static_cast<int>(ids.size()); ++i) ids[i] = First + i;
    return ids;
}

template <std::size_t A, std::size_t B>
constexpr std::array<int, A + B> Concat(const std::array<int, A>& a, const std::array<int, B>& b) {
    std::array<int, A + B> ids{};
    for (std::size_t i = 0; i < A; ++i) ids[i] = a[i];
    for (std::size_t i = 0; i < B; ++i) ids[A + i] = b[i];
    return ids;
}

inline constexpr std::array<int, 39> kUiTextIdsOfCode = {ui_text::kSkinTabOutfit,
                                                         ui_text::kWeaponTabPrimary,
                                                         ui_text::kWeaponTabSecondary,
                                                         ui_text::kWeaponTabMelee,
                                                         ui_text::kWeaponTabGrenades,
                                                         ui_text::kSkinTabHelmet,
                                                         ui_text::kSkinTabFaceGuard,
                                                         ui_text::kSkinTabVest,
                                                         ui_text::kSkinTabBoots,
                                                         ui_text::kSpecialNone,
                                                         ui_text::kMineGemsCollected,
                                                         ui_text::kMineCapacity,
                                                         ui_text::kMineSecondsPerGem,
                                                         ui_text::kDifficultyEasy,
                                                         ui_text::kDifficultyNormal,
                                                         ui_text::kDifficultyHard,
                                                         ui_text::kDifficultyHell,
                                                         ui_text::kDifficultyInferno,
                                                         ui_text::kModePanelSurvival,
                                                         ui_text::kModePanelExplore,
                                                         ui_text::kModePanelBossRaid,
                                                         ui_text::kResultMissionFailed,
                                                         ui_text::kResultGameOver,
                                                         ui_text::kResultStage,
                                                         ui_text::kResultRaidFailed,
                                                         ui_text::kAmmoUnlimited,
                                                         ui_text::kWaveWord,
                                                         ui_text::kPotionBuy,
                                                         ui_text::kUpgradeKickDamage,
                                                         ui_text::kUpgradeKickCooldown,
                                                         ui_text::kUpgradeKickKnockback,
                                                         ui_text::kUpgradeRollCooldown,
                                                         ui_text::kPotionCapacity,
                                                         ui_text::kPotionHealing,
                                                         ui_text::kPotionsOwned,
                                                         ui_text::kSpecialAttack,
                                                         ui_text::kSpecialGold,
                                                         ui_text::kSpecialDefense,
                                                         ui_text::kSpecialExperience};

inline constexpr std::array<int, 7> kInforTextIdsOfCode = {
    infor_text::kUpgradeDone, infor_text::kNoGold,       infor_text::kWeaponSold,
    infor_text::kNoGems,      infor_text::kPurchaseDone, infor_text::kNoGrayBlocks,
    infor_text::kDrawUnavailable};

template <std::size_t N>
constexpr bool PositiveAndDistinct(const std::array<int, N>& ids) {
    for (std::size_t i = 0; i < N; ++i) {
        if (ids[i] <= 0) return false;
        for (std::size_t j = 0; j < i; ++j)
            if (ids[j] == ids[i]) return false;
    }
    return true;
}

inline constexpr auto kRequiredUiTextIds =
    Concat(kUiTextIdsOfCode, Range<ui_text::kLabelPlay, ui_text::kLabelMax>());
inline constexpr auto kRequiredInforTextIds =
    Concat(kInforTextIdsOfCode, Range<infor_text::kTipFirst, infor_text::kTipLast>());

static_assert(PositiveAndDistinct(kRequiredUiTextIds), "a UI text id is missing or listed twice");
static_assert(PositiveAndDistinct(kRequiredInforTextIds),
              "an information text id is missing or listed twice");

}  // namespace text_ids
