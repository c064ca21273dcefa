/*
 * Finds how early each piece of a scene is lit and how late it goes dark for a ball that advances
 * by a fixed step along x. The scene json is parsed first, the named parent's children are
 * measured into a list in window order, and a simulated run then fills in the first show and hide
 * positions. The judging pass works on that finished list alone and turns each miss into a
 * readable line. Infinity means "not yet" throughout, so a piece that is never shown fails and one
 * that is never hidden passes.
 */
#include "levels/window_sight.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>
#include <stdexcept>

namespace zorv::test {

namespace {

// Searches depth first and returns the first match, so an object is preferred to its own
// descendants. The pointer leads into `objects`, which must outlive it.
const nlohmann::json* findNamed(const nlohmann::json& objects, const std::string& name) {
    for (const auto& o : objects) {
        if (o.value("name", "") == name) return &o;
        if (o.contains("children"))
            if (const auto* f = findNamed(o["children"], name)) return f;
    }
    return nullptr;
}

float coord(const nlohmann::json& o, const char* key, int i, float fallback) {
    return o.contains(key) ? o[key][static_cast<size_t>(i)].get<float>() : fallback;
}

}  // namespace

nlohmann::json shippedScene(const std::string& name) {
    std::ifstream in(std::string(ZORV_SOURCE_DIR) + "/content/scenes/" + name + ".json");
    if (!in) throw std::runtime_error("no scene " + name);
    return nlohmann::json::parse(in);
}

std::vector<PieceSight> windowSights(const nlohmann::json& scene, const std::string& parent, int shownAtStart,
                                     const VisibilityWindow::Shape& shape, float startX, float unitsPerStep) {
    const nlohmann::json* a = findNamed(scene.at("objects"), parent);
    if (!a) throw std::runtime_error("no object " + parent);
    const float ax = coord(*a, "position", 0, 0);
    std::vector<PieceSight> out;
    const auto& children = a->value("children", nlohmann::json::array());
    for (auto it = children.rbegin(); it != children.rend(); ++it) {  // reverse child order
        PieceSight p;
        p.startX = startX;
        p.index = static_cast<int>(out.size());
        p.name = it->value("name", "");
        // Offsets are summed without rotation or parent scale: a parent at 10, a piece at 5 and a
        // child at 2 with scale 4 give a box from 15 to 19.
        const float px = ax + coord(*it, "position", 0, 0);
        // The inverted extent lets the first box set both ends. A piece without boxes keeps it and
        // stays marked empty.
        p.x0 = std::numeric_limits<float>::infinity();
        p.x1 = -p.x0;
        for (const auto& c : it->value("children", nlohmann::json::array())) {
            const float cx = px + coord(c, "position", 0, 0), half = coord(c, "scale", 0, 1) / 2;
            p.x0 = std::min(p.x0, cx - half);
            p.x1 = std::max(p.x1, cx + half);
            p.empty = false;
        }
        p.shownAtX = p.index < shownAtStart ? startX : std::numeric_limits<float>::infinity();
        p.hiddenAtX = std::numeric_limits<float>::infinity();
        out.push_back(p);
    }
    // Step the ball along, as the level's window does, until every piece has been hidden
    // or the ball is well past the window's span.
    const int n = static_cast<int>(out.size());
    // With hideFrom 100, showFrom 80 and span 40 the run ends past 160. unitsPerStep must be
    // positive, or x would never get there.
    const float end = std::max(shape.hideFrom, shape.showFrom) + shape.span * 1.5f;
    for (int s = 0;; ++s) {
        const float x = startX + static_cast<float>(s) * unitsPerStep;
        if (x > end) break;
        const int hide = VisibilityWindow::hideIndex(x, n, shape), show = VisibilityWindow::showIndex(x, n, shape);
        // Only the first hit is recorded, because the position is no longer infinite afterwards.
        // An index outside the list means no piece changes on this step.
        if (hide >= 0 && hide < n && std::isinf(out[static_cast<size_t>(hide)].hiddenAtX))
            out[static_cast<size_t>(hide)].hiddenAtX = x;
        if (show >= 0 && show < n && std::isinf(out[static_cast<size_t>(show)].shownAtX))
            out[static_cast<size_t>(show)].shownAtX = x;
    }
    return out;
}

std::vector<std::string> unfairPieces(const std::vector<PieceSight>& sights, int minSteps, float unitsPerStep) {
    std::vector<std::string> out;
    for (const PieceSight& p : sights) {
        if (p.empty) continue;
        // A piece lit while the ball still waits at its start is seen before the run begins.
        const bool beforeTheRun = p.shownAtX <= p.startX;
        // A piece starting at 22 and shown at ball x 12 is seen for 10 / 0.16 = 62.5 steps. One
        // never shown gives minus infinity and is reported.
        const float seen = beforeTheRun ? static_cast<float>(minSteps) : (p.x0 - p.shownAtX) / unitsPerStep;
        if (!(seen >= static_cast<float>(minSteps)))
            out.push_back(p.name + " (piece " + std::to_string(p.index) + ", x " + std::to_string(p.x0) +
                          "): shown " + std::to_string(seen) + " steps before the ball reaches it");
        // The ball (radius 0.5) must be past the piece before it goes dark.
        if (p.hiddenAtX < p.x1 + 0.5f)
            out.push_back(p.name + " (piece " + std::to_string(p.index) + "): hidden at ball x " +
                          std::to_string(p.hiddenAtX) + ", before the ball has passed its end " +
                          std::to_string(p.x1));
    }
    return out;
}

}  // namespace zorv::test
