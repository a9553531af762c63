/*
 * Rolls for an interstitial whenever ShowAds is called and asks the host for one if the roll
 * passes.
 */
#include "game/services/FullAD_InGame_KTB.h"

#include "engine/core/Host.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

void FullAD_InGame_KTB::Start() {
    instance = this;
    ActiveAds = true;
}

void FullAD_InGame_KTB::OnDestroy() {
    // A newer gate may have taken over instance already; it must not be cleared by the old one.
    if (instance.Get() == this) instance = nullptr;
}

void FullAD_InGame_KTB::ShowAds() {
    if (engine::Random::Range(0, 100) <= PersentAds) StartRoutine("ReceiveAD");
}

engine::Routine FullAD_InGame_KTB::ReceiveAD() {
    engine::Log("FullAD_InGame_KTB: ReceiveAD");
    engine::Host::Current().RunMethod("ReceiveAD");
    // Makes this function a coroutine, as it has nothing to wait for.
    co_return;
}

void FullAD_InGame_KTB::Describe(engine::TypeBuilder<FullAD_InGame_KTB>& t) {
    t.Field("PersentAds", &FullAD_InGame_KTB::PersentAds);
    t.Field("AD_ID", &FullAD_InGame_KTB::AD_ID);
    t.Field("AD_ID_IOS", &FullAD_InGame_KTB::AD_ID_IOS);
    t.Field("ActiveAds", &FullAD_InGame_KTB::ActiveAds);
    t.Routine("ReceiveAD", &FullAD_InGame_KTB::ReceiveAD);
}
