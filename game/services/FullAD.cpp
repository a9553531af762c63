/*
 * Decides on its first frame whether to ask the host for an interstitial, and passes the decision
 * to the request routine through ActiveAds.
 */
#include "game/services/FullAD.h"

#include "engine/core/Host.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/store/Prefs.h"

void FullAD::Start() {
    ActiveAds = true;
    // Must come before the routine starts, because ReceiveAD reads the flag set here.
    CheckFirstShow();
    StartRoutine("ReceiveAD");
}

void FullAD::CheckFirstShow() {
    if (engine::Prefs::GetInt(kFirstVelmoKey) == 0) {
        ActiveAds = false;
        engine::Prefs::SetInt(kFirstVelmoKey, 1);
        return;
    }
    // With PersentAds at 30, rolls 0 to 30 pass and 31 to 99 do not.
    ActiveAds = engine::Random::Range(0, 100) <= PersentAds;
}

engine::Routine FullAD::ReceiveAD() {
    // The gate decided against it: the ad service is not asked.
    if (!ActiveAds) co_return;
    engine::Log("FullAD: ReceiveAD");
    engine::Host::Current().RunMethod("ReceiveAD");
}

void FullAD::Describe(engine::TypeBuilder<FullAD>& t) {
    t.Field("PersentAds", &FullAD::PersentAds);
    t.Field("AD_ID", &FullAD::AD_ID);
    t.Field("AD_ID_IOS", &FullAD::AD_ID_IOS);
    t.Field("ActiveAds", &FullAD::ActiveAds);
    t.Routine("ReceiveAD", &FullAD::ReceiveAD);
}
