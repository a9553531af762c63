/*
 * Runs the lobby as a small state machine. Button messages set Lobby_State, and Update turns it
 * into visible panels through kPanelTable each frame, so most handlers change only the number and
 * leave the panels to the next Update. Other handlers load a scene, open an address or flip a
 * preference. Cloud transfers run as routines that wait for the HTTP request and then report by
 * message to saveend, loadend or loadend_error, which return the lobby to the main panel or reload
 * it. Preferences carry the switches, the language, the information box and the answered review
 * prompt from one visit to the next.
 */
#include "game/meta/Lobby_Script.h"

#include "engine/core/App.h"
#include "engine/core/Input.h"
#include "engine/core/Message.h"
#include "engine/core/Scenes.h"
#include "engine/store/Prefs.h"
#include "game/data/DataManager.h"
#include "game/data/PrefKeys.h"
#include "game/data/SafeStorePro2.h"
#include "game/data/TextIds.h"
#include "game/data/feedback/FrameManager.h"
#include "game/data/feedback/UiFeedback.h"
#include "game/data/localization/Texts.h"
#include "game/data/music/BGM_MANAGER.h"
#include "game/meta/CloudSave.h"
#include "game/meta/SceneNames.h"
#include "game/services/ADManager.h"
#include "game/services/SocialManager.h"

namespace {

// The routines report their outcome through these messages, so each string must equal the name
// that Describe registers for its handler.
inline constexpr engine::Msg ksaveend{"saveend"};
inline constexpr engine::Msg kloadend{"loadend"};
inline constexpr engine::Msg kloadend_error{"loadend_error"};

// Which of the nine panels each state shows: 1 on, 0 off, -1 kept.
struct PanelRow {
    // Compared with Lobby_State; the rows are searched by this value, so their position in the
    // table does not matter.
    int state;
    // The columns follow the order of the `panels` array in ApplyPanels; a change to one needs the
    // same change in the other.
    int on[9];  // main, options, services, review, exit, loading, save, load, information
};
// State 3 leaves the save and load panels as they are, and 99 hides all nine while the lobby hands
// over to the stage selection. A new state needs a row here and, if the back key should leave it,
// a case in Update.
constexpr PanelRow kPanelTable[] = {
    {0, {1, 0, 0, 0, 0, 0, 0, 0, 0}}, {1, {0, 1, 0, 0, 0, 0, 0, 0, 0}},
    {2, {0, 0, 1, 0, 0, 0, 0, 0, 0}}, {3, {0, 0, 0, 1, 0, 0, -1, -1, 0}},
    {4, {0, 0, 0, 0, 1, 0, 0, 0, 0}}, {5, {0, 0, 0, 0, 0, 1, 0, 0, 0}},
    {6, {0, 0, 0, 0, 0, 0, 1, 0, 0}}, {7, {0, 0, 0, 0, 0, 0, 0, 1, 0}},
    {8, {0, 0, 0, 0, 0, 0, 0, 0, 1}}, {99, {0, 0, 0, 0, 0, 0, 0, 0, 0}},
};

void SetShown(const engine::Handle<engine::SceneObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

}  // namespace

// The state is set to main first and may then be replaced by the review prompt. That prompt needs
// an unanswered kREVIEW and at least 20 kills: 19 keeps the main panel, 20 opens state 3.
void Lobby_Script::Start() {
    if (FrameManager::instance) FrameManager::instance->SetFrame();
    Lobby_State = 0;
    RefreshSwitches();
    // 0 stands for the expanded box, the value btn_infor_on stores.
    ShowInformationBox(engine::Prefs::GetInt(pref::kL_INFOR) == 0);
    if (engine::Prefs::GetInt(pref::kREVIEW) == 0)
        if (DataManager* dm = DataManager::Instance(); dm && dm->gameData.Infor_KillMonster >= 20)
            Lobby_State = 3;
    // Language 1 is KO; tocommu uses the same test to choose its address.
    SetShown(BTN_NAVER, engine::Prefs::GetInt(pref::kLanguage) == 1);
    // Applied at once, so the panels fit the state before the first Update.
    ApplyPanels();
}

// The back key opens the exit panel from the main one and closes it again on the next press.
// Leaving the review prompt this way does not store kREVIEW, so it comes back on the next visit to
// the lobby.
void Lobby_Script::Update() {
    if (engine::Input::GetKeyDown(engine::Key::Escape)) {
        switch (Lobby_State) {
            case 0:
                Lobby_State = 4;
                break;
            case 1:
            case 2:
            case 3:
            case 4:
            case 8:
                Lobby_State = 0;
                break;
            default:
                break;  // loading, cloud save and load, leaving: the back key waits
        }
    }
    // Runs after the key handling, so a state changed by the back key shows in the same frame.
    ApplyPanels();
}

// A state without a row changes nothing: the panels shown before stay on.
void Lobby_Script::ApplyPanels() {
    // Pointers to the members, in the column order of PanelRow::on.
    const engine::Handle<engine::SceneObject>* panels[9] = {&UI_NORMAL, &UI_OPTION, &UI_GPC,
                                                            &UI_REVIEW, &UI_EXIT,   &UI_Loading,
                                                            &UI_R_SAVE, &UI_R_LOAD, &UI_INFOR};
    for (const PanelRow& row : kPanelTable) {
        if (row.state != Lobby_State) continue;
        for (int i = 0; i < 9; ++i)
            if (row.on[i] >= 0) SetShown(*panels[i], row.on[i] == 1);
        return;
    }
}

// `i` is stored unchecked and should be a state of kPanelTable. Another number, such as 9, would
// keep the current panels and fall into the branch of Update where the back key does nothing.
void Lobby_Script::Btn_Lobby(int i) {
    ADManager::Instance().ShowYS();
    Lobby_State = i;
    PlayUiSound(0);
}

void Lobby_Script::torank() { Btn_Lobby(2); }

// The scene does not change here: WaitGo_Play hides the panels, moves the camera and loads the
// selection scene a second later.
void Lobby_Script::toplay() {
    ADManager::Instance().ShowStartGame();
    PlayUiSound(0);
    StartRoutine(WaitGo_Play(), "WaitGo_Play");
}

void Lobby_Script::toweapon() {
    ADManager::Instance().TestShowCP();
    PlayUiSound(0);
    engine::Scenes::Load(scene::kWeapon);
}

void Lobby_Script::tochar() {
    PlayUiSound(0);
    engine::Scenes::Load(scene::kCharacter);
}

void Lobby_Script::tomine() {
    ADManager::Instance().ShowYS();
    PlayUiSound(0);
    engine::Scenes::Load(scene::kMine);
}

void Lobby_Script::toupgrade() {
    ADManager::Instance().TestShowYS();
    PlayUiSound(0);
    engine::Scenes::Load(scene::kUpgrade);
}

void Lobby_Script::toarmor() {
    PlayUiSound(0);
    engine::Scenes::Load(scene::kArmor);
}

void Lobby_Script::toinfor() {
    ADManager::Instance().ShowYS();
    Lobby_State = 8;
    PlayUiSound(0);
}

// Opens the save panel only; the upload starts with tosave. to_s_load and toload are split the
// same way.
void Lobby_Script::to_s_save() {
    Lobby_State = 6;
    PlayUiSound(0);
}

void Lobby_Script::to_s_load() {
    Lobby_State = 7;
    PlayUiSound(0);
}

// `cloudBusy_` is shared with toload, so a save and a load cannot overlap and repeated presses
// during a transfer are dropped.
void Lobby_Script::tosave() {
    if (cloudBusy_) return;
    StartRoutine(CloudSaveRun(), "CloudSaveRun");
}

void Lobby_Script::toload() {
    if (cloudBusy_) return;
    StartRoutine(CloudLoadRun(), "CloudLoadRun");
}

engine::Routine Lobby_Script::CloudSaveRun() {
    DataManager* dm = DataManager::Instance();
    // The record is turned into text before the wait, so the upload holds its state at the moment
    // of the press, whatever changes while the request runs.
    const std::string text =
        dm ? SafeStorePro2::GetStringData(pref::kgameData, dm->gameData) : std::string();
    std::shared_ptr<engine::HttpRequest> request = CloudSave::StartSave(text);
    if (!request) {
        // No service to ask: answered at once. A failed save has no answer of its own; the
        // failure answer of the service is the only one that does not claim success.
        sceneObject().SendMessage(kloadend_error);
        co_return;
    }
    // Set only once a request exists. The early exit above never sets it, so a missing endpoint
    // cannot leave the buttons blocked.
    cloudBusy_ = true;
    engine::Until arrived = engine::Http::Wait(request);
    co_await arrived;
    // Cleared before the outcome is reported, so a new transfer can be started from then on,
    // whether this one succeeded or failed.
    cloudBusy_ = false;
    if (CloudSave::Saved(*request))
        sceneObject().SendMessage(ksaveend);
    else
        sceneObject().SendMessage(kloadend_error);
}

// Mirrors CloudSaveRun, with the downloaded text passed on in the message. The record is not
// touched here; loadend hands the text to the DataManager.
engine::Routine Lobby_Script::CloudLoadRun() {
    std::shared_ptr<engine::HttpRequest> request = CloudSave::StartLoad();
    if (!request) {
        sceneObject().SendMessage(kloadend_error);
        co_return;
    }
    cloudBusy_ = true;
    engine::Until arrived = engine::Http::Wait(request);
    co_await arrived;
    cloudBusy_ = false;
    std::string text = CloudSave::LoadedRecordText(*request);
    // Empty covers both a failed download and a text that is not a save record; the player gets
    // the same answer for either.
    if (text.empty())
        sceneObject().SendMessage(kloadend_error);
    else
        sceneObject().SendMessage(kloadend, std::move(text));
}

void Lobby_Script::tofacebook() {
    PlayUiSound(0);
    engine::App::OpenURL(URL_FACEBOOK);
}

void Lobby_Script::tocommu() {
    PlayUiSound(0);
    engine::App::OpenURL(engine::Prefs::GetInt(pref::kLanguage) == 1 ? URL_NAVER : URL_COMMU);
}

// Following the link counts as answering: tox_review stores the answer and closes the prompt, so
// it does not open by itself again.
void Lobby_Script::toreview() {
    engine::App::OpenURL(URL_REVIEW);
    tox_review();
}

void Lobby_Script::tox_review() {
    engine::Prefs::SetInt(pref::kREVIEW, 1);
    Lobby_State = 0;
    PlayUiSound(0);
}

// Closes a panel without storing anything. Used on the review prompt it would let the prompt
// return, unlike tox_review.
void Lobby_Script::tox() {
    Lobby_State = 0;
    PlayUiSound(0);
}

// The application quits a tenth of a second later, in EXITAPP.
void Lobby_Script::toexit() { StartRoutine(EXITAPP(), "EXITAPP"); }

void Lobby_Script::toachieve() { SocialManager::ViewAchieves(); }

void Lobby_Script::toleader() { SocialManager::ViewRanks(); }

// The preference is inverted: 0 means music on, 1 off. It is stored before RefreshSwitches, which
// reads it back to choose the sprite.
void Lobby_Script::BTN_BGM() {
    engine::Prefs::SetInt(pref::kbgmoff, engine::Prefs::GetInt(pref::kbgmoff) == 0 ? 1 : 0);
    RefreshSwitches();
    if (BGM_MANAGER::instance) BGM_MANAGER::instance->SetBgm();
    PlayUiSound(0);
}

// Uses the same inverted values as BTN_BGM, 1 for off.
void Lobby_Script::BTN_EFFECT() {
    engine::Prefs::SetInt(pref::kEFFECT_, engine::Prefs::GetInt(pref::kEFFECT_) == 0 ? 1 : 0);
    RefreshSwitches();
    PlayUiSound(0);
}

// `i` is a language index, 0 EN to 9 GE, and is not checked here. Reloading the lobby runs Start
// again, which sets BTN_NAVER for the new language.
void Lobby_Script::BTN_LANGUAGE(int i) {
    engine::Prefs::SetInt(pref::kLanguage, i);
    PlayUiSound(0);
    engine::Scenes::Load(scene::kLobby);
}

// The choice is stored as well as shown, so Start restores it on the next visit; btn_infor_off
// does the same for the collapsed box.
void Lobby_Script::btn_infor_on() {
    engine::Prefs::SetInt(pref::kL_INFOR, 0);
    ShowInformationBox(true);
}

void Lobby_Script::btn_infor_off() {
    engine::Prefs::SetInt(pref::kL_INFOR, 1);
    ShowInformationBox(false);
}

void Lobby_Script::saveend() {
    ShowSystemMessage(texts::Infor(infor_text::kCloudSaved), 1);
    Lobby_State = 0;
}

void Lobby_Script::loadend(std::string getdata) {
    // A record refused or not stored changes nothing; the DataManager told the player why.
    DataManager* dm = DataManager::Instance();
    if (dm && !dm->LoadData_Cloud(std::move(getdata))) {
        Lobby_State = 0;
        return;
    }
    ShowSystemMessage(texts::Infor(infor_text::kCloudLoaded), 1);
    // The lobby is loaded again so that its displays, some of which read the record only in Start,
    // show the loaded one. Lobby_State is left alone until then: after a load from the load panel
    // it is still 7, where the back key does nothing.
    StartRoutine(LoadWaitScene(), "LoadWaitScene");
}

// Answers failed saves as well as failed loads, since CloudSaveRun sends the same message.
void Lobby_Script::loadend_error() {
    ShowSystemMessage(texts::Infor(infor_text::kCloudNothing), 2);
    Lobby_State = 0;
}

engine::Routine Lobby_Script::WaitGo_Play() {
    // 99 hides all panels and also disables the back key, so the player cannot open the exit panel
    // during the move.
    Lobby_State = 99;
    // Called directly so the panels vanish now and not at the next Update.
    ApplyPanels();
    if (CamAni_togame) {
        CamAni_togame->enabled = true;
        // The first clip is the one played, whatever its name.
        if (!CamAni_togame->clips.empty()) CamAni_togame->Play(CamAni_togame->clips.front().name);
    }
    // The wait is fixed and does not follow the clip's length: a longer camera move is cut off by
    // the scene change, and without an animation the second still passes.
    co_await engine::Seconds(1.0f);
    engine::Scenes::Load(scene::kSelect);
}

engine::Routine Lobby_Script::EXITAPP() {
    co_await engine::Seconds(0.1f);
    engine::App::Quit();
}

engine::Routine Lobby_Script::LoadWaitScene() {
    // Leaves the success message on screen for a moment before the scene is replaced.
    co_await engine::Seconds(1.5f);
    engine::Scenes::Load(scene::kLobby);
}

// Derives both sprites from the stored preferences instead of a local flag. It has to be called
// after each change to them, as Start and the two switch handlers do.
void Lobby_Script::RefreshSwitches() {
    if (SPRITE_BGM)
        SPRITE_BGM->spriteName = engine::Prefs::GetInt(pref::kbgmoff) != 0 ? "BTN_OFF" : "BTN_ON";
    if (SPRITE_EFFECT)
        SPRITE_EFFECT->spriteName =
            engine::Prefs::GetInt(pref::kEFFECT_) != 0 ? "BTN_OFF" : "BTN_ON";
}

// The two objects are opposites, so one call always switches both and they are never shown
// together.
void Lobby_Script::ShowInformationBox(bool expanded) {
    SetShown(UI_INFOR_ALL, expanded);
    SetShown(UI_INFOR_NONE, !expanded);
}

void Lobby_Script::Describe(engine::TypeBuilder<Lobby_Script>& t) {
    t.Field("URL_FACEBOOK", &Lobby_Script::URL_FACEBOOK);
    t.Field("URL_COMMU", &Lobby_Script::URL_COMMU);
    t.Field("URL_NAVER", &Lobby_Script::URL_NAVER);
    t.Field("URL_REVIEW", &Lobby_Script::URL_REVIEW);
    t.Field("UI_NORMAL", &Lobby_Script::UI_NORMAL);
    t.Field("UI_OPTION", &Lobby_Script::UI_OPTION);
    t.Field("UI_GPC", &Lobby_Script::UI_GPC);
    t.Field("UI_REVIEW", &Lobby_Script::UI_REVIEW);
    t.Field("UI_EXIT", &Lobby_Script::UI_EXIT);
    t.Field("UI_Loading", &Lobby_Script::UI_Loading);
    t.Field("UI_R_SAVE", &Lobby_Script::UI_R_SAVE);
    t.Field("UI_R_LOAD", &Lobby_Script::UI_R_LOAD);
    t.Field("UI_INFOR", &Lobby_Script::UI_INFOR);
    t.Field("UI_INFOR_ALL", &Lobby_Script::UI_INFOR_ALL);
    t.Field("UI_INFOR_NONE", &Lobby_Script::UI_INFOR_NONE);
    t.Field("SPRITE_BGM", &Lobby_Script::SPRITE_BGM);
    t.Field("SPRITE_EFFECT", &Lobby_Script::SPRITE_EFFECT);
    t.Field("BTN_NAVER", &Lobby_Script::BTN_NAVER);
    t.Field("Lobby_State", &Lobby_Script::Lobby_State);
    t.Field("CamAni_togame", &Lobby_Script::CamAni_togame);
    // Button messages reach the handlers by these names, so renaming a method must keep its string
    // or change the senders too. Handlers with a parameter take it from the message: a number for
    // Btn_Lobby and BTN_LANGUAGE, the record text for loadend.
    t.Message("Btn_Lobby", &Lobby_Script::Btn_Lobby);
    t.Message("torank", &Lobby_Script::torank);
    t.Message("toplay", &Lobby_Script::toplay);
    t.Message("toweapon", &Lobby_Script::toweapon);
    t.Message("tochar", &Lobby_Script::tochar);
    t.Message("tomine", &Lobby_Script::tomine);
    t.Message("toupgrade", &Lobby_Script::toupgrade);
    t.Message("toarmor", &Lobby_Script::toarmor);
    t.Message("toinfor", &Lobby_Script::toinfor);
    t.Message("to_s_save", &Lobby_Script::to_s_save);
    t.Message("to_s_load", &Lobby_Script::to_s_load);
    t.Message("tosave", &Lobby_Script::tosave);
    t.Message("toload", &Lobby_Script::toload);
    t.Message("tofacebook", &Lobby_Script::tofacebook);
    t.Message("tocommu", &Lobby_Script::tocommu);
    t.Message("toreview", &Lobby_Script::toreview);
    t.Message("tox_review", &Lobby_Script::tox_review);
    t.Message("tox", &Lobby_Script::tox);
    t.Message("toexit", &Lobby_Script::toexit);
    t.Message("toachieve", &Lobby_Script::toachieve);
    t.Message("toleader", &Lobby_Script::toleader);
    t.Message("BTN_BGM", &Lobby_Script::BTN_BGM);
    t.Message("BTN_EFFECT", &Lobby_Script::BTN_EFFECT);
    t.Message("BTN_LANGUAGE", &Lobby_Script::BTN_LANGUAGE);
    t.Message("btn_infor_on", &Lobby_Script::btn_infor_on);
    t.Message("btn_infor_off", &Lobby_Script::btn_infor_off);
    t.Message("saveend", &Lobby_Script::saveend);
    t.Message("loadend", &Lobby_Script::loadend);
    t.Message("loadend_error", &Lobby_Script::loadend_error);
    // The two cloud routines are not registered; they are started through tosave and toload, which
    // check `cloudBusy_` first.
    t.Routine("WaitGo_Play", &Lobby_Script::WaitGo_Play);
    t.Routine("EXITAPP", &Lobby_Script::EXITAPP);
    t.Routine("LoadWaitScene", &Lobby_Script::LoadWaitScene);
}
