#pragma once
// Every preference-store key the game writes besides the encrypted save record, named once so
// a typo fails to compile. Integers unless noted; an absent key reads as 0, 0.0 or "".
#include <array>
#include <string_view>

namespace pref {

// The name the save record is stored under (SafeStorePro2 replaces it by its digest).
inline constexpr std::string_view kgameData = "gameData";
// Where an undecodable stored record is kept, untouched, before a new record replaces it.
inline constexpr std::string_view kgameDataUnreadable = "gameData.unreadable";  // string

// Settings; the first run writes the values in the comments.
// 0 to 9: EN KO JP CN TI IN RU VI PO GE; 3
inline constexpr std::string_view kLanguage = "Language";
inline constexpr std::string_view kSensity = "Sensity";    // float, aim sensitivity 0 to 1; 0.5
inline constexpr std::string_view kautofire = "autofire";  // 1 = automatic fire on; 1
inline constexpr std::string_view kQUALITY =
    "QUALITY";  // graphics level 0 to 2; 1, 0 on a software rasteriser
inline constexpr std::string_view kQUALITY2 = "QUALITY2";  // damage numbers: 0 shown, 1 hidden; 1
inline constexpr std::string_view kQUALITY3 = "QUALITY3";  // 0 blood, 1 bloodless effects; 0
inline constexpr std::string_view kbgmoff = "bgmoff";      // music: 0 on, 1 off; 0
inline constexpr std::string_view kEFFECT_ = "EFFECT_";    // sound effects: 0 on, 1 off; 0
inline constexpr std::string_view kJOYSTICK = "JOYSTICK";  // move stick: 0 floating, 1 fixed

// Values handed from one screen to the next before it is loaded.
inline constexpr std::string_view kbgm = "bgm";  // 0 menu music plays, 1 a battle's own music
// 0 mission, 1 survival, 2 explore, 3 boss raid
inline constexpr std::string_view kMODE_TYPE = "MODE_TYPE";
inline constexpr std::string_view kSTAGE = "STAGE";  // mission stage 1 to 50
// map or boss number of the other modes
inline constexpr std::string_view kSTAGE_ETC = "STAGE_ETC";
inline constexpr std::string_view kDIFFICULT = "DIFFICULT";  // difficulty 0 to 4
inline constexpr std::string_view kSHOP = "SHOP";            // page the shop opens on
inline constexpr std::string_view kUPGRADE = "UPGRADE";      // page 0 to 3 of the upgrade screen

// Flags and small state of single screens.
inline constexpr std::string_view kUSERID = "USERID";  // string: "<n>Player", made once
inline constexpr std::string_view kREVIEW = "REVIEW";  // 1 once the review prompt was followed
// lobby information panel: 0 shown, 1 hidden
inline constexpr std::string_view kL_INFOR = "L_INFOR";
// 1 once the free-gold video was watched
inline constexpr std::string_view kREELCASTADS = "REELCASTADS";
// 1 once the first interstitial was handled
inline constexpr std::string_view kFIRSTVELMO = "FIRSTVELMO";
inline constexpr std::string_view kFIRSTCAM = "FIRSTCAM";  // written 0 on every start; unread
inline constexpr std::string_view kMineGem = "MineGem";    // gems mined, not yet collected
inline constexpr std::string_view kFirstMineGet = "FirstMineGet";  // 1 after the first collection
// string: this application's remote activity text
inline constexpr std::string_view kNOTICE1 = "NOTICE1";
inline constexpr std::array<std::string_view, 3> kEVENT = {"EVENT1", "EVENT2", "EVENT3"};
// strings: the reward log, newest first
inline constexpr std::array<std::string_view, 10> kRM = {
    "RM_01", "RM_02", "RM_03", "RM_04", "RM_05", "RM_06", "RM_07", "RM_08", "RM_09", "RM_10"};
// skin numbers of the five armor parts of a test player model; nothing writes them
inline constexpr std::array<std::string_view, 5> kSKIN = {"SKIN1", "SKIN2", "SKIN3", "SKIN4",
                                                          "SKIN5"};
// gun model to show; nothing writes it
inline constexpr std::string_view kSelectedGun = "SelectedGun";
// integer: one bit per first-battle hint the player has followed (FirstBattleHints); a hint
// whose bit is set is never shown again
inline constexpr std::string_view kHINTS_DONE = "HINTS_DONE";

// The offerwall also keeps one flag per received reward under the reward key its service
// sends (1 once credited); those keys come from outside and have no constant here.

}  // namespace pref
