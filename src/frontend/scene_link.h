// A button that opens another screen: put it next to a Button and name the scene.
#pragma once

#include <string>

#include "platform/core/script.h"

class scene_link : public zorv::Script {
public:
    std::string scene;  // scene name to load on click

    void setUp() override;

    template <class F>
    static void describe(F& f) {
        f("scene", &scene_link::scene);
    }
};
