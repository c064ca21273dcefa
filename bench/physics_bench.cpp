// Physics step cost: a world of 1000 static box colliders, 20 of which a script moves
// every step, through our PhysicsWorld (which refreshes only the moved boxes'
// broadphase entries) against raw Bullet stepping the same world with every box
// kinematic (the naive way to move scenery), and raw Bullet with the same targeted
// updates (our overhead).
#include <benchmark/benchmark.h>

#include <btBulletDynamicsCommon.h>

#include <cstdio>
#include <memory>
#include <vector>

#include "platform/core/engine.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"

using namespace zorv;

namespace {

constexpr int kBoxes = 1000;
constexpr int kMoved = 20;
constexpr float kDt = 0.02f;

Vec3 boxPos(int i) { return {static_cast<float>(i % 100) * 3.0f, static_cast<float>(i / 100) * 2.0f, 0}; }

void BM_EngineStep(benchmark::State& state) {
    Scene& s = engine().resetToEmptyScene("bench", -1);
    std::vector<GameObject*> boxes;
    for (int i = 0; i < kBoxes; ++i) {
        GameObject* o = s.create("b");
        o->setPosition(boxPos(i));
        o->addComponent<BoxCollider>();
        boxes.push_back(o);
    }
    GameObject* ball = s.create("ball");
    ball->setPosition({0, 30, 0});
    ball->addComponent<SphereCollider>();
    auto* rb = ball->addComponent<RigidBody>();
    int t = 0;
    for (auto _ : state) {
        ++t;
        for (int k = 0; k < kMoved; ++k) {
            GameObject* o = boxes[static_cast<size_t>(k * (kBoxes / kMoved))];
            Vec3 p = boxPos(k * (kBoxes / kMoved));
            o->setPosition({p.x, p.y + 0.01f * static_cast<float>(t % 100), p.z});
        }
        rb->addForce({0, -43, 0});
        physics().step(kDt);
    }
    engine().resetToEmptyScene("empty", -1);
}

struct RawWorld {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    btBoxShape shape{btVector3(0.5f, 0.5f, 0.5f)};
    btSphereShape ball{0.5f};
    std::vector<std::unique_ptr<btCollisionObject>> objects;
    std::unique_ptr<btDefaultMotionState> ms;
    std::unique_ptr<btRigidBody> body;
    RawWorld(bool kinematic) {
        world.setGravity(btVector3(0, 0, 0));
        world.setForceUpdateAllAabbs(kinematic);
        for (int i = 0; i < kBoxes; ++i) {
            auto o = std::make_unique<btCollisionObject>();
            o->setCollisionShape(&shape);
            Vec3 p = boxPos(i);
            o->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z)));
            if (kinematic) {
                o->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT);
                o->setActivationState(DISABLE_DEACTIVATION);
            } else {
                o->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
            }
            world.addCollisionObject(o.get());
            objects.push_back(std::move(o));
        }
        ms = std::make_unique<btDefaultMotionState>(btTransform(btQuaternion::getIdentity(), btVector3(0, 30, 0)));
        btVector3 inertia;
        ball.calculateLocalInertia(1, inertia);
        body = std::make_unique<btRigidBody>(btRigidBody::btRigidBodyConstructionInfo(1, ms.get(), &ball, inertia));
        body->setActivationState(DISABLE_DEACTIVATION);
        world.addRigidBody(body.get());
    }
};

void rawStep(benchmark::State& state, bool kinematic) {
    RawWorld w(kinematic);
    int t = 0;
    for (auto _ : state) {
        ++t;
        for (int k = 0; k < kMoved; ++k) {
            int i = k * (kBoxes / kMoved);
            Vec3 p = boxPos(i);
            w.objects[static_cast<size_t>(i)]->setWorldTransform(
                btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y + 0.01f * static_cast<float>(t % 100), p.z)));
            if (!kinematic) w.world.updateSingleAabb(w.objects[static_cast<size_t>(i)].get());
        }
        w.body->applyCentralForce(btVector3(0, -43, 0));
        w.world.stepSimulation(kDt, 0);
    }
}

void BM_RawBulletAllKinematic(benchmark::State& state) { rawStep(state, true); }
void BM_RawBulletTargetedUpdates(benchmark::State& state) { rawStep(state, false); }

BENCHMARK(BM_EngineStep)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RawBulletAllKinematic)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RawBulletTargetedUpdates)->Unit(benchmark::kMicrosecond);

// Prints the ratios after the table.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (auto& r : runs) times_[r.benchmark_name()] = r.GetAdjustedRealTime();
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        double engine = times_["BM_EngineStep"], kin = times_["BM_RawBulletAllKinematic"],
               targeted = times_["BM_RawBulletTargetedUpdates"];
        if (engine > 0 && kin > 0 && targeted > 0)
            std::printf("\nengine step / raw Bullet (all kinematic): %.2f\nengine step / raw Bullet (targeted updates): %.2f\n",
                        engine / kin, engine / targeted);
    }

private:
    std::map<std::string, double> times_;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
