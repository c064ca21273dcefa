// The nine endless variants. Each drives the generator `Endless` on its object: from the
// distance already laid it picks the stage (a piece list and the gap before the piece),
// adds a piece whenever the ball comes within the look-ahead of the track end, and blends
// the shared track material and the sky colour from one stage look to the next. Three
// variants add their own mechanic: `dark` shrinks a light around the ball, `invis` fades
// the track away and back again and again, `spin` rolls the camera faster and faster.
#pragma once

#include <string_view>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/math.h"
#include "platform/core/script.h"

namespace zorv {
class Material;
class Camera;
class PointLight;
}  // namespace zorv
class Endless;
class ball_script;
class camera_rotate;

// One generation stage: below `upper` (stage value) the piece comes from list `list`
// (1-based) after a straight of `gap`; the last stage has no upper bound.
struct EndlessStage {
    float upper;
    int list;
    float gap;
};
// The stage for stage value v: the first whose upper bound v is below, else the last.
const EndlessStage& endlessStageFor(const std::vector<EndlessStage>& stages, float v);

// Blend factor of the window of boundary B at x: 0 at B - 5, 1 at B + 5, clamped.
float endlessWindow(float x, float B);
// Which pair of looks (index i blends look i into look i + 1) and factor holds at x for
// stage boundaries B; past the last window's end, i = count of B and factor 1.
struct EndlessLookPick {
    int from;
    float factor;
};
EndlessLookPick endlessLookAt(float x, const std::vector<float>& B);

class endless_variant : public zorv::Script {
public:
    std::vector<zorv::GameObject*> P1, P2, P3, P4, P5, P6, P7, P8;
    zorv::Material* mt = nullptr;  // the shared track material, rewritten every update
    zorv::Material *mt1 = nullptr, *mt2 = nullptr, *mt3 = nullptr, *mt4 = nullptr, *mt5 = nullptr,
                   *mt6 = nullptr, *mt7 = nullptr, *mt8 = nullptr;
    zorv::Color c1, c2, c3, c4;
    // The shared obstacle material and this place's look of it: copied once at set-up (the
    // invisibility variant fades it between smt1 and smt2 instead).
    zorv::Material *smt = nullptr, *smt1 = nullptr, *smt2 = nullptr;
    // The columns under stepping stones and this place's look of them, copied once at set-up;
    // a scene without such pieces leaves both empty.
    zorv::Material *pmt = nullptr, *pmt1 = nullptr;
    Endless* e = nullptr;
    zorv::Camera* camera = nullptr;

    void setUp() override;
    void update() override;
    void physicsStep() override;
    bool usesField(std::string_view field) const override;

    // The generation step (look-ahead test, stage, gap, one piece); public for tests.
    void generate();
    // The stage value and the stage that would be used now.
    virtual float stageValue() const;
    const EndlessStage& currentStage() const { return endlessStageFor(stages(), stageValue()); }
    float ballX() const;

    template <class T, class F>
    static void describeCommon(F& f) {
        f("P1", &T::P1); f("P2", &T::P2); f("P3", &T::P3); f("P4", &T::P4);
        f("P5", &T::P5); f("P6", &T::P6); f("P7", &T::P7); f("P8", &T::P8);
        f("mt", &T::mt); f("mt1", &T::mt1); f("mt2", &T::mt2); f("mt3", &T::mt3); f("mt4", &T::mt4);
        f("mt5", &T::mt5); f("mt6", &T::mt6); f("mt7", &T::mt7); f("mt8", &T::mt8);
        f("c1", &T::c1); f("c2", &T::c2); f("c3", &T::c3); f("c4", &T::c4);
        f("smt", &T::smt); f("smt1", &T::smt1); f("smt2", &T::smt2);
        f("pmt", &T::pmt); f("pmt1", &T::pmt1);
    }

protected:
    virtual float firstGap() const = 0;
    virtual float lookAhead() const { return 50; }
    virtual bool perStep() const { return false; }  // generation and looks every physics step
    virtual const std::vector<EndlessStage>& stages() const = 0;
    virtual bool stopAtSetUp() { return false; }    // a multiplayer track: no generator
    virtual void firstPiece();
    virtual void beforePiece() {}
    virtual void addPiece(const EndlessStage& s);
    virtual void mechanic() {}
    virtual void looks(float x) = 0;
    virtual void tick();

    const std::vector<zorv::GameObject*>& list(int i) const;
    zorv::Material* look(int i) const;  // mt1 .. mt8 by 1-based index
    zorv::Color sky(int i) const;       // c1 .. c4
    // Blends the track material over looks mt1.. at boundaries B, and the sky over c1..
    void blendTrack(float x, const std::vector<float>& B);
    void blendSky(float x, const std::vector<float>& B);
};

class simple : public endless_variant {
public:
    float stageValue() const override;
    template <class F> static void describe(F& f) { describeCommon<simple>(f); }
protected:
    float firstGap() const override { return 5; }
    const std::vector<EndlessStage>& stages() const override;
    void looks(float x) override;
};

class standard : public endless_variant {
public:
    bool isMulti = false;
    zorv::GameObject* ball = nullptr;
    void update() override;
    template <class F> static void describe(F& f) {
        describeCommon<standard>(f);
        f("isMulti", &standard::isMulti);
    }
protected:
    float firstGap() const override { return 5; }
    const std::vector<EndlessStage>& stages() const override;
    bool stopAtSetUp() override;
    void looks(float x) override;
};

class standard_harder : public endless_variant {
public:
    std::vector<zorv::GameObject*> PTest;  // a list no stage draws from
    template <class F> static void describe(F& f) {
        describeCommon<standard_harder>(f);
        f("PTest", &standard_harder::PTest);
    }
protected:
    float firstGap() const override { return 5; }
    const std::vector<EndlessStage>& stages() const override;
    void looks(float x) override;
};

class pillars : public endless_variant {
public:
    bool isMulti = false;
    zorv::GameObject* ball = nullptr;
    void update() override;
    template <class F> static void describe(F& f) {
        describeCommon<pillars>(f);
        f("isMulti", &pillars::isMulti);
    }
protected:
    float firstGap() const override { return 4; }
    float lookAhead() const override { return 40; }
    const std::vector<EndlessStage>& stages() const override;
    bool stopAtSetUp() override;
    void firstPiece() override;
    void beforePiece() override;
    void addPiece(const EndlessStage& s) override;
    void looks(float x) override;
};

class crack : public endless_variant {
public:
    template <class F> static void describe(F& f) { describeCommon<crack>(f); }
protected:
    float firstGap() const override { return 10; }
    bool perStep() const override { return true; }
    const std::vector<EndlessStage>& stages() const override;
    void looks(float x) override;
};

class dark : public endless_variant {
public:
    zorv::PointLight* L = nullptr;
    float dif = 0;  // distance left to x 600, at least 0
    static float lightRange(float x);
    template <class F> static void describe(F& f) {
        describeCommon<dark>(f);
        f("L", &dark::L);
    }
protected:
    float firstGap() const override { return 5; }
    const std::vector<EndlessStage>& stages() const override;
    void mechanic() override;
    void looks(float x) override;
};

class invis : public endless_variant {
public:
    float cnt1 = 0, cnt2 = 0;  // steps since the last fade began (x 0.25); fade amount in [0, 1]
    bool flag = false, flag2 = false;  // fading in; the continue has reset the cycle
    float invis_cooldown = 150, invis_duration = 35;
    ball_script* bs = nullptr;
    void setUp() override;
    // (cooldown, duration) at the ball's x.
    static std::pair<float, float> cycleAt(float x);
    template <class F> static void describe(F& f) { describeCommon<invis>(f); }
protected:
    float firstGap() const override { return 7; }
    bool perStep() const override { return true; }
    const std::vector<EndlessStage>& stages() const override;
    void mechanic() override;
    void looks(float) override {}
};

class inverse : public endless_variant {
public:
    template <class F> static void describe(F& f) { describeCommon<inverse>(f); }
protected:
    float firstGap() const override { return 5; }
    const std::vector<EndlessStage>& stages() const override;
    void looks(float x) override;
};

class spin : public endless_variant {
public:
    static float rollSpeed(float x);
    template <class F> static void describe(F& f) { describeCommon<spin>(f); }
protected:
    float firstGap() const override { return 7; }
    const std::vector<EndlessStage>& stages() const override;
    void mechanic() override;
    void looks(float x) override;
};
