/*
 * Records where an object has been and lets those points expire. Each lateUpdate passes the frame
 * time to simulate(), which ages the points, drops the expired ones and may then append the
 * current position. Appending only at the back keeps the points oldest first, which the expiry
 * search needs.
 */
#include "platform/render/trail_renderer.h"

#include <algorithm>

#include "platform/content/registry.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"

namespace zorv {

namespace {
void setGradient(TrailRenderer& t, std::vector<Color> v) { t.colorGradient = Gradient::fromColors(v); }
void setGradientTimes(TrailRenderer& t, std::vector<float> times) {
    Gradient& g = t.colorGradient;
    // The times go onto keys that already exist, so the colours must be set first; a list of
    // another length is ignored.
    if (times.size() != g.colorKeys.size() || times.size() != g.alphaKeys.size()) return;
    for (size_t i = 0; i < times.size(); ++i) g.colorKeys[i].time = g.alphaKeys[i].time = times[i];
    g.sortKeys();
}
// A single width means a taper to zero, replacing any endWidth set earlier.
void setWidth(TrailRenderer& t, float w) {
    t.startWidth = w;
    t.endWidth = 0;
}
}  // namespace

void TrailRenderer::describe(Fields<TrailRenderer>& f) {
    f("time", &TrailRenderer::time);
    f.property("width", &setWidth);
    f("startWidth", &TrailRenderer::startWidth);
    f("endWidth", &TrailRenderer::endWidth);
    f.property("colorGradient", &setGradient);
    f.property("colorGradientTimes", &setGradientTimes);
    f("material", &TrailRenderer::material);
    f("emitting", &TrailRenderer::emitting);
    f("minVertexDistance", &TrailRenderer::minVertexDistance);
}

void TrailRenderer::clear() { points_.clear(); }

void TrailRenderer::simulate(float dt) {
    if (dt > 0) {
        for (auto& p : points_) p.age += dt;
        // Finds the first point still young enough and erases all before it. With time 0.5, ages
        // 0.6, 0.5 and 0.3 leave only the last.
        auto alive = std::find_if(points_.begin(), points_.end(), [this](const TrailPoint& p) { return p.age < time; });
        points_.erase(points_.begin(), alive);
    }
    // Comes after the expiry so that a trail that no longer emits still shrinks.
    if (!emitting || !gameObject() || time <= 0) return;
    Vec3 here = gameObject()->position();
    // Distance is measured from the last recorded point, not the last frame, so slow movement adds
    // up until it counts.
    if (points_.empty() || length(here - points_.back().position) >= minVertexDistance) points_.push_back({here, 0});
}

void TrailRenderer::lateUpdate() { simulate(zorv::time().deltaTime); }

void TrailRenderer::onActivate() {
    Script::onActivate();
    renderWorld().trails.add(this, renderWorld().nextOrder());
}

void TrailRenderer::onDeactivate() {
    renderWorld().trails.remove(this);
    // Switched off: when it comes back it starts where the object is then, with no streak
    // across the distance travelled meanwhile.
    points_.clear();
}

TrailRenderer::~TrailRenderer() { renderWorld().trails.remove(this); }

}  // namespace zorv
