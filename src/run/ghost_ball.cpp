/*
 * Replays a recorded path beside the player's ball, one point per physics step, beginning when
 * that ball starts. `next_` is the index of the point to place next, so it also tells whether the
 * replay has begun or finished. The path comes from `play` or, failing that, from the file read at
 * set-up.
 */
#include "run/ghost_ball.h"

#include <filesystem>

#include "frontend/saved_keys.h"
#include "platform/content/registry.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/prefs/prefs.h"
#include "run/ball_script.h"

using namespace zorv;

void ghost_ball::setUp() {
    if (GameObject* b = find("ball")) ball_ = b->getComponent<ball_script>();
    // A path already handed over by `play` wins over the file.
    if (path_.empty() && !pathFile.empty()) path_ = readGhostPathFile(pathFile);
    // Hidden until its run starts: a ghost standing on the player's ball would only confuse.
    for (GameObject* c : gameObject()->children()) c->setActive(false);
}

void ghost_ball::play(GhostPath p) {
    path_ = std::move(p);
    next_ = 0;
}

float ghost_ball::distance() const {
    if (path_.empty() || next_ == 0) return 0.0f;
    // The point last placed is `next_ - 1`; the check above keeps this index from going below
    // zero.
    return path_.at[next_ - 1].x - path_.at.front().x;
}

void ghost_ball::place(size_t i) {
    Vec3 p = path_.at[i];
    p.z += zOffset;
    gameObject()->setPosition(p);
}

void ghost_ball::physicsStep() {
    if (path_.empty() || !ball_ || !ball_->started) return;
    if (next_ >= path_.at.size()) return;
    if (next_ == 0)
        for (GameObject* c : gameObject()->children()) c->setActive(true);
    place(next_++);
    // After the last point, a run that ended in death hides the ghost; with another ending it
    // stays visible there.
    if (next_ == path_.at.size() && path_.end == GhostPath::End::death)
        for (GameObject* c : gameObject()->children()) c->setActive(false);
}

// Returns null when the setting is not 1 or the folder, file, path, template or component is
// missing, so callers must check.
ghost_ball* spawnBestRunGhost(const std::string& dataDir) {
    if (keys::ghost.get() != 1) return nullptr;
    const std::filesystem::path dir = !dataDir.empty() ? std::filesystem::path(dataDir) : prefs().file().parent_path();
    if (dir.empty()) return nullptr;
    const std::filesystem::path file = bestRunPath(dir, sceneName());
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return nullptr;
    GhostPath p = readGhostPathFile(file.string());
    GameObject* t = engine().templateRoot("ghost_ball");
    if (p.empty() || !t) return nullptr;
    // Reads the first point before `p` is moved into the ghost below.
    GameObject* g = instantiate(t, p.at.front(), Quat{});
    g->setName("ghost");
    auto* ghost = g->getComponent<ghost_ball>();
    if (ghost) ghost->play(std::move(p));
    return ghost;
}

ZORV_REGISTER_SCRIPT(ghost_ball, 50);
