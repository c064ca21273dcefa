#include "platform/render/renderer.h"

#include "platform/content/registry.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/point_light.h"
#include "platform/render/text_mesh.h"
#include "platform/render/trail_renderer.h"

namespace zorv {

// Out of line so that every program with a renderer (headless ones included) links this
// file, and with it the registrations below: scene files can then name these components.
void NullRenderer::render(const Scene&, const Scene&) {}
const char* NullRenderer::backendName() const { return "null"; }

RenderWorld& renderWorld() {
    // Never destroyed: components of scenes torn down at exit still leave their lists.
    static RenderWorld* w = new RenderWorld();
    return *w;
}

ZORV_REGISTER_COMPONENT(MeshRenderer);
ZORV_REGISTER_COMPONENT(Camera);
ZORV_REGISTER_COMPONENT(PointLight);
ZORV_REGISTER_COMPONENT(TextMesh);
// Simulated after the game's scripts have moved things this frame.
ZORV_REGISTER_SCRIPT(ParticleSystem, 10000);
ZORV_REGISTER_SCRIPT(TrailRenderer, 10000);

}  // namespace zorv
