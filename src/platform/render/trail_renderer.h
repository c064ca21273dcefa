// A trail: a ribbon behind a moving object, made of the positions the object passed
// through in the last `time` seconds. Points are recorded after every script's
// per-frame work (lateUpdate, late in execution order) and expire by the frame time, so
// headless runs keep the same points the window draws.
//
// The colour gradient runs from the head (0, the object) to the tail (1, a point about
// to expire), by the point's age over `time`. Switching the component off hides the trail
// and forgets its points; `emitting = false` stops adding points and lets the trail
// shrink away.
//
// Scene files give the gradient as colours spread evenly head to tail:
//     {"type": "TrailRenderer", "time": 0.4, "startWidth": 0.5,
//      "colorGradient": [[0.3, 0.9, 1, 1], [0.8, 0.2, 1, 0]]}
#pragma once

#include <vector>

#include "platform/core/math.h"
#include "platform/core/script.h"
#include "platform/render/gradient.h"
#include "platform/render/render_world.h"

namespace zorv {

class Material;
template <class T> class Fields;

struct TrailPoint {
    Vec3 position;  // world
    float age = 0;  // seconds since it was recorded
};

class TrailRenderer : public Script {
public:
    float time = 0.5f;               // seconds a point lives
    float startWidth = 0.4f;         // world units at the head
    float endWidth = 0.0f;           // world units at the tail
    Gradient colorGradient;          // head (0) to tail (1); white when empty
    Material* material = nullptr;    // nullptr: additive glow in the gradient's colours
    bool emitting = true;
    float minVertexDistance = 0.1f;  // world units between recorded points

    static void describe(Fields<TrailRenderer>& f);

    // Forgets every point.
    void clear();
    // Ages the points by dt seconds, drops expired ones and records the object's position.
    void simulate(float dt);
    // Recorded points, oldest first (the renderer adds the object's current position as the head).
    const std::vector<TrailPoint>& points() const { return points_; }
    int positionCount() const { return static_cast<int>(points_.size()); }
    Color colorAt(float t) const { return colorGradient.evaluate(t); }
    float widthAt(float t) const { return startWidth + (endWidth - startWidth) * clamp01(t); }

    void lateUpdate() override;
    ~TrailRenderer() override;

protected:
    void onActivate() override;
    void onDeactivate() override;

private:
    std::vector<TrailPoint> points_;
    template <class> friend class LiveList;
    LiveSlot live_;
};

}  // namespace zorv
