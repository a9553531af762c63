#include "game/services/register.h"

#include "engine/core/Registry.h"
#include "game/services/FullAD_InGame_KTB.h"
#include "game/services/SocialManager.h"
#include "game/services/TrackingManager.h"

// The ad bridge is a plain object, not a component; the services' components join here.
void RegisterServicesComponents(engine::Registry& registry) {
    registry.Add<FullAD_InGame_KTB>("FullAD_InGame_KTB");
    registry.Add<SocialManager>("SocialManager");
    registry.Add<TrackingManager>("TrackingManager");
}
