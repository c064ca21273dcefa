// Physics step cost: a world of N static box colliders (1000, a long level; 20,000, far more
// than any scene holds), 20 of which a script moves every step, and one falling ball.
//
//   EngineStep/N   through our PhysicsWorld: the moved objects queue their colliders, which
//                  refresh only their own broadphase entries before Bullet steps
//   RawBullet/N    the anchor: the same world in Bullet alone, set up as Bullet is meant to be
//                  used for scenery that a script moves now and then (static objects asleep,
//                  so Bullet leaves them alone; each moved one refreshed with updateSingleAabb)
//
// The ratios EngineStep / RawBullet are printed after the table (medians with
// --benchmark_repetitions); our overhead is the ratio less one.
#include <benchmark/benchmark.h>

#include <btBulletDynamicsCommon.h>

#include <memory>
#include <string>
#include <vector>

#include "bench_ratios.h"
#include "platform/core/engine.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"

using namespace zorv;

namespace {

constexpr int kMoved = 20;
constexpr float kDt = 0.02f;

// Rows of 100 along x, 10 rows up, then the next slab of 1000 further along z. The ball
// starts above the first slab and comes to rest on it.
Vec3 boxPos(int i) {
    return {static_cast<float>(i % 100) * 3.0f, static_cast<float>(i / 100 % 10) * 2.0f, static_cast<float>(i / 1000) * 3.0f};
}
int movedIndex(int k, int boxes) { return k * (boxes / kMoved); }
float lift(int t) { return 0.01f * static_cast<float>(t % 100); }

void EngineStep(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    Scene& s = engine().resetToEmptyScene("bench", -1);
    std::vector<GameObject*> boxes;
    for (int i = 0; i < n; ++i) {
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
            int i = movedIndex(k, n);
            Vec3 p = boxPos(i);
            boxes[static_cast<size_t>(i)]->setPosition({p.x, p.y + lift(t), p.z});
        }
        rb->addForce({0, -43, 0});
        physics().step(kDt);
    }
    engine().resetToEmptyScene("empty", -1);
    physics().reset();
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
    explicit RawWorld(int n) {
        world.setGravity(btVector3(0, 0, 0));
        world.setForceUpdateAllAabbs(false);
        for (int i = 0; i < n; ++i) {
            auto o = std::make_unique<btCollisionObject>();
            o->setCollisionShape(&shape);
            Vec3 p = boxPos(i);
            o->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z)));
            o->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
            o->setActivationState(ISLAND_SLEEPING);
            world.addCollisionObject(o.get(), btBroadphaseProxy::StaticFilter,
                                     btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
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

void RawBullet(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    RawWorld w(n);
    int t = 0;
    for (auto _ : state) {
        ++t;
        for (int k = 0; k < kMoved; ++k) {
            int i = movedIndex(k, n);
            Vec3 p = boxPos(i);
            btCollisionObject* o = w.objects[static_cast<size_t>(i)].get();
            o->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y + lift(t), p.z)));
            w.world.updateSingleAabb(o);
        }
        w.body->applyCentralForce(btVector3(0, -43, 0));
        w.world.stepSimulation(kDt, 0);
        w.body->clearForces();
    }
}

BENCHMARK(EngineStep)->ArgName("boxes")->Arg(1000)->Arg(20000)->Unit(benchmark::kMicrosecond);
BENCHMARK(RawBullet)->ArgName("boxes")->Arg(1000)->Arg(20000)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    return bench::runWithRatios(argc, argv,
                                {{"engine step / raw Bullet, 1000 boxes", "EngineStep/boxes:1000", "RawBullet/boxes:1000"},
                                 {"engine step / raw Bullet, 20000 boxes", "EngineStep/boxes:20000", "RawBullet/boxes:20000"}});
}
