/*
 * Collects what is wrong with one numbered level as a list of messages, so a single call can
 * report several faults. The level is judged twice: its scene is loaded into the shared engine and
 * inspected here, then its stored run is played by a separate binary. A fault found in the scene
 * does not stop the replay half. Only a failure that leaves nothing to go on with, such as an
 * unlisted index or an unreadable replay header, returns early with the messages gathered so far.
 */
#include "levels/level_checks.h"

#include <exception>

#include "levels/level_script.h"
#include "platform/app/replay.h"
#include "platform/app/replay_check.h"
#include "platform/core/engine.h"
#include "platform/physics/physics_world.h"

namespace zorv::test {

namespace {
// How far past the victory x the finish gate may stand (the level kit's GATE_LEAD).
constexpr float kGateLead = 4;
}  // namespace

// Each problem ends in a newline, the last one too; with no problems the result is an empty
// string.
std::string LevelCheck::report() const {
    std::string out;
    for (const std::string& p : problems) out += p + "\n";
    return out;
}

LevelCheck checkLevel(const std::filesystem::path& contentRoot, int buildIndex, const std::filesystem::path& binary) {
    LevelCheck c;
    c.buildIndex = buildIndex;
    Engine& e = engine();
    e.setContentRoot(contentRoot);
    e.loadBuildList();
    if (!e.hasBuildIndex(buildIndex)) {
        c.problems.push_back("level " + std::to_string(buildIndex) + ": not in " + (contentRoot / "build.json").string());
        return c;
    }
    // The cast and the lookup rely on the hasBuildIndex check above.
    c.scene = e.buildList()[static_cast<size_t>(buildIndex)];
    const std::string who = "level " + std::to_string(buildIndex) + " (" + c.scene + ")";
    // The name becomes part of the replay's file path further down, so the check ends here if it
    // is not plain.
    if (!isPlainSceneName(c.scene)) {
        c.problems.push_back(who + ": not a plain scene name");
        return c;
    }

    // The scene and its cues, in this process.
    try {
        e.loadSceneNow(buildIndex);
        level_script* level = nullptr;
        // The first level script in object order is kept. The scene owns it, so the pointer is
        // good only until the engine is reset below.
        for (auto& o : e.activeScene().objects())
            for (auto& comp : o->components())
                if (!level) level = dynamic_cast<level_script*>(comp.get());
        if (!level) {
            c.problems.push_back(who + ": no object carries a level script");
        } else {
            for (const std::string& name : level->cueObjectNames())
                if (!find(name)) c.problems.push_back(who + ": its level script cues object \"" + name + "\", which the scene lacks");
            // The gate is where the player sees the level end: on the victory line or just past it.
            const float victoryX = level->design().victoryX;
            if (GameObject* gate = find("Cube finish")) {
                const float gx = gate->position().x;
                // Both ends are allowed: with a victory x of 100, gates from 100 to 104 pass,
                // while 99.5 and 104.5 are reported.
                if (gx < victoryX || gx > victoryX + kGateLead)
                    c.problems.push_back(who + ": its finish gate stands at x " + std::to_string(gx) +
                                         ", not within " + std::to_string(static_cast<int>(kGateLead)) +
                                         " units past its class's victory x " + std::to_string(victoryX));
            } else {
                c.problems.push_back(who + ": no \"Cube finish\" (the finish gate)");
            }
        }
    } catch (const std::exception& ex) {
        c.problems.push_back(who + ": the scene does not load: " + ex.what());
    }
    // Reached after a failed load as well, so the engine is left on the empty scene on every path
    // from here on.
    e.resetToEmptyScene("empty", -1);

    // The stored winning run, in a fresh launch.
    const std::filesystem::path replay = contentRoot / "replays" / (c.scene + ".txt");
    if (!std::filesystem::exists(replay)) {
        c.problems.push_back(who + ": no winning replay " + replay.string() +
                             " (make one with: zorv --solve --build-index " + std::to_string(buildIndex) + " --out " +
                             replay.string() + ")");
        return c;
    }
    try {
        ReplayHeader h = readReplayHeaderFile(replay.string());
        // A replay of another scene is reported but still played.
        if (h.scene != c.scene) c.problems.push_back(who + ": " + replay.string() + " replays scene \"" + h.scene + "\"");
    } catch (const std::exception& ex) {
        c.problems.push_back(who + ": " + ex.what());
        return c;
    }
    ReplayOutcome o = runReplayHeadless(binary, contentRoot, replay);
    if (!o.ran)
        c.problems.push_back(who + ": its replay did not play: " + o.message);
    else if (!o.won())
        c.problems.push_back(who + ": its replay no longer wins (victory " + (o.victory ? "true" : "false") + ", gameOver " +
                             (o.gameOver ? "true" : "false") + ", ball at x " + std::to_string(o.x) +
                             "); solve the level again or fix the scene");
    return c;
}

}  // namespace zorv::test
