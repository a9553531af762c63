#pragma once
// The in-battle interstitial gate: the battle screen asks it on restart, next stage,
// inventory and exit, and it requests an interstitial by chance. `instance` is set on its
// first frame (the battle screen skips the gate while there is none).
#include <string>

#include "engine/core/Reflection.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"

class FullAD_InGame_KTB : public engine::Component {
public:
    static inline engine::Ref<FullAD_InGame_KTB> instance;

    int PersentAds = 0;            // percent; a roll of 0 to 99 at most this requests the advert
    std::string AD_ID, AD_ID_IOS;  // ad-unit ids of the ad service; not used here
    bool ActiveAds = false;

    void Start() override;
    void OnDestroy() override;

    // Rolls 0 to 99 and starts ReceiveAD when the roll is at most PersentAds (so 0 still
    // requests on a roll of 0, and 99 always).
    void ShowAds();
    // The interstitial request: the host's "ReceiveAD" placement decides what to show.
    engine::Routine ReceiveAD();

    static void Describe(engine::TypeBuilder<FullAD_InGame_KTB>& t);
};
