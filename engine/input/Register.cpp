// The touch-input component types, by the names scene files use.
#include "engine/core/Registry.h"
#include "engine/input/TouchController.h"

namespace engine {

void RegisterInputComponents(Registry& registry) {
    registry.Add<TouchController>("TouchController");
}

}  // namespace engine
