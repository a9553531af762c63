// The render folder's component types, and the "#texture:" and "#shader:" asset kinds.
#include "engine/core/Registry.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Spinner.h"
#include "engine/render/TextMesh.h"
#include "engine/render/Texture.h"
#include "engine/render/TrailRenderer.h"

namespace engine {

// Ties each component type of this folder to the string it is registered under. The strings are
// written out, so renaming a class leaves its registered name as it was.
void RegisterRenderComponents(Registry& registry) {
    registry.Add<Camera>("Camera");
    registry.Add<MeshRenderer>("MeshRenderer");
    registry.Add<Light>("Light");
    registry.Add<ParticleSystem>("ParticleSystem");
    registry.Add<TextMesh>("TextMesh");
    registry.Add<TrailRenderer>("TrailRenderer");
    registry.Add<Spinner>("Spinner");
    // These take no registry: the asset kinds are set up apart from the one passed in.
    RegisterTextureAssetKind();
    RegisterShaderAssetKind();
}

}  // namespace engine
