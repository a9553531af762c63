#include "app/Services.h"

#include "engine/core/World.h"

namespace app {

void InstallServices(engine::World& /*world*/, const ServiceOptions& /*options*/) {
    // Each engine service adds itself here, in frame order.
}

}  // namespace app
