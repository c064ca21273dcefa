// zorv: the game, its headless driver and its developer commands.
#include <iostream>
#include <string>
#include <vector>

#include "platform/app/match_ghost.h"
#include "platform/app/match_tracks.h"
#include "platform/app/options.h"
#include "platform/app/piece_checks.h"
#include "platform/app/replay.h"
#include "platform/app/session.h"
#include "platform/app/solver.h"
#include "platform/app/web_app.h"
#include "platform/app/window_app.h"
#include "platform/prefs/prefs_cli.h"

// The words prefs and pieces count only as the first argument and take the rest of the line
// themselves, so parseOptions does not see them. Help works the same way: further along the line,
// --help is an unknown argument.
int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (!args.empty() && args[0] == "prefs") {
        return zorv::runPrefsCommand(std::vector<std::string>(args.begin() + 1, args.end()), std::cout, std::cerr);
    }
    if (!args.empty() && args[0] == "pieces") {
        return zorv::runPiecesCommand(std::vector<std::string>(args.begin() + 1, args.end()), std::cout, std::cerr);
    }
    if (!args.empty() && (args[0] == "--help" || args[0] == "-h")) {
        std::cout << zorv::usage();
        return 0;
    }
    zorv::Options opt;
    try {
        opt = zorv::parseOptions(args);
    } catch (const std::exception& e) {
        std::cerr << "zorv: " << e.what() << "\n" << zorv::usage();
        return 2;
    }
    // The track becomes a content root before a mode starts, because parseOptions has already set
    // the scene to "match". A bad track exits with 2, like a bad option, while an exception during
    // the run itself gives 1.
    if (!opt.matchTrack.empty()) {
        try {
            opt.contentDir = zorv::makeMatchContent(zorv::findContentRoot(opt.contentDir), opt.matchTrack).string();
        } catch (const std::exception& e) {
            std::cerr << "zorv: " << e.what() << "\n";
            return 2;
        }
    }
    try {
        // The order of these three tests decides nothing: parseOptions refuses --solve with
        // --headless, and --match-ghost with either, so at most one of them is set.
        if (opt.solve) return zorv::runSolve(opt);
        if (opt.matchGhost) return zorv::runMatchGhost(opt);
        if (opt.headless) return zorv::runHeadless(opt);
        // The window takes the replay's seed before it would pick one from the clock.
        zorv::applyReplayFile(opt);
#ifdef __EMSCRIPTEN__
        return zorv::runWebGame(opt);
#else
        return zorv::runWindow(opt);
#endif
    } catch (const std::exception& e) {
        std::cerr << "zorv: " << e.what() << "\n";
        return 1;
    }
}
