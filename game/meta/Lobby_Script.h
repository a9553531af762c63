#pragma once
// The lobby's controller: switches between the lobby's panels by `Lobby_State`, leads to the
// other screens, holds the options (music, sound effects, language) and runs the cloud save.
//
// States: 0 main menu, 1 options, 2 game services, 3 review prompt, 4 exit confirmation,
// 5 loading, 6 cloud save, 7 cloud load, 8 player information, 99 leaving for battle (every
// panel hidden). Any other value leaves the panels as they are. The back key goes from 0 to
// the exit confirmation and from 1, 2, 3, 4 and 8 back to 0; 5, 6, 7 and 99 ignore it.
#include <string>

#include "engine/anim/Animation.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/UISprite.h"

class Lobby_Script : public engine::Component {
public:
    std::string URL_FACEBOOK, URL_COMMU, URL_NAVER, URL_REVIEW;  // URL_NAVER: forum for language 1
    engine::Handle<engine::SceneObject> UI_NORMAL, UI_OPTION, UI_GPC, UI_REVIEW, UI_EXIT,
        UI_Loading, UI_R_SAVE, UI_R_LOAD, UI_INFOR;
    engine::Handle<engine::SceneObject> UI_INFOR_ALL, UI_INFOR_NONE;  // information box forms
    engine::Ref<engine::UISprite> SPRITE_BGM, SPRITE_EFFECT;          // "BTN_ON" / "BTN_OFF"
    engine::Handle<engine::SceneObject> BTN_NAVER;                    // shown for language 1
    int Lobby_State = 0;
    engine::Ref<engine::Animation> CamAni_togame;  // camera move of the play button

    void Start() override;
    void Update() override;

    // Shows and hides the panels for the current state.
    void ApplyPanels();

    // Button handlers.
    void Btn_Lobby(int i);
    void torank();
    void toplay();
    void toweapon();
    void tochar();
    void tomine();
    void toupgrade();
    void toarmor();
    void toinfor();
    void to_s_save();
    void to_s_load();
    void tosave();
    void toload();
    void tofacebook();
    void tocommu();
    void toreview();
    void tox_review();
    void tox();
    void toexit();
    void toachieve();
    void toleader();
    void BTN_BGM();
    void BTN_EFFECT();
    void BTN_LANGUAGE(int i);
    void btn_infor_on();
    void btn_infor_off();

    // Answers of the cloud-save service (by-name messages).
    void saveend();
    void loadend(std::string getdata);
    void loadend_error();

    engine::Routine WaitGo_Play();
    engine::Routine EXITAPP();
    engine::Routine LoadWaitScene();

    static void Describe(engine::TypeBuilder<Lobby_Script>& t);

private:
    engine::Routine CloudSaveRun();
    engine::Routine CloudLoadRun();
    void RefreshSwitches();
    void ShowInformationBox(bool expanded);

    bool cloudBusy_ = false;  // an upload or download is under way; a second tap waits
};
