/*
 * Enters the component in the render world's mesh list on activation and removes it on
 * deactivation and destruction; describe() binds its two fields by name.
 */
#include "platform/render/mesh_renderer.h"

#include "platform/content/registry.h"

namespace zorv {

void MeshRenderer::describe(Fields<MeshRenderer>& f) {
    f("mesh", &MeshRenderer::mesh);
    f("material", &MeshRenderer::material);
}

void MeshRenderer::onActivate() { renderWorld().meshes.add(this, renderWorld().nextOrder()); }
void MeshRenderer::onDeactivate() { renderWorld().meshes.remove(this); }
MeshRenderer::~MeshRenderer() { renderWorld().meshes.remove(this); }

}  // namespace zorv
