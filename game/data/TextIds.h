#pragma once
// Every UI text id (Language.csv, `GetLanguageData`) and information text id (InforText.csv,
// `GetInfortextData`) that the code or the scene files ask for, with what each one is for.
// The table linter requires every id listed in kUiTextsOfCode and kInforTextsOfCode, the
// loading tips and every id a scene or template asks for (game/data/ContentTextIds.h) in all
// ten languages; when the code starts asking for a new id, add it here and to the table.
// Where a number or a name goes into a text, the row is a format text whose placeholders
// ("{0}", "{1}") stand where each language puts them (game/data/localization/Texts.h); the
// comment names what goes in. The linter requires each placeholder in every language.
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
inline constexpr int kSpecialScope = 318;        // {0} the scope's field of view, degrees

// Gem mine.
inline constexpr int kMineCapacity = 307;       // {0} capacity
inline constexpr int kMineSecondsPerGem = 308;  // {0} seconds a gem takes
inline constexpr int kMineGemsCollected = 309;  // {0} gems collected
inline constexpr int kMineMax = 313;            // {0} most gems the mine holds
inline constexpr int kMineRegen = 317;          // {0} seconds so far, {1} seconds a gem takes
inline constexpr int kLevelShort = 314;         // {0} level, on the mine and upgrade rows

// Stage select: difficulty names and the headers of the mode panels (text + " 1/3").
inline constexpr int kDifficultyEasy = 97;      // difficulty 0
inline constexpr int kDifficultyNormal = 98;    // difficulty 1
inline constexpr int kDifficultyHard = 99;      // difficulty 2
inline constexpr int kDifficultyHell = 123;     // difficulty 3
inline constexpr int kDifficultyInferno = 124;  // difficulty 4
inline constexpr int kModePanelSurvival = 121;  // panel 2
inline constexpr int kModePanelExplore = 46;    // panel 3
inline constexpr int kModePanelBossRaid = 172;  // panel 4
inline constexpr int kModePanelHeader = 303;    // {0} mode name, {1} entry shown, {2} entries
// The names of the five mission maps, 320 for map 0 to 324 for map 4.
inline constexpr int kMapNameFirst = 320;
inline constexpr int kMapCount = 5;

// Battle screen and results.
inline constexpr int kResultMissionFailed = 38;  // game over in the mission mode
inline constexpr int kResultGameOver = 58;       // end of a survival or explore battle
inline constexpr int kResultStage = 302;         // {0} stage number
inline constexpr int kResultRaidFailed = 174;    // game over in the boss raid
inline constexpr int kAmmoUnlimited = 175;       // ammunition label of the melee slot
inline constexpr int kHudWave = 300;             // {0} wave, {1} waves of the stage
inline constexpr int kWaveAnnouncement = 301;    // {0} wave number
// First-battle hints (FirstBattleHints), in their order: move, look, fire, reload, switch
// weapon, roll, bomb, kick.
inline constexpr int kHintFirst = 420;
inline constexpr int kHintLast = 427;

// Upgrade screen.
inline constexpr int kPotionBuy = 88;              // what the potion button buys
inline constexpr int kUpgradeKickDamage = 129;     // a name for kPercentMore
inline constexpr int kUpgradeKickCooldown = 130;   // a name for kPercentLess
inline constexpr int kUpgradeKickKnockback = 131;  // a name for kPercentMore
inline constexpr int kUpgradeRollCooldown = 132;   // a name for kPercentLess
inline constexpr int kPotionCapacity = 304;        // {0} potions a battle can hold
inline constexpr int kPotionHealing = 305;         // {0} health a potion gives
inline constexpr int kPotionsOwned = 306;          // {0} potions owned
inline constexpr int kPercentMore = 315;           // {0} name, {1} percent
inline constexpr int kPercentLess = 316;           // {0} name, {1} percent
inline constexpr int kSpecialAttack = 136;   // upgrade 4; UI text 136 + k, a name for kPercentMore
inline constexpr int kSpecialGold = 137;     // upgrade 5
inline constexpr int kSpecialDefense = 138;  // upgrade 6
inline constexpr int kSpecialExperience = 139;  // upgrade 7

// General labels for Language_Set_Csv labels in scene files (CSVNUM); the linter finds the
// ones the scenes use there.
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

// Reward-log lines, written in the language of the moment the reward came.
inline constexpr int kLogGoldPack = 310;  // {0} gold bought
inline constexpr int kLogFreeGold = 311;  // {0} gold from the free video
inline constexpr int kLogFreeGems = 312;  // {0} gems from an offerwall

inline constexpr int kDefaultPlayerName = 330;  // the lobby card before a sign-in names one
inline constexpr int kMaxLevel = 332;           // the experience line at the level cap

}  // namespace ui_text

namespace infor_text {

inline constexpr int kUpgradeDone = 21;            // a weapon, skin, upgrade or mine level bought
inline constexpr int kNoGold = 22;                 // a gold price not affordable
inline constexpr int kWeaponSold = 23;             // a weapon sold
inline constexpr int kNoGems = 24;                 // a gem price not affordable
inline constexpr int kPurchaseDone = 25;           // a skin or a potion bought
inline constexpr int kNoGrayBlocks = 26;           // an upgrade price in gray blocks not affordable
inline constexpr int kDrawUnavailable = 27;        // a weapon box the tables have no weapon for
inline constexpr int kHealthFull = 28;             // the battle's potion refused at full health
inline constexpr int kNoPotionLeft = 29;           // the battle's potion button with none left
inline constexpr int kInventoryFull = 40;          // a weapon draw with every inventory full
inline constexpr int kDrawNoGold = 41;             // a gold draw not affordable
inline constexpr int kDrawNoGems = 42;             // a gem draw not affordable
inline constexpr int kDrawNoBoxes = 43;            // a box-token draw not affordable
inline constexpr int kNoKeys = 44;                 // a boss raid without the keys it costs
inline constexpr int kGotGold = 45;                // {0} gold received
inline constexpr int kGotGems = 46;                // {0} gems received
inline constexpr int kCloudSaved = 47;             // the cloud save finished
inline constexpr int kCloudLoaded = 48;            // the cloud load finished
inline constexpr int kCloudNothing = 49;           // the cloud holds no saved game
inline constexpr int kCouponFailed = 50;           // {0} the coupon service's message
inline constexpr int kCouponGot = 51;              // {0} quantity, {1} the item's name
inline constexpr int kSaveFailed = 30;             // the store refused a save: nothing changed
inline constexpr int kCloudRecordRefused = 31;     // a cloud record that is not a sound record
inline constexpr int kSavedRecordUnreadable = 32;  // the stored record was kept aside
// What a button cannot do here, and what opens a locked map or stage.
inline constexpr int kNoRankings = 60;      // the leaderboard buttons without a game service
inline constexpr int kNoAchievements = 61;  // the achievements button without a game service
inline constexpr int kNoVideo = 62;         // a rewarded-video button when no video plays
inline constexpr int kLockedUntil = 63;     // {0} the stage to clear, {1} its difficulty's name
inline constexpr int kTipFirst = 100;       // loading-screen tips 100 to 110, picked at random
inline constexpr int kTipLast = 110;

}  // namespace infor_text

namespace text_ids {

// A text the code asks for, with the number of placeholders its format holds (0: none).
struct TextUse {
    int id;
    int placeholders;
};

inline constexpr std::array<TextUse, 65> kUiTextsOfCode = {{
    {ui_text::kSkinTabOutfit, 0},
    {ui_text::kWeaponTabPrimary, 0},
    {ui_text::kWeaponTabSecondary, 0},
    {ui_text::kWeaponTabMelee, 0},
    {ui_text::kWeaponTabGrenades, 0},
    {ui_text::kSkinTabHelmet, 0},
    {ui_text::kSkinTabFaceGuard, 0},
    {ui_text::kSkinTabVest, 0},
    {ui_text::kSkinTabBoots, 0},
    {ui_text::kSpecialNone, 0},
    {ui_text::kSpecialScope, 1},
    {ui_text::kMineCapacity, 1},
    {ui_text::kMineSecondsPerGem, 1},
    {ui_text::kMineGemsCollected, 1},
    {ui_text::kMineMax, 1},
    {ui_text::kMineRegen, 2},
    {ui_text::kLevelShort, 1},
    {ui_text::kDifficultyEasy, 0},
    {ui_text::kDifficultyNormal, 0},
    {ui_text::kDifficultyHard, 0},
    {ui_text::kDifficultyHell, 0},
    {ui_text::kDifficultyInferno, 0},
    {ui_text::kModePanelSurvival, 0},
    {ui_text::kModePanelExplore, 0},
    {ui_text::kModePanelBossRaid, 0},
    {ui_text::kModePanelHeader, 3},
    {ui_text::kMapNameFirst, 0},
    {ui_text::kMapNameFirst + 1, 0},
    {ui_text::kMapNameFirst + 2, 0},
    {ui_text::kMapNameFirst + 3, 0},
    {ui_text::kMapNameFirst + 4, 0},
    {ui_text::kResultMissionFailed, 0},
    {ui_text::kResultGameOver, 0},
    {ui_text::kResultStage, 1},
    {ui_text::kResultRaidFailed, 0},
    {ui_text::kAmmoUnlimited, 0},
    {ui_text::kHudWave, 2},
    {ui_text::kWaveAnnouncement, 1},
    {ui_text::kPotionBuy, 0},
    {ui_text::kUpgradeKickDamage, 0},
    {ui_text::kUpgradeKickCooldown, 0},
    {ui_text::kUpgradeKickKnockback, 0},
    {ui_text::kUpgradeRollCooldown, 0},
    {ui_text::kPotionCapacity, 1},
    {ui_text::kPotionHealing, 1},
    {ui_text::kPotionsOwned, 1},
    {ui_text::kPercentMore, 2},
    {ui_text::kPercentLess, 2},
    {ui_text::kSpecialAttack, 0},
    {ui_text::kSpecialGold, 0},
    {ui_text::kSpecialDefense, 0},
    {ui_text::kSpecialExperience, 0},
    {ui_text::kLogGoldPack, 1},
    {ui_text::kLogFreeGold, 1},
    {ui_text::kLogFreeGems, 1},
    {ui_text::kDefaultPlayerName, 0},
    {ui_text::kMaxLevel, 0},
    {ui_text::kHintFirst, 0},
    {ui_text::kHintFirst + 1, 0},
    {ui_text::kHintFirst + 2, 0},
    {ui_text::kHintFirst + 3, 0},
    {ui_text::kHintFirst + 4, 0},
    {ui_text::kHintFirst + 5, 0},
    {ui_text::kHintFirst + 6, 0},
    {ui_text::kHintFirst + 7, 0},
}};

inline constexpr std::array<TextUse, 28> kInforTextsOfCode = {{
    {infor_text::kUpgradeDone, 0},
    {infor_text::kNoGold, 0},
    {infor_text::kWeaponSold, 0},
    {infor_text::kNoGems, 0},
    {infor_text::kPurchaseDone, 0},
    {infor_text::kNoGrayBlocks, 0},
    {infor_text::kDrawUnavailable, 0},
    {infor_text::kInventoryFull, 0},
    {infor_text::kDrawNoGold, 0},
    {infor_text::kDrawNoGems, 0},
    {infor_text::kDrawNoBoxes, 0},
    {infor_text::kNoKeys, 0},
    {infor_text::kGotGold, 1},
    {infor_text::kGotGems, 1},
    {infor_text::kCloudSaved, 0},
    {infor_text::kCloudLoaded, 0},
    {infor_text::kCloudNothing, 0},
    {infor_text::kCouponFailed, 1},
    {infor_text::kCouponGot, 2},
    {infor_text::kSaveFailed, 0},
    {infor_text::kCloudRecordRefused, 0},
    {infor_text::kSavedRecordUnreadable, 0},
    {infor_text::kHealthFull, 0},
    {infor_text::kNoPotionLeft, 0},
    {infor_text::kNoRankings, 0},
    {infor_text::kNoAchievements, 0},
    {infor_text::kNoVideo, 0},
    {infor_text::kLockedUntil, 2},
}};

template <std::size_t N>
constexpr bool PositiveAndDistinct(const std::array<TextUse, N>& uses) {
    for (std::size_t i = 0; i < N; ++i) {
        if (uses[i].id <= 0) return false;
        for (std::size_t j = 0; j < i; ++j)
            if (uses[j].id == uses[i].id) return false;
    }
    return true;
}

static_assert(PositiveAndDistinct(kUiTextsOfCode), "a UI text id is missing or listed twice");
static_assert(PositiveAndDistinct(kInforTextsOfCode),
              "an information text id is missing or listed twice");

}  // namespace text_ids
