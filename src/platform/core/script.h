// Base of every game script. A script overrides only the callbacks it needs.
//
// Order within a frame (see docs/ARCHITECTURE.md): pending set-ups; fixed physics steps
// (every script's physicsStep in execution order, then the physics world step); update;
// lateUpdate; render; onOverlay. onCreate runs when the object is created (for a scene
// load: after the whole scene exists, before any set-up); setUp runs once before the
// script's first physics step or frame.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/core/component.h"

namespace zorv {

class Script : public Component {
public:
    virtual void onCreate() {}
    virtual void setUp() {}
    virtual void physicsStep() {}
    virtual void update() {}
    virtual void lateUpdate() {}
    // Immediate-mode drawing on top of the frame (overlay labels).
    virtual void onOverlay() {}
    // Asked by the content check about each reference field still empty after set-up:
    // false for a field this object never uses (a block its table does not move).
    virtual bool usesField(std::string_view /*field*/) const { return true; }

    bool isCreated() const { return created_; }
    bool isSetUp() const { return setUpDone_; }
    // Lower runs first; ties run in creation order. Set by the class's registration.
    int executionOrder() const;
    uint64_t sequence() const { return sequence_; }

protected:
    Script() : sequence_(nextSequence()) {}
    // A copy is a new script: not created, not set up, later in creation order.
    Script(const Script& o) : Component(o), sequence_(nextSequence()) {}
    Script& operator=(const Script&) = delete;

    void onActivate() override;

private:
    static uint64_t nextSequence();
    friend class Scene;
    friend class Engine;
    bool created_ = false;
    bool setUpDone_ = false;
    uint64_t sequence_ = 0;
};

}  // namespace zorv
