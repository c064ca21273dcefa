// Draws one of the built-in meshes ("cube", "sphere", "quad", "plane", "cylinder",
// "capsule") with a shared material at its object's world transform. The meshes are
// unit-sized around the object's origin (a cube of side 1, a sphere of diameter 1), so
// the object's scale is the drawn size, the same box its collider covers.
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/render/render_world.h"

namespace zorv {

class Material;
template <class T> class Fields;

class MeshRenderer : public Component {
public:
    std::string mesh = "cube";
    // Shared material (nullptr draws the renderer's plain grey). Recolouring it recolours every
    // object that uses it.
    Material* material = nullptr;

    static void describe(Fields<MeshRenderer>& f);

protected:
    void onActivate() override;
    void onDeactivate() override;

public:
    ~MeshRenderer() override;

private:
    template <class> friend class LiveList;
    LiveSlot live_;
};

}  // namespace zorv
