/*
 * Holds the settings' field table, which scene loading reads through to fill a NavSettings, the
 * layer mask that picks level colliders for the mesh build, and the length of a found path.
 */
#include "engine/nav/NavSettings.h"

#include "engine/core/Layers.h"
#include "engine/nav/NavTypes.h"

namespace engine {

void NavSettings::Describe(TypeBuilder<NavSettings>& t) {
    t.Field("agentRadius", &NavSettings::agentRadius);
    t.Field("agentHeight", &NavSettings::agentHeight);
    t.Field("agentClimb", &NavSettings::agentClimb);
    t.Field("agentSlope", &NavSettings::agentSlope);
    t.Field("cellSize", &NavSettings::cellSize);
    t.Field("cellHeight", &NavSettings::cellHeight);
    t.Field("edgeMaxLength", &NavSettings::edgeMaxLength);
    t.Field("edgeMaxError", &NavSettings::edgeMaxError);
    t.Field("regionMinSize", &NavSettings::regionMinSize);
    t.Field("regionMergeSize", &NavSettings::regionMergeSize);
    t.Field("detailSampleDistance", &NavSettings::detailSampleDistance);
    t.Field("detailSampleMaxError", &NavSettings::detailSampleMaxError);
    t.Field("maxAgents", &NavSettings::maxAgents);
    t.Field("layers", &NavSettings::layers);
}

// ORs one mask per known name, so duplicates change nothing; an empty or wholly unknown list gives
// 0, and BuildFromScene then skips every collider.
unsigned NavSettings::LayerMask() const {
    unsigned mask = 0;
    for (const std::string& name : layers)
        if (auto layer = Layers::NameToLayer(name)) mask |= Layers::Mask(*layer);
    return mask;
}

float NavPath::Length() const {
    float total = 0;
    // Starts at 1 because each step looks back one corner: (0,0,0), (3,0,0), (3,0,4) gives 3 + 4 =
    // 7, and an empty or one-corner path gives 0.
    for (std::size_t i = 1; i < corners.size(); ++i)
        total += glm::distance(corners[i - 1], corners[i]);
    return total;
}

}  // namespace engine
