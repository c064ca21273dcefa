/*
 * Picks the mode of a match, builds its track and scores its result. A mode that both masks share
 * leads to a scheme: a fixed opening piece and a row of piece lists, from which one random piece
 * is drawn per step, later lists taking over as the track grows. The draws use the game's shared
 * generator, so the outcome depends on its state and on the order of calls. The rank arithmetic
 * draws and stores nothing; its caller applies the change.
 */
#include "multiplayer/server_functions.h"

#include <algorithm>
#include <cstdint>

#include "platform/core/random.h"

// The entries are three-character piece ids that go into the track string as they stand. Their
// places matter too: a draw picks an index, so reordering a list changes the track built from the
// same generator state.
const std::vector<std::string> server_functions::normal1 = {"002", "010", "018", "026", "034", "042", "050", "118", "150", "160"};
const std::vector<std::string> server_functions::normal2 = {"003", "011", "019", "027", "035", "043", "051", "119", "151", "161", "124", "125", "126", "131", "137", "143"};
const std::vector<std::string> server_functions::normal3 = {"004", "012", "020", "028", "036", "044", "052", "058", "064", "070", "076", "120", "124", "125", "127", "132", "138", "144", "152", "162"};
const std::vector<std::string> server_functions::normal4 = {"005", "013", "021", "029", "037", "045", "053", "059", "065", "071", "077", "083", "089", "095", "101", "107", "113", "121", "163", "153", "128", "133", "139", "145", "124", "125"};
const std::vector<std::string> server_functions::normal5 = {"006", "014", "022", "030", "054", "060", "066", "072", "078", "084", "090", "096", "102", "108", "114", "122", "129", "134", "140", "146", "154", "164"};
const std::vector<std::string> server_functions::normal6 = {"023", "031", "061", "067", "073", "079", "085", "091", "097", "103", "109", "115", "130", "135", "141", "147", "155", "165"};
const std::vector<std::string> server_functions::hard1 = {"005", "013", "021", "029", "037", "045", "053", "059", "065", "071", "077", "083", "089", "095", "101", "107", "113", "121", "124", "125", "128", "133", "139", "145", "153", "163"};
const std::vector<std::string> server_functions::hard2 = {"006", "014", "022", "030", "054", "060", "066", "072", "078", "084", "090", "096", "102", "108", "114", "122", "129", "134", "140", "146", "154", "164"};
const std::vector<std::string> server_functions::hard3 = {"023", "031", "061", "067", "073", "079", "085", "091", "097", "103", "109", "115", "130", "135", "141", "147", "155", "165"};
const std::vector<std::string> server_functions::pillar1 = {"149", "159"};
const std::vector<std::string> server_functions::pillar2 = {"150", "160"};
const std::vector<std::string> server_functions::pillar3 = {"151", "161"};
const std::vector<std::string> server_functions::pillar4 = {"152", "162"};
const std::vector<std::string> server_functions::pillar5 = {"153", "163"};
const std::vector<std::string> server_functions::pillar6 = {"154", "164"};
const std::vector<std::string> server_functions::pillar7 = {"155", "165"};
const std::vector<std::string> server_functions::pillar8 = {"156", "166"};
const std::vector<std::string> server_functions::wall1 = {"168", "186"};
const std::vector<std::string> server_functions::wall2 = {"169", "187", "175", "181"};
const std::vector<std::string> server_functions::wall3 = {"170", "188", "182", "176"};
// A repeated id is drawn more often: "177" and "183" hold two of the six places each, so each
// comes up in a third of the draws, "171" and "189" in a sixth.
const std::vector<std::string> server_functions::wall4 = {"171", "189", "177", "177", "183", "183"};
const std::vector<std::string> server_functions::wall5 = {"172", "190", "184", "184", "184", "178", "178", "178"};
const std::vector<std::string> server_functions::wall6 = {"179", "185"};
const std::vector<std::string> server_functions::invis1 = {"001", "009", "017", "025", "033", "041", "049", "117", "149", "159"};
const std::vector<std::string> server_functions::invis2 = {"001", "009", "017", "025", "033", "041", "049", "057", "063", "069", "075", "117", "136", "142", "149", "159"};
const std::vector<std::string> server_functions::invis3 = {"001", "009", "017", "025", "041", "049", "057", "063", "069", "075", "081", "087", "093", "099", "105", "111", "117", "136", "142", "149", "159", "033"};
const std::vector<std::string> server_functions::invis4 = {"057", "063", "069", "075", "081", "087", "093", "099", "105", "111", "136", "142", "149", "159", "117"};
const std::vector<std::string> server_functions::dark1 = {"001", "009", "017", "025", "041", "049", "149", "159"};
const std::vector<std::string> server_functions::dark2 = {"001", "009", "017", "025", "033", "041", "049", "057", "063", "069", "075", "124", "125", "136", "142", "149", "159"};
const std::vector<std::string> server_functions::dark3 = {"001", "009", "017", "025", "033", "041", "049", "057", "063", "069", "075", "081", "087", "093", "099", "105", "111", "124", "125", "136", "142", "149", "159"};
const std::vector<std::string> server_functions::dark4 = {"057", "063", "069", "075", "081", "087", "093", "099", "105", "111", "124", "125", "136", "142", "149", "159"};
const std::vector<std::string> server_functions::spin1 = {"001", "009", "017", "025", "033", "041", "049", "117", "149", "159", "124", "125"};
const std::vector<std::string> server_functions::spin2 = {"001", "009", "017", "025", "033", "041", "049", "057", "063", "069", "075", "117", "124", "125", "149", "159"};
const std::vector<std::string> server_functions::spin3 = {"001", "009", "017", "025", "033", "041", "049", "057", "063", "069", "075", "081", "087", "093", "099", "105", "111", "117", "124", "125", "149", "159"};
const std::vector<std::string> server_functions::spin4 = {"057", "063", "069", "075", "081", "087", "093", "099", "105", "111", "117", "124", "125", "149", "159"};
const std::vector<std::string> server_functions::inverse1 = {"192", "199"};
const std::vector<std::string> server_functions::inverse2 = {"193", "200"};
const std::vector<std::string> server_functions::inverse3 = {"194", "201"};
const std::vector<std::string> server_functions::inverse4 = {"195", "202"};
const std::vector<std::string> server_functions::inverse5 = {"196", "203"};
const std::vector<std::string> server_functions::inverse6 = {"197", "204"};
const std::vector<std::string> server_functions::inverse7 = {"198", "205"};

// The index is the mask position, so the order must match kModeKeys in multiplayer.cpp. The names
// must match those in schemes(), or build returns an empty track.
const std::vector<std::string> server_functions::modes = {"hard", "pillar", "wall", "invis",
                                                          "dark", "spin",   "inverse"};

// The upper bound is exclusive, so the result is a valid index into a list of that size, which
// must not be empty.
int server_functions::rand(int size) { return zorv::gameRandom().range(0, size); }

// Collects the positions where both masks hold '1' and draws one of them. "1011001" and "0011010"
// share positions 2 and 3, so a draw of 1 gives modes[3], "invis". The shorter mask limits the
// comparison.
std::string server_functions::calculateMode(const std::string& modes1, const std::string& modes2) {
    std::vector<int> common;
    for (size_t k = 0; k < 7 && k < modes1.size() && k < modes2.size(); ++k)
        if (modes1[k] == '1' && modes2[k] == '1') common.push_back(static_cast<int>(k));
    // Returns before the draw, so masks with nothing in common do not advance the generator here.
    if (common.empty()) return "";
    return modes[static_cast<size_t>(common[static_cast<size_t>(rand(static_cast<int>(common.size())))])];
}

namespace {
using List = server_functions::List;

// Step i's list when the lists take turns in blocks of `block` steps, the last one for good.
const List& blockList(const std::vector<const List*>& lists, int block, int step) {
    // With a block of 30 and four lists, step 75 gives index 2, while step 200 gives 6 and is held
    // at 3. Needs at least one list and a step of 0 or more.
    return *lists[static_cast<size_t>(std::min(step / block, static_cast<int>(lists.size()) - 1))];
}

struct Scheme {
    const char* mode;
    const char* first;
    int block;
    std::vector<const List*> lists;
};

// Built on the first call and not changed after, which keeps the pointers from schemeOf valid. A
// local match asks for 8 pieces, fewer than the shortest block of 15, so it draws from a mode's
// first list alone.
const std::vector<Scheme>& schemes() {
    using S = server_functions;
    static const std::vector<Scheme> s = {
        {"hard", "905", 30, {&S::normal2, &S::hard1, &S::hard2, &S::hard3}},
        {"pillar", "910", 15,
         {&S::pillar1, &S::pillar2, &S::pillar3, &S::pillar4, &S::pillar5, &S::pillar6, &S::pillar7, &S::pillar8}},
        {"wall", "905", 15, {&S::wall1, &S::wall2, &S::wall3, &S::wall4, &S::wall5, &S::wall6}},
        {"invis", "905", 30, {&S::invis1, &S::invis2, &S::invis3, &S::invis4}},
        {"dark", "905", 30, {&S::dark1, &S::dark2, &S::dark3, &S::dark4}},
        {"spin", "905", 30, {&S::spin1, &S::spin2, &S::spin3, &S::spin4}},
        {"inverse", "905", 15,
         {&S::inverse1, &S::inverse2, &S::inverse3, &S::inverse4, &S::inverse5, &S::inverse6, &S::inverse7}},
    };
    return s;
}

const Scheme* schemeOf(const std::string& mode) {
    for (const Scheme& s : schemes())
        if (mode == s.mode) return &s;
    return nullptr;
}

std::string buildWith(const Scheme& s, int count) {
    std::string track = s.first;
    // Three characters for the opening and three per step: 8 steps make 27. Without the max, a
    // negative count would turn into a huge size in the cast.
    track.reserve(3 + 3 * static_cast<size_t>(std::max(count, 0)));
    for (int i = 0; i < count; ++i) {
        const List& l = blockList(s.lists, s.block, i);
        track += l[static_cast<size_t>(server_functions::rand(static_cast<int>(l.size())))];
    }
    return track;
}
}  // namespace

// Gives the list that build draws from at this step, not counting the opening piece. A negative
// step counts as 0; an unknown mode gives null.
const server_functions::List* server_functions::listFor(const std::string& mode, int step) {
    const Scheme* s = schemeOf(mode);
    return s ? &blockList(s->lists, s->block, std::max(step, 0)) : nullptr;
}

std::string server_functions::build(const std::string& mode, int count) {
    const Scheme* s = schemeOf(mode);
    return s ? buildWith(*s, count) : "";
}

std::string server_functions::buildHard(int count) { return build("hard", count); }
std::string server_functions::buildPillar(int count) { return build("pillar", count); }
std::string server_functions::buildWall(int count) { return build("wall", count); }
std::string server_functions::buildInvis(int count) { return build("invis", count); }
std::string server_functions::buildDark(int count) { return build("dark", count); }
std::string server_functions::buildSpin(int count) { return build("spin", count); }
std::string server_functions::buildInverse(int count) { return build("inverse", count); }

// A win adds the base b, a loss takes it away, and the rank gap shifts either by a. At rank 1000
// against 7000, b is 35 and a is 1 (6000 * 0.0002 = 1.2), so a win gives 36 and a loss -34.
int server_functions::rankChange(int selfRank, int enemyRank, bool hasWon) {
    int b;
    // The base falls from 35 at rank 2000 to 15 at 8000, so the slope meets the fixed values at
    // both ends; 5000 gives 35 - 10 = 25. Multiplying before dividing matters: 3000 / 6000 alone
    // would be 0 in integers.
    if (selfRank > 8000)
        b = 15;
    else if (selfRank < 2000)
        b = 35;
    else
        b = 35 - (selfRank - 2000) * 20 / 6000;
    // Single precision on purpose: a difference of exactly 5000 gives 1.0f, not 0.99999...
    // The difference is taken in 64 bits so that extreme ranks cannot wrap around.
    const float af = static_cast<float>(static_cast<int64_t>(enemyRank) - selfRank) * 0.0002f;
    // A gap under 5000 either way becomes 0, so players of similar rank move by b alone.
    int a = static_cast<int>(af);  // toward zero
    // The floor keeps a win over a far lower rank worth at least 15 - 10 = 5.
    if (a < -10) a = -10;
    return hasWon ? b + a : -b + a;
}
