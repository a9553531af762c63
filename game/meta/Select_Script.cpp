/*
 * Runs the stage select from a small state: MAP_STATE picks the visible panel, MAPNUM the map and
 * MAP_ETC_STATE the entry inside a mode panel. Handlers change these values and then call the
 * refresh methods, which redraw from them. Opening a mode panel takes RefreshPanels to show it and
 * then RefreshModePanel to fill it. The chosen difficulty is static, and the stage buttons read it
 * when they are shown again. A battle gets its settings through preferences, written before its
 * loading scene is requested.
 */
#include "game/meta/Select_Script.h"

#include "engine/core/Input.h"
#include "engine/core/Scenes.h"
#include "engine/store/Prefs.h"
#include "game/data/DataManager.h"
#include "game/data/PrefKeys.h"
#include "game/data/TextIds.h"
#include "game/data/feedback/FrameManager.h"
#include "game/data/feedback/UiFeedback.h"
#include "game/data/localization/Texts.h"
#include "game/meta/Map_Manager.h"
#include "game/meta/SceneNames.h"
#include "game/services/ADManager.h"
#include "game/services/SocialManager.h"

namespace {

void SetShown(const engine::Handle<engine::SceneObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

}  // namespace

void Select_Script::Start() {
    MAP_STATE = 0;
    MAP_ETC_STATE = 0;
    // Read before RefreshPanels, because stage buttons check their locks against this value when
    // they are enabled.
    Difficult_Int = engine::Prefs::GetInt(pref::kDIFFICULT);
    if (FrameManager::instance) FrameManager::instance->SetFrame();
    RefreshPanels();
    RefreshDifficulty();
}

void Select_Script::Update() {
    if (!engine::Input::GetKeyDown(engine::Key::Escape)) return;
    PlayUiSound(0);
    // The back key leaves for the lobby only from the world map; from any other panel it first
    // returns to the map.
    if (MAP_STATE == 0) {
        engine::Scenes::Load(scene::kLobby);
        return;
    }
    MAP_STATE = 0;
    // The mode handlers don't reset the entry index, so it is cleared on the way out. Otherwise a
    // panel left at its third entry would make the next mode panel open at index 2 as well.
    MAP_ETC_STATE = 0;
    RefreshPanels();
}

void Select_Script::s_worldmap(int mapnum) {
    ADManager::Instance().ShowYS();
    PlayUiSound(0);
    MAP_STATE = 1;
    MAPNUM = mapnum;
    RefreshPanels();
}

void Select_Script::s_survival() {
    ADManager::Instance().ShowYS();
    PlayUiSound(0);
    MAP_STATE = 2;
    RefreshPanels();
    RefreshModePanel();
}

void Select_Script::s_mystery() {
    ADManager::Instance().ShowYS();
    PlayUiSound(0);
    MAP_STATE = 3;
    RefreshPanels();
    RefreshModePanel();
}

void Select_Script::s_boss() {
    ADManager::Instance().ShowYS();
    PlayUiSound(0);
    MAP_STATE = 4;
    RefreshPanels();
    RefreshModePanel();
}

// The choice applies at once through the shared field but is stored only when a mission starts;
// reopening the scene before that brings back the stored value. RefreshPanels is needed here so
// that visible stage buttons check their locks again for the new difficulty.
void Select_Script::SetDifficult(int s_diff) {
    ADManager::Instance().ShowYS();
    Difficult_Int = s_diff;
    RefreshDifficulty();
    RefreshPanels();
}

void Select_Script::tostart(int stagenum) {
    ADManager::Instance().ShowYS();
    PlayUiSound(0);
    engine::Prefs::SetInt(pref::kSTAGE, stagenum);
    engine::Prefs::SetInt(pref::kDIFFICULT, Difficult_Int);
    engine::Prefs::SetInt(pref::kMODE_TYPE, 0);
    engine::Scenes::Load(scene::kLoadingToGame);
}

// Mode 1 belongs with the survival loading scene, whatever the method's name suggests, and
// play_survival pairs mode 2 with the explore one. Change mode and scene together. Neither method
// writes the difficulty.
void Select_Script::play_mis(int misnum) {
    ADManager::Instance().ShowYS();
    PlayUiSound(0);
    engine::Prefs::SetInt(pref::kMODE_TYPE, 1);
    engine::Prefs::SetInt(pref::kSTAGE_ETC, misnum);
    engine::Scenes::Load(scene::kLoadingSurvival);
}

void Select_Script::play_survival(int surnum) {
    ADManager::Instance().ShowYS();
    PlayUiSound(0);
    engine::Prefs::SetInt(pref::kMODE_TYPE, 2);
    engine::Prefs::SetInt(pref::kSTAGE_ETC, surnum);
    engine::Scenes::Load(scene::kLoadingExplore);
}

int Select_Script::BossRaidCost(int diffi) {
    switch (diffi) {
        case 0:
            return 1;
        case 1:
            return 3;
        case 2:
            return 10;
        default:
            return 0;
    }
}

// Keys are checked before anything changes, so a refusal leaves the record and the preferences
// untouched. With 5 keys, difficulty 1 costs 3 and leaves 2, while difficulty 2 needs 10 and is
// refused. A missing data holder gives the same refusal.
void Select_Script::play_boss_1(int diffi) {
    DataManager* dm = DataManager::Instance();
    const int cost = BossRaidCost(diffi);
    if (!dm || dm->gameData.key < cost) {
        PlayUiSound(2);
        ShowSystemMessage(texts::Infor(infor_text::kNoKeys), 2);
        return;
    }
    // Saved with the record's next save (the battle's result).
    dm->gameData.key -= cost;
    PlayUiSound(0);
    engine::Prefs::SetInt(pref::kMODE_TYPE, 3);
    engine::Prefs::SetInt(pref::kSTAGE_ETC, 0);
    // This is the preference missions use too, and Start reads it as the selected difficulty.
    engine::Prefs::SetInt(pref::kDIFFICULT, diffi);
    engine::Scenes::Load(scene::kLoadingBossRaid);
}

void Select_Script::play_boss(int bossnum) {
    PlayUiSound(0);
    engine::Prefs::SetInt(pref::kMODE_TYPE, 3);
    engine::Prefs::SetInt(pref::kSTAGE_ETC, bossnum);
    engine::Scenes::Load(scene::kLoadingBossRaid);
}

// The index isn't limited here. It stays in range because RefreshModePanel hides the right arrow
// on the last entry and the left arrow on the first.
void Select_Script::toright_etc() {
    ++MAP_ETC_STATE;
    RefreshModePanel();
}

void Select_Script::toleft_etc() {
    --MAP_ETC_STATE;
    RefreshModePanel();
}

void Select_Script::tox() {
    ADManager::Instance().ShowYS();
    MAP_ETC_STATE = 0;
    MAP_STATE = 0;
    RefreshPanels();
}

void Select_Script::toleader() { SocialManager::ViewRanks(); }

void Select_Script::RefreshPanels() {
    for (const auto& map : UIOB_MAP) SetShown(map, false);
    // A map number outside the list leaves all the stage lists hidden.
    if (MAPNUM >= 0 && MAPNUM < static_cast<int>(UIOB_MAP.size())) SetShown(UIOB_MAP[MAPNUM], true);
    if (Label_MapName) Label_MapName->text = Map_Manager::MapName(MAPNUM);
    if (Sprite_MM_Img) Sprite_MM_Img->spriteName = "MBG_" + std::to_string(MAPNUM + 1);
    // Hiding and showing again re-runs the stage buttons' lock check.
    for (const auto& panel : UI_ALL) SetShown(panel, false);
    if (MAP_STATE >= 0 && MAP_STATE < static_cast<int>(UI_ALL.size()))
        SetShown(UI_ALL[MAP_STATE], true);
}

// The rows aren't consecutive (difficulty 2 is row 99, difficulty 3 row 123), so they need a
// table. Row 0 means no such difficulty, and callers show an empty name for it.
int Select_Script::DifficultyTextRow(int difficult) {
    static constexpr int kRows[5] = {97, 98, 99, 123, 124};
    return difficult >= 0 && difficult < 5 ? kRows[difficult] : 0;
}

engine::Color Select_Script::DifficultyColor(int difficult) {
    static const engine::Color kColors[5] = {
        {0, 1, 0, 1}, {1, 0.92f, 0.016f, 1}, {1, 0, 0, 1}, {0, 0, 1, 1}, {1, 0, 1, 1}};
    return difficult >= 0 && difficult < 5 ? kColors[difficult] : engine::Color{1, 1, 1, 1};
}

// All markers go back to white before the chosen one turns green, so an earlier choice can't stay
// lit. The marker is green for any difficulty; only the label takes the difficulty's own colour.
void Select_Script::RefreshDifficulty() {
    for (const auto& sprite : Sprite_Dif)
        if (sprite) sprite->color = {1, 1, 1, 1};
    if (Difficult_Int >= 0 && Difficult_Int < static_cast<int>(Sprite_Dif.size()) &&
        Sprite_Dif[Difficult_Int])
        Sprite_Dif[Difficult_Int]->color = {0, 1, 0, 1};
    if (Label_Dif) {
        const int row = DifficultyTextRow(Difficult_Int);
        Label_Dif->text = row ? texts::Ui(row) : std::string();
        Label_Dif->color = DifficultyColor(Difficult_Int);
    }
}

// Null for the world map and the stage list, which makes RefreshModePanel return without touching
// anything.
const Select_Script::Objects* Select_Script::ModeList() const {
    switch (MAP_STATE) {
        case 2:
            return &UI_INVEN_SURVIVAL;
        case 3:
            return &UI_INVEN_MIS;
        case 4:
            return &UI_INVEN_BOSS;
        default:
            return nullptr;
    }
}

void Select_Script::RefreshModePanel() {
    const Objects* list = ModeList();
    if (!list) return;
    // States 2, 3 and 4 become indexes 0, 1 and 2 into the headers and arrows. ModeList has
    // already ruled out other states, so kHeaderRows can be indexed directly; a new mode must
    // extend both.
    const int k = MAP_STATE - 2;
    const int count = static_cast<int>(list->size());
    for (const auto& entry : *list) SetShown(entry, false);
    if (MAP_ETC_STATE >= 0 && MAP_ETC_STATE < count) SetShown((*list)[MAP_ETC_STATE], true);
    static constexpr int kHeaderRows[3] = {ui_text::kModePanelSurvival, ui_text::kModePanelExplore,
                                           ui_text::kModePanelBossRaid};
    if (k < static_cast<int>(Label_Upside_Etc.size()) && Label_Upside_Etc[k])
        Label_Upside_Etc[k]->text = texts::UiFormat(
            ui_text::kModePanelHeader,
            {texts::Ui(kHeaderRows[k]), std::to_string(MAP_ETC_STATE + 1), std::to_string(count)});
    // With three entries, index 0 shows only the right arrow, 1 shows both and 2 only the left. An
    // empty list or a single entry shows neither.
    if (k < static_cast<int>(BTN_RIGHT_ETC.size()))
        SetShown(BTN_RIGHT_ETC[k], MAP_ETC_STATE < count - 1);
    if (k < static_cast<int>(BTN_LEFT_ETC.size()))
        SetShown(BTN_LEFT_ETC[k], MAP_ETC_STATE > 0 && count > 1);
}

// Each difficulty has its own progress, so clearing stages on one opens nothing on another. An
// unknown difficulty counts as no progress, which leaves only stage 1 open.
int Select_Script::ProgressOf(const GameData& g, int difficult) {
    switch (difficult) {
        case 0:
            return g.Maxstageclear;
        case 1:
            return g.Maxstageclear_normal;
        case 2:
            return g.Maxstageclear_hard;
        case 3:
            return g.Maxstageclear_hell;
        case 4:
            return g.Maxstageclear_firehell;
        default:
            return 0;
    }
}

// Difficult_Int isn't registered: it is static, not a member of one object, and Start fills it
// from the preferences.
void Select_Script::Describe(engine::TypeBuilder<Select_Script>& t) {
    t.Field("Label_MapName", &Select_Script::Label_MapName);
    t.Field("Label_Difficult", &Select_Script::Label_Difficult);
    t.Field("Sprite_MM_Img", &Select_Script::Sprite_MM_Img);
    t.Field("UI_ALL", &Select_Script::UI_ALL);
    t.Field("UIOB_MAP", &Select_Script::UIOB_MAP);
    t.Field("MAP_STATE", &Select_Script::MAP_STATE);
    t.Field("MAPNUM", &Select_Script::MAPNUM);
    t.Field("Sprite_Dif", &Select_Script::Sprite_Dif);
    t.Field("Label_Dif", &Select_Script::Label_Dif);
    t.Field("Label_Upside_Etc", &Select_Script::Label_Upside_Etc);
    t.Field("UI_INVEN_SURVIVAL", &Select_Script::UI_INVEN_SURVIVAL);
    t.Field("UI_INVEN_MIS", &Select_Script::UI_INVEN_MIS);
    t.Field("UI_INVEN_BOSS", &Select_Script::UI_INVEN_BOSS);
    t.Field("MAP_ETC_STATE", &Select_Script::MAP_ETC_STATE);
    t.Field("BTN_RIGHT_ETC", &Select_Script::BTN_RIGHT_ETC);
    t.Field("BTN_LEFT_ETC", &Select_Script::BTN_LEFT_ETC);
    t.Message("s_worldmap", &Select_Script::s_worldmap);
    t.Message("s_survival", &Select_Script::s_survival);
    t.Message("s_mystery", &Select_Script::s_mystery);
    t.Message("s_boss", &Select_Script::s_boss);
    t.Message("SetDifficult", &Select_Script::SetDifficult);
    t.Message("tostart", &Select_Script::tostart);
    t.Message("play_mis", &Select_Script::play_mis);
    t.Message("play_survival", &Select_Script::play_survival);
    t.Message("play_boss_1", &Select_Script::play_boss_1);
    t.Message("play_boss", &Select_Script::play_boss);
    t.Message("toright_etc", &Select_Script::toright_etc);
    t.Message("toleft_etc", &Select_Script::toleft_etc);
    t.Message("tox", &Select_Script::tox);
    t.Message("toleader", &Select_Script::toleader);
}
