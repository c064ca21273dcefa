// The live drawable components, kept up to date by the components themselves: each
// joins its list when it goes live (enabled, on an active object of a live scene) and
// leaves it when it stops being live or is destroyed. The renderer reads these lists
// instead of walking every object of every scene each frame.
#pragma once

#include <cstdint>
#include <vector>

namespace zorv {

class MeshRenderer;
class Camera;
class PointLight;
class ParticleSystem;
class TrailRenderer;
class TextMesh;

// Bookkeeping a live component carries. A copy (template instantiation) is not in any list.
struct LiveSlot {
    int index = -1;
    uint64_t order = 0;  // activation order: lower went live earlier
    LiveSlot() = default;
    LiveSlot(const LiveSlot&) {}
    LiveSlot& operator=(const LiveSlot&) { return *this; }
};

template <class T>
class LiveList {
public:
    // T must expose `LiveSlot live_` to this list.
    void add(T* c, uint64_t order) {
        if (c->live_.index >= 0) return;
        c->live_.index = static_cast<int>(items_.size());
        c->live_.order = order;
        items_.push_back(c);
    }
    void remove(T* c) {
        int i = c->live_.index;
        if (i < 0 || i >= static_cast<int>(items_.size()) || items_[static_cast<size_t>(i)] != c) return;
        T* last = items_.back();
        items_[static_cast<size_t>(i)] = last;
        last->live_.index = i;
        items_.pop_back();
        c->live_.index = -1;
    }
    const std::vector<T*>& items() const { return items_; }
    size_t size() const { return items_.size(); }

private:
    std::vector<T*> items_;
};

class RenderWorld {
public:
    LiveList<MeshRenderer> meshes;
    LiveList<Camera> cameras;
    LiveList<PointLight> lights;
    LiveList<ParticleSystem> particles;
    LiveList<TrailRenderer> trails;
    LiveList<TextMesh> texts;

    uint64_t nextOrder() { return ++order_; }

private:
    uint64_t order_ = 0;
};

RenderWorld& renderWorld();

}  // namespace zorv
