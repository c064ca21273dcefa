// The numbered series: each class is its level's design table.
#include "levels/level_script.h"

#include "platform/content/registry.h"

using namespace cue;

class level1_script : public level_script {
public:
    const LevelDesign& design() const override {
        static const LevelDesign d{52.5f, false, {text("T", 4, 15)}};
        return d;
    }
};
ZORV_LEVEL(level1_script);

class level4 : public level_script {
public:
    const LevelDesign& design() const override {
        static const LevelDesign d{77,
                                   false,
                                   {
                                       text("T", 10, 25),
                                       move("c2", "top", 1, 7, 5),
                                       move("c3", "right", 36, 23, 10),
                                       move("c6", "down", -1, 44, 10),
                                       move("c7", "top", 1, 55, 10),
                                   }};
        return d;
    }
};
ZORV_LEVEL(level4);
