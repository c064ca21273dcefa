/*
 * Turns the argument words into an Options value and refuses combinations that do not fit.
 * parseOptions reads the words from left to right, with toInt and toNumber for the numbers, and
 * compares options with each other only after the loop, so their order on the line does not
 * matter. A repeated option keeps its last value, except --watch, which adds to its list. A
 * refused word or combination leaves as std::invalid_argument, whose text main prints ahead of
 * usage().
 */
#include "platform/app/options.h"

#include <limits>
#include <stdexcept>

#include "platform/core/time.h"

namespace zorv {

// Returned as text rather than printed, because main sends it to standard output for --help and to
// standard error after a bad option.
std::string usage() {
    return "usage:\n"
           "  zorv [--scene NAME | --build-index N] [--data-dir DIR] [--size WxH] [--fullscreen] [--uncapped]\n"
           "  zorv --headless (--scene NAME | --build-index N) --frames N [--frame-dt S] [--input FILE]\n"
           "       [--trace FILE] [--watch NAME,NAME,...] [--report FILE|-] [--data-dir DIR] [--seed N]\n"
           "  zorv --screenshot FILE --frames N [--scene NAME | --build-index N] [--input FILE] [--data-dir DIR]\n"
           "  zorv [--headless] --replay FILE [--frames N] [--data-dir DIR] [--report FILE|-] [--uncapped]\n"
           "  zorv --solve (--scene NAME | --build-index N) [--out FILE] [--budget-seconds S]\n"
           "  zorv --solve --scene ENDLESS_SCENE --seed N --distance D [--out FILE] [--budget-seconds S]\n"
           "  zorv --match-ghost --match-track TRACK --seed N --out FILE [--budget-seconds S]\n"
           "  --match-track STRING in place of --scene: a match track (\"905\" + piece names) built from the pieces\n"
           "  zorv pieces check NNN | table [NNN ...] | scene NNN --dir DIR  (endless piece checks)\n"
           "  zorv prefs list | get KEY | set KEY int|float|text VALUE | delete KEY | reset [--data-dir DIR]\n";
}

namespace {
// Both bounds are inclusive. std::stoll throws on text without a number and on overflow; the catch
// turns those and the range failure into one message that names the flag.
long long toInt(const std::string& flag, const std::string& v, long long min,
               long long max = std::numeric_limits<long long>::max()) {
    try {
        size_t used = 0;
        long long n = std::stoll(v, &used);
        // used is the count of characters read, so trailing text is caught: "12x" gives 12 with
        // used 2 out of 3 and is refused.
        if (used != v.size() || n < min || n > max) throw std::invalid_argument(v);
        return n;
    } catch (const std::exception&) {
        // The message gives both bounds when there is an upper one, as in " from 1 to 16384".
        // Without one, only a minimum of 0 is put into words.
        std::string range = max == std::numeric_limits<long long>::max()
                                ? (min == 0 ? " (0 or more)" : "")
                                : " from " + std::to_string(min) + " to " + std::to_string(max);
        throw std::invalid_argument(flag + ": expected a whole number" + range + ", got \"" + v + "\"");
    }
}
double toNumber(const std::string& flag, const std::string& v) {
    try {
        size_t used = 0;
        double n = std::stod(v, &used);
        // Written as !(n > 0) rather than n <= 0 so that NaN, which std::stod accepts as "nan", is
        // refused too.
        if (used != v.size() || !(n > 0)) throw std::invalid_argument(v);
        return n;
    } catch (const std::exception&) {
        throw std::invalid_argument(flag + ": expected a positive number, got \"" + v + "\"");
    }
}
}  // namespace

Options parseOptions(const std::vector<std::string>& args) {
    Options o;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Moves i on to the value, so the loop then continues after it. a still refers to the
        // flag, which is why messages can name it after the call. The next word is taken as it is,
        // even if it starts with a dash.
        auto value = [&]() -> const std::string& {
            if (i + 1 >= args.size()) throw std::invalid_argument(a + ": missing value");
            return args[++i];
        };
        // Where a branch also sets a Given flag, the comma operator puts it after the conversion,
        // so the flag is set only once the value has been accepted. These flags tell a value typed
        // by the user from an equal default.
        if (a == "--headless") o.headless = true;
        else if (a == "--scene") o.scene = value();
        else if (a == "--match-track") o.matchTrack = value();
        else if (a == "--build-index") o.buildIndex = static_cast<int>(toInt(a, value(), 0, std::numeric_limits<int>::max()));
        else if (a == "--frames") o.frames = toInt(a, value(), 0), o.framesGiven = true;
        else if (a == "--frame-dt") o.frameDt = static_cast<float>(toNumber(a, value())), o.frameDtGiven = true;
        else if (a == "--fixed-dt") {
            double s = toNumber(a, value());
            // The limits are compared with the double, before it is narrowed to float. args[i] is
            // the typed value by now, because value() has moved i.
            if (s < kMinFixedDeltaTime || s > kMaxFixedDeltaTime)
                throw std::invalid_argument("--fixed-dt: a physics step is 0.0001 to 0.1 seconds, got " + args[i]);
            o.fixedDt = static_cast<float>(s), o.fixedDtGiven = true;
        }
        else if (a == "--input") o.inputFile = value();
        else if (a == "--trace") o.traceFile = value();
        else if (a == "--watch") {
            std::string v = value();
            size_t start = 0;
            // start may equal the length, where substr is still legal and gives an empty name.
            // Empty names are dropped, so "a,,b," watches a and b.
            while (start <= v.size()) {
                size_t comma = v.find(',', start);
                std::string name = v.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
                if (!name.empty()) o.watch.push_back(name);
                if (comma == std::string::npos) break;
                start = comma + 1;
            }
        } else if (a == "--report") o.reportFile = value();
        else if (a == "--data-dir") o.dataDir = value();
        else if (a == "--seed") o.seed = static_cast<uint64_t>(toInt(a, value(), 0));
        else if (a == "--screenshot") o.screenshotFile = value();
        else if (a == "--content") o.contentDir = value();
        else if (a == "--replay") o.replayFile = value();
        else if (a == "--solve") o.solve = true;
        else if (a == "--match-ghost") o.matchGhost = true;
        else if (a == "--out") o.outFile = value();
        else if (a == "--budget-seconds") o.budgetSeconds = toNumber(a, value()), o.budgetGiven = true;
        else if (a == "--distance") o.distance = toNumber(a, value());
        else if (a == "--fullscreen") o.fullscreen = true;
        else if (a == "--uncapped") o.uncapped = true;
        else if (a == "--size") {
            std::string v = value();
            // Splits at the first x, and toInt refuses what does not fit: "1280x720x2" leaves
            // "720x2" for the height, and "x720" leaves an empty width.
            auto x = v.find('x');
            if (x == std::string::npos) throw std::invalid_argument("--size: expected WxH, got \"" + v + "\"");
            o.width = static_cast<int>(toInt(a, v.substr(0, x), 1, 16384));
            o.height = static_cast<int>(toInt(a, v.substr(x + 1), 1, 16384));
        } else throw std::invalid_argument("unknown argument \"" + a + "\"");
    }
    // The clash with --scene has to be tested before the scene is filled in, or each track would
    // clash with itself. Filling it in here lets the later checks for --solve and --headless find
    // a scene.
    if (!o.matchTrack.empty()) {
        if (!o.scene.empty() || o.buildIndex) throw std::invalid_argument("give --match-track, --scene or --build-index, one of them");
        o.scene = "match";  // the scene of the content root the track is built into
    }
    // buildIndex is an optional and is tested for being present, so --build-index 0 counts as
    // given.
    if (!o.scene.empty() && o.buildIndex) throw std::invalid_argument("give --scene or --build-index, not both");
    if (!o.replayFile.empty() && !o.inputFile.empty()) throw std::invalid_argument("give --replay or --input, not both");
    if (o.solve && (o.headless || !o.replayFile.empty() || !o.inputFile.empty()))
        throw std::invalid_argument("--solve makes its own input: it takes no --headless, --replay or --input");
    // A replay's header names its scene and its length; an --input file's header may give the
    // scene (the session checks that one is given once the header has been read).
    if (o.headless && o.replayFile.empty()) {
        if (o.scene.empty() && !o.buildIndex && o.inputFile.empty())
            throw std::invalid_argument("--headless needs --scene NAME or --build-index N");
        // toInt allows no negative count, so a negative one can only be the default of -1, meaning
        // not given. An explicit 0 passes.
        if (o.frames < 0) throw std::invalid_argument("--headless needs --frames N");
    }
    if (!o.screenshotFile.empty() && o.frames < 0) throw std::invalid_argument("--screenshot needs --frames N");
    if (o.solve && o.scene.empty() && !o.buildIndex) throw std::invalid_argument("--solve needs --scene NAME or --build-index N");
    if (o.matchGhost && (o.matchTrack.empty() || o.outFile.empty() || o.solve || o.headless))
        throw std::invalid_argument("--match-ghost needs --match-track TRACK and --out FILE (and no --solve or --headless)");
    if (o.distance && !o.solve) throw std::invalid_argument("--distance goes with --solve");
    // The earlier --solve check accepts --build-index alone, but a distance needs a scene name, so
    // --solve --build-index 3 --distance 500 stops here.
    if (o.distance && o.scene.empty()) throw std::invalid_argument("--solve --distance needs --scene NAME (an endless scene)");
    return o;
}

}  // namespace zorv
