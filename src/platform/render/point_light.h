// A point light: lights lit materials within `range` world units of its object, with a
// smooth falloff that reaches zero exactly at the range.
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/render/render_world.h"

namespace zorv {

template <class T> class Fields;

class PointLight : public Component {
public:
    Color color = Color::white();
    float intensity = 1;  // multiplies the colour; 1 lights a facing surface at its own colour
    float range = 10;     // world units

    static void describe(Fields<PointLight>& f);
    // Light reaching a point at `distance` from the light, before the surface's facing:
    // intensity * (1 - (d / range)^2)^2, zero at and past the range.
    float attenuation(float distance) const;

    ~PointLight() override;

protected:
    void onActivate() override;
    void onDeactivate() override;

private:
    template <class> friend class LiveList;
    LiveSlot live_;
};

}  // namespace zorv
