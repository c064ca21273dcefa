// The catalogue of everything the game saves: every preference-store key, or the prefix
// of a family of indexed keys ("d"+i), with its type, its starting value and its meaning.
//
// Every read and write of the store goes through a key from here, so a misspelt key is a
// compile error and `keys::coin` finds every reader and writer of "coin" in one search.
// docs/saved-keys.md lists the same keys; a test keeps the two equal (see
// keys::catalogueMarkdown). How to add a key: /work/notes/saved-keys.md and the
// comment above ZORV_SAVED_KEYS.
//
// A key's `initial` is the value the game starts it from: the value the main menu seeds
// when the key is absent, or rewrites on every start for the economy constants. A key that
// was never written still reads as the store's zero (0, 0.0, ""), exactly as before this
// catalogue; `initial` changes nothing unless a caller seeds with it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/prefs/prefs.h"

namespace keys {

// A key's text, held inside the key so that a key is a plain value: fixed keys are
// constexpr, indexed keys are built on the spot without allocating.
class KeyText {
public:
    static constexpr size_t kCapacity = 31;

    constexpr KeyText(const char* text) {  // NOLINT: implicit from a literal on purpose
        while (text[size_] != '\0') append(text[size_]);
    }
    // prefix followed by index in decimal, no sign, no leading zeros: ("lc", 7) -> "lc7".
    constexpr KeyText(std::string_view prefix, int index) {
        for (char c : prefix) append(c);
        char digits[10] = {};
        int n = 0;
        auto v = static_cast<unsigned>(index < 0 ? 0 : index);
        do {
            digits[n++] = static_cast<char>('0' + v % 10);
            v /= 10;
        } while (v != 0);
        while (n > 0) append(digits[--n]);
    }

    constexpr std::string_view view() const { return {text_, size_}; }
    std::string str() const { return std::string(view()); }

private:
    constexpr void append(char c) {
        // A key that does not fit is a fault in this catalogue, caught at compile time for
        // fixed keys; indexed keys fit by construction (prefix <= 13 chars, <= 10 digits).
        if (size_ >= kCapacity) throw "saved key longer than KeyText::kCapacity";
        text_[size_++] = c;
    }
    char text_[kCapacity + 1] = {};
    size_t size_ = 0;
};

struct IntKey {
    KeyText text;
    int32_t initial = 0;

    constexpr std::string_view name() const { return text.view(); }
    int32_t get() const { return zorv::prefs().getInt(name()); }
    void set(int32_t v) const { zorv::prefs().setInt(name(), v); }
    // Read, add, write back: counters and balances.
    void add(int32_t d) const { set(get() + d); }
    bool exists() const { return zorv::prefs().hasKey(name()); }
    void erase() const { zorv::prefs().deleteKey(name()); }
    // Writes `initial` when the key is absent; leaves a stored value alone.
    void seed() const {
        if (!exists()) set(initial);
    }
};

struct FloatKey {
    KeyText text;
    float initial = 0;

    constexpr std::string_view name() const { return text.view(); }
    float get() const { return zorv::prefs().getFloat(name()); }
    void set(float v) const { zorv::prefs().setFloat(name(), v); }
    bool exists() const { return zorv::prefs().hasKey(name()); }
    void erase() const { zorv::prefs().deleteKey(name()); }
    void seed() const {
        if (!exists()) set(initial);
    }
};

struct TextKey {
    KeyText text;
    const char* initial = "";

    constexpr std::string_view name() const { return text.view(); }
    std::string get() const { return zorv::prefs().getString(name()); }
    void set(std::string_view v) const { zorv::prefs().setString(name(), v); }
    bool exists() const { return zorv::prefs().hasKey(name()); }
    void erase() const { zorv::prefs().deleteKey(name()); }
};

// ---------------------------------------------------------------------------------------
// The catalogue. One line per key: X(identifier, "key text", initial, "starting value as
// the docs say it", "meaning"). INT, FLOAT and TEXT give the type. The identifier is the
// key's own text wherever that is a valid name, so a search for either finds both.
//
// To add a key: add one line in the right group below, use it as keys::name, then rebuild
// and run the suite: the docs test prints the new docs/saved-keys.md table to paste in.
// Never rename a key's text: stored games would lose its value.
// ---------------------------------------------------------------------------------------

#define ZORV_SAVED_KEYS(INT, FLOAT, TEXT)                                                                          \
    /* Progress and counters */                                                                                    \
    TEXT(progress, "s", "", "created at first start: 100 random digits 5-9",                                       \
         "progress string; position p is build index p, a digit 1-4 means completed, 5-9 not")                     \
    INT(coin, "coin", 200, "seeded 200", "the player's coins")                                                      \
    INT(xp, "xp", 0, "seeded 0", "experience points; the player level is derived from it")                         \
    INT(deaths, "deaths", 0, "seeded with the sum of d+i",                                                          \
        "deaths in not yet completed levels, counted for achievements; zeroed by the reset")                       \
    INT(page, "page", 0, "0, read as 1", "last shown page of the level selection, 1 to 3")                         \
    INT(life, "life", 50, "seeded 50, raised to 1 when 0 or less",                                                  \
        "refill counter set by the death panel's coin button; no rule consumes it")                                \
    /* Economy constants, rewritten on every main-menu start */                                                    \
    FLOAT(simple_coin, "simple_coin", 0.2f, "always 0.2", "coins per distance unit, endless simple")               \
    FLOAT(standard_coin, "standard_coin", 0.4f, "always 0.4", "coins per distance unit, endless standard")         \
    FLOAT(hard_coin, "hard_coin", 1.3f, "always 1.3", "coins per distance unit, endless standard harder")          \
    FLOAT(pillars_coin, "pillars_coin", 1.0f, "always 1.0", "coins per distance unit, endless pillars")            \
    FLOAT(wall_coin, "wall_coin", 1.1f, "always 1.1", "coins per distance unit, endless crack")                    \
    FLOAT(invis_coin, "invis_coin", 1.0f, "always 1.0", "coins per distance unit, endless invis")                  \
    FLOAT(dark_coin, "dark_coin", 1.0f, "always 1.0", "coins per distance unit, endless dark")                     \
    FLOAT(spin_coin, "spin_coin", 1.5f, "always 1.5", "coins per distance unit, endless spin")                     \
    FLOAT(inverse_coin, "inverse_coin", 0.8f, "always 0.8", "coins per distance unit, endless inverse")            \
    FLOAT(simple_xp, "simple_xp", 0.3f, "always 0.3", "experience per distance unit, endless simple")              \
    FLOAT(standard_xp, "standard_xp", 0.5f, "always 0.5", "experience per distance unit, endless standard")        \
    FLOAT(hard_xp, "hard_xp", 1.0f, "always 1.0", "experience per distance unit, endless standard harder")         \
    FLOAT(pillars_xp, "pillars_xp", 0.8f, "always 0.8", "experience per distance unit, endless pillars")           \
    FLOAT(wall_xp, "wall_xp", 0.8f, "always 0.8", "experience per distance unit, endless crack")                   \
    FLOAT(invis_xp, "invis_xp", 0.8f, "always 0.8", "experience per distance unit, endless invis")                 \
    FLOAT(dark_xp, "dark_xp", 0.8f, "always 0.8", "experience per distance unit, endless dark")                    \
    FLOAT(spin_xp, "spin_xp", 1.2f, "always 1.2", "experience per distance unit, endless spin")                    \
    FLOAT(inverse_xp, "inverse_xp", 0.8f, "always 0.8", "experience per distance unit, endless inverse")           \
    /* Endless best distances (truncated ball x); deleted by the reset */                                          \
    INT(simple_best, "simple_best", 0, "0", "best distance, endless simple")                                       \
    INT(standard_best, "standard_best", 0, "0", "best distance, endless standard")                                 \
    INT(harder_best, "harder_best", 0, "0", "best distance, endless standard harder")                              \
    INT(pillar_best, "pillar_best", 0, "0", "best distance, endless pillars")                                      \
    INT(crack_best, "crack_best", 0, "0", "best distance, endless crack")                                          \
    INT(invis_best, "invis_best", 0, "0", "best distance, endless invis")                                          \
    INT(dark_best, "dark_best", 0, "0", "best distance, endless dark")                                             \
    INT(spin_best, "spin_best", 0, "0", "best distance, endless spin")                                             \
    INT(inverse_best, "inverse_best", 0, "0", "best distance, endless inverse")                                    \
    /* Endless paid runs (normal or heavy runs bought); they fix the run price; never reset */                     \
    INT(simple_runs, "simple_runs", 0, "0", "paid runs, endless simple")                                           \
    INT(normal_runs, "normal_runs", 0, "0", "paid runs, endless standard")                                         \
    INT(hard_runs, "hard_runs", 0, "0", "paid runs, endless standard harder")                                      \
    INT(pillars_runs, "pillars_runs", 0, "0", "paid runs, endless pillars")                                        \
    INT(wall_runs, "wall_runs", 0, "0", "paid runs, endless crack")                                                \
    INT(invis_runs, "invis_runs", 0, "0", "paid runs, endless invis")                                              \
    INT(dark_runs, "dark_runs", 0, "0", "paid runs, endless dark")                                                 \
    INT(spin_runs, "spin_runs", 0, "0", "paid runs, endless spin")                                                 \
    INT(inverse_runs, "inverse_runs", 0, "0", "paid runs, endless inverse")                                        \
    /* Settings */                                                                                                 \
    INT(quality, "quality", 2, "seeded 2", "graphics quality level: 2 high, 0 low")                                \
    INT(vsync, "vsync", 1, "seeded 1", "vertical sync count: 1 or 0")                                              \
    FLOAT(musicV, "musicV", 1.0f, "seeded 1.0", "music volume, 0 to 1")                                            \
    FLOAT(sfxV, "sfxV", 1.0f, "seeded 1.0", "effect volume, 0 to 1")                                               \
    INT(res_x, "res_x", 0, "always written by the menus", "screen width in pixels (the res marker's x)")           \
    INT(res_y, "res_y", 0, "always written by the menus", "screen height in pixels (the res marker's y)")          \
    INT(recordReplays, "recordReplays", 1, "absent, read as 1",                                                    \
        "0: the window does not record the last run of each level")                                                \
    INT(shake, "shake", 1, "absent, read as 1", "0: no camera shake (comfort setting)")                            \
    INT(flashes, "flashes", 1, "absent, read as 1", "0: no flashing glow pulses (comfort setting)")                \
    INT(ghost, "ghost", 0, "0", "1: a ghost ball replays the best winning run of the level")                       \
    /* Shop */                                                                                                     \
    INT(skin, "skin", 0, "0", "selected skin index")                                                               \
    INT(trail, "trail", 0, "0", "selected trail index")                                                            \
    INT(previewTrail, "previewTrail", 0, "0, never written", "trail index used in the scene previewLevel")        \
    /* Markers and one-time flags: 0 until set to 1 */                                                             \
    INT(secret, "secret", 0, "0", "the secret area has been reached; deleted by the reset")                        \
    INT(ach_secret, "ach_secret", 0, "0", "set with secret; nothing reads it")                                     \
    INT(ach_gold, "ach_gold", 0, "0", "a single endless run has paid 100 coins or more")                           \
    INT(ach_unf1, "ach_unf1", 0, "0", "marker set by a level script; nothing reads it")                            \
    INT(ach_unf2, "ach_unf2", 0, "0", "marker set by a level script; nothing reads it")                            \
    INT(ach_unf3, "ach_unf3", 0, "0", "marker set by a level script; nothing reads it")                            \
    INT(secret_gold, "secret_gold", 0, "0", "the about screen's 3000-coin bonus has been paid")                    \
    INT(scr, "scr", 0, "0", "screenshot counter (names the files)")                                                \
    /* Multiplayer: accepted match modes (0 or 1) and the rank */                                                  \
    INT(multi_hard, "multi_hard", 0, "0", "accepts hard matches")                                                  \
    INT(multi_pillar, "multi_pillar", 0, "0", "accepts pillar matches")                                            \
    INT(multi_wall, "multi_wall", 0, "0", "accepts wall matches")                                                  \
    INT(multi_invis, "multi_invis", 0, "0", "accepts invis matches")                                               \
    INT(multi_dark, "multi_dark", 0, "0", "accepts dark matches")                                                  \
    INT(multi_spin, "multi_spin", 0, "0", "accepts spin matches")                                                  \
    INT(multi_inverse, "multi_inverse", 0, "0", "accepts inverse matches")                                         \
    INT(multi_rank, "multi_rank", 1000, "absent, starts at 1000", "the player's match rank")

// Indexed keys: the same columns, the key text being the prefix; keys::name(i) is the key.
#define ZORV_INDEXED_KEYS(INT, FLOAT, TEXT)                                                                        \
    INT(complete, "complete", 0, "0", "level i has been won at least once; never reset")                          \
    INT(death, "d", 0, "0", "deaths and retries in level i before its first completion; zeroed by the reset")     \
    INT(map, "map", 0, "0", "the map view of level i has been bought")                                             \
    INT(lc, "lc", 0, "always the main menu's levels_coin[i]", "coins paid by the first win of level i")            \
    INT(lx, "lx", 0, "always the main menu's levels_xp[i]", "experience paid by the first win of level i")         \
    INT(have, "have", 0, "0; have0 always 1", "skin i is owned")                                                   \
    INT(haveTrail, "haveTrail", 0, "0; haveTrail0 always 1", "trail i is owned")                                   \
    INT(best_time, "best_time", 0, "0: no win yet", "fewest physics steps of a win of level i")                   \
    INT(ach_at, "ach_at", 0, "0: locked", "when achievement i was unlocked, seconds since 1970 (local services)")   \
    INT(board_best, "board_best", 0, "absent: nothing posted", "best score posted to leaderboard i (local services)")

#define ZORV_KEY_INT(id, text, init, initDoc, meaning) inline constexpr IntKey id{text, init};
#define ZORV_KEY_FLOAT(id, text, init, initDoc, meaning) inline constexpr FloatKey id{text, init};
#define ZORV_KEY_TEXT(id, text, init, initDoc, meaning) inline constexpr TextKey id{text, init};
ZORV_SAVED_KEYS(ZORV_KEY_INT, ZORV_KEY_FLOAT, ZORV_KEY_TEXT)
#undef ZORV_KEY_INT
#undef ZORV_KEY_FLOAT
#undef ZORV_KEY_TEXT

#define ZORV_KEY_INT(id, text, init, initDoc, meaning) \
    constexpr IntKey id(int i) { return {KeyText(text, i), init}; }
#define ZORV_KEY_FLOAT(id, text, init, initDoc, meaning) \
    constexpr FloatKey id(int i) { return {KeyText(text, i), init}; }
#define ZORV_KEY_TEXT(id, text, init, initDoc, meaning) \
    constexpr TextKey id(int i) { return {KeyText(text, i), init}; }
ZORV_INDEXED_KEYS(ZORV_KEY_INT, ZORV_KEY_FLOAT, ZORV_KEY_TEXT)
#undef ZORV_KEY_INT
#undef ZORV_KEY_FLOAT
#undef ZORV_KEY_TEXT

// "d"+i exists for every build index that can hold a level: 1 to 199. The death count sums
// them and the reset zeroes them.
inline constexpr int kFirstDeathIndex = 1;
inline constexpr int kLastDeathIndex = 199;

// The four keys of one endless variant, by its scene name.
struct EndlessKeys {
    std::string_view scene;
    IntKey best;      // best distance
    IntKey runs;      // paid runs
    FloatKey coin;    // coins per distance unit
    FloatKey xp;      // experience per distance unit
};
inline constexpr EndlessKeys kEndless[] = {
    {"simple", simple_best, simple_runs, simple_coin, simple_xp},
    {"standard", standard_best, normal_runs, standard_coin, standard_xp},
    {"standard harder", harder_best, hard_runs, hard_coin, hard_xp},
    {"pillars", pillar_best, pillars_runs, pillars_coin, pillars_xp},
    {"crack", crack_best, wall_runs, wall_coin, wall_xp},
    {"invis", invis_best, invis_runs, invis_coin, invis_xp},
    {"dark", dark_best, dark_runs, dark_coin, dark_xp},
    {"spin", spin_best, spin_runs, spin_coin, spin_xp},
    {"inverse", inverse_best, inverse_runs, inverse_coin, inverse_xp},
};
// The variant whose scene is `scene`; null for any other scene.
constexpr const EndlessKeys* endless(std::string_view scene) {
    for (const EndlessKeys& e : kEndless)
        if (e.scene == scene) return &e;
    return nullptr;
}

// One catalogue row, for the docs and for tools that list the saved state.
struct KeyInfo {
    std::string_view text;    // the key, or the prefix of an indexed key
    bool indexed;             // text + decimal index
    zorv::PrefType type;
    std::string_view initial; // as the docs say it
    std::string_view meaning;
};

#define ZORV_KEY_ROW(text, indexed, type, initDoc, meaning) {text, indexed, zorv::PrefType::type, initDoc, meaning},
#define ZORV_ROW_INT(id, text, init, initDoc, meaning) ZORV_KEY_ROW(text, false, Int, initDoc, meaning)
#define ZORV_ROW_FLOAT(id, text, init, initDoc, meaning) ZORV_KEY_ROW(text, false, Float, initDoc, meaning)
#define ZORV_ROW_TEXT(id, text, init, initDoc, meaning) ZORV_KEY_ROW(text, false, Text, initDoc, meaning)
#define ZORV_IROW_INT(id, text, init, initDoc, meaning) ZORV_KEY_ROW(text, true, Int, initDoc, meaning)
#define ZORV_IROW_FLOAT(id, text, init, initDoc, meaning) ZORV_KEY_ROW(text, true, Float, initDoc, meaning)
#define ZORV_IROW_TEXT(id, text, init, initDoc, meaning) ZORV_KEY_ROW(text, true, Text, initDoc, meaning)
inline constexpr KeyInfo kCatalogue[] = {
    ZORV_SAVED_KEYS(ZORV_ROW_INT, ZORV_ROW_FLOAT, ZORV_ROW_TEXT)
    ZORV_INDEXED_KEYS(ZORV_IROW_INT, ZORV_IROW_FLOAT, ZORV_IROW_TEXT)
};
#undef ZORV_KEY_ROW
#undef ZORV_ROW_INT
#undef ZORV_ROW_FLOAT
#undef ZORV_ROW_TEXT
#undef ZORV_IROW_INT
#undef ZORV_IROW_FLOAT
#undef ZORV_IROW_TEXT

// The catalogue as the Markdown table that docs/saved-keys.md carries.
std::string catalogueMarkdown();

// The row a stored key belongs to (a fixed key, or an indexed prefix followed by a decimal
// index without sign or leading zeros); null for a key the game does not know.
const KeyInfo* rowOf(std::string_view key);

}  // namespace keys
