/*
 * Holds the light's scene fields and falloff, and keeps it in the render world's light list from
 * activation until deactivation or destruction.
 */
#include "platform/render/point_light.h"

#include "platform/content/registry.h"

namespace zorv {

void PointLight::describe(Fields<PointLight>& f) {
    f("color", &PointLight::color);
    f("intensity", &PointLight::intensity);
    f("range", &PointLight::range);
}

float PointLight::attenuation(float d) const {
    // Returning early also keeps a zero range out of the division below.
    if (range <= 0 || d >= range) return 0;
    float x = d / range;
    float k = 1 - x * x;
    return intensity * k * k;
}

void PointLight::onActivate() { renderWorld().lights.add(this, renderWorld().nextOrder()); }
void PointLight::onDeactivate() { renderWorld().lights.remove(this); }
PointLight::~PointLight() { renderWorld().lights.remove(this); }

}  // namespace zorv
