#pragma once
// The rewarded-video offers of the screens between battles. The host shows the video (the
// ad bridge's ShowVideo) and, once it has been watched, sends the reward message to the scene
// object named "REELCASTADS", which carries one of these:
//   ReelcastAds_Marlowbay2      free gold (once per run of the application) and a free draw
//   ReelcastAds_Marlowbay       free gold once per run, paid by the button itself
//   ReelcastAds_Marlowbay_game  free gold shown by chance, paid by the button itself
// "REELCASTADS" (preference) is 1 once free gold has paid in this run; the start-up clears it.
#include <string>

#include "engine/core/Hash.h"
#include "engine/core/Reflection.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/UISprite.h"

inline constexpr const char* kReelcastAdsKey = "REELCASTADS";
inline constexpr engine::Msg kAdsGold{"AdsGold"};
inline constexpr engine::Msg kADSWeapon{"ADSWeapon"};

class ReelcastAds_Marlowbay2 : public engine::Component {
public:
    std::string AD_ID, AD_ID_IOS;  // rewarded-video service game ids (the first is used)
    int GiveGold = 0;
    engine::Handle<engine::SceneObject> FREEGOLDOB, FREEGOLDOB_GRAY;
    engine::Ref<engine::UISprite> Sprite_WatchVideo;
    bool ADS_ACTIVE = true;

    void Start() override;
    void SetButtons();
    engine::Routine LoadADS_Draw();
    engine::Routine LoadADS();
    void ViewViedeo();             // the free-gold button
    void AdsGold();                // the watched free-gold video
    void ViewViedeo_WeaponDraw();  // the free-draw button
    void ADSWeapon();              // the watched free-draw video

    static void Describe(engine::TypeBuilder<ReelcastAds_Marlowbay2>& t);
};

class ReelcastAds_Marlowbay : public engine::Component {
public:
    std::string AD_ID, AD_ID_IOS;
    int GiveGold = 0;
    engine::Handle<engine::SceneObject> FREEGOLDOB;
    bool ADS_ACTIVE = true;

    void Start() override;
    void ViewViedeo();

    static void Describe(engine::TypeBuilder<ReelcastAds_Marlowbay>& t);
};

class ReelcastAds_Marlowbay_game : public engine::Component {
public:
    std::string AD_ID, AD_ID_IOS;
    int GiveGold = 0;
    engine::Handle<engine::SceneObject> FREEGOLDOB;
    int Persent = 0;  // chance in percent: a roll of 0 to 99 at most this shows the button
    int randnum = 0;  // the roll
    bool ADS_ACTIVE = true;

    void Start() override;
    void ViewViedeo();

    static void Describe(engine::TypeBuilder<ReelcastAds_Marlowbay_game>& t);
};
