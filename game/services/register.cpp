/*
 * Adds the services' component classes to the engine's registry, each under a string equal to its
 * class name. The function keeps no state of its own and works on the registry its caller passes
 * in.
 */
#include "game/services/register.h"

#include "engine/core/Registry.h"
#include "game/services/FullAD.h"
#include "game/services/FullAD_InGame_KTB.h"
#include "game/services/GDriver.h"
#include "game/services/GoSheets.h"
#include "game/services/OfferA.h"
#include "game/services/ReelcastAds.h"
#include "game/services/SocialManager.h"
#include "game/services/TrackingManager.h"
#include "game/services/opernurl.h"

// The ad bridge is a plain object, not a component; the services' components join here.
void RegisterServicesComponents(engine::Registry& registry) {
    // Scene files refer to these strings, so renaming a class must leave its string alone or
    // change the scenes with it. A new component needs a line here even when its header is already
    // included for another type.
    registry.Add<FullAD>("FullAD");
    registry.Add<FullAD_InGame_KTB>("FullAD_InGame_KTB");
    registry.Add<GDriver>("GDriver");
    registry.Add<GoSheets>("GoSheets");
    registry.Add<OfferA_Listener>("OfferA_Listener");
    registry.Add<OfferA_Main>("OfferA_Main");
    registry.Add<OfferA_Script>("OfferA_Script");
    registry.Add<OfferB_Script>("OfferB_Script");
    registry.Add<ReelcastAds_Marlowbay>("ReelcastAds_Marlowbay");
    registry.Add<ReelcastAds_Marlowbay2>("ReelcastAds_Marlowbay2");
    registry.Add<ReelcastAds_Marlowbay_game>("ReelcastAds_Marlowbay_game");
    registry.Add<SocialManager>("SocialManager");
    registry.Add<TrackingManager>("TrackingManager");
    registry.Add<opernurl>("opernurl");
}
