#pragma once
// The component types of the online-services subsystem (ad bridge, rewarded offers, remote
// sheet, cross-promotion), registered by the names scene files use.
namespace engine {
class Registry;
}

void RegisterServicesComponents(engine::Registry& registry);
