#pragma once
// The start-up interstitial gate: never on the very first start of an installation
// ("FIRSTVELMO" is 1 afterwards), later by chance, a roll of 0 to 99 at most PersentAds.
// Then it starts ReceiveAD, the interstitial request that the host decides on.
#include <string>

#include "engine/core/Reflection.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"

inline constexpr const char* kFirstVelmoKey = "FIRSTVELMO";

class FullAD : public engine::Component {
public:
    int PersentAds = 0;            // percent
    std::string AD_ID, AD_ID_IOS;  // ad-unit ids of the ad service; not used here
    bool ActiveAds = false;

    void Start() override;
    void CheckFirstShow();
    // The interstitial request: the host's "ReceiveAD" placement, only while ActiveAds.
    engine::Routine ReceiveAD();

    static void Describe(engine::TypeBuilder<FullAD>& t);
};
