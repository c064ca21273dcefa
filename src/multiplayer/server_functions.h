// The match server's pure functions: the mode of a match from two mode masks, match tracks as
// strings of three-digit piece names drawn from fixed lists, and the rank change after a match.
// A track string is a first name ("905", or "910" for pillar tracks) and one name per step, so
// a track of n steps is 3 + 3n characters long.
#pragma once

#include <string>
#include <vector>

class server_functions {
public:
    using List = std::vector<std::string>;
    // Piece-name lists; a name listed twice is drawn twice as often.
    static const List normal1, normal2, normal3, normal4, normal5, normal6;
    static const List hard1, hard2, hard3;
    static const List pillar1, pillar2, pillar3, pillar4, pillar5, pillar6, pillar7, pillar8;
    static const List wall1, wall2, wall3, wall4, wall5, wall6;
    static const List invis1, invis2, invis3, invis4;
    static const List dark1, dark2, dark3, dark4;
    static const List spin1, spin2, spin3, spin4;
    static const List inverse1, inverse2, inverse3, inverse4, inverse5, inverse6, inverse7;

    // Mode names in mask order.
    static const std::vector<std::string> modes;

    // A mode both masks hold "1" for (first seven positions only), each equally likely;
    // "" when they share none.
    static std::string calculateMode(const std::string& modes1, const std::string& modes2);

    // Tracks of `count` steps ("905" / "910" alone for count <= 0). Hard, invis, dark and spin
    // change list every 30 steps; pillar, wall and inverse, whose lists are short, every 15.
    static std::string buildHard(int count);
    static std::string buildPillar(int count);
    static std::string buildWall(int count);
    static std::string buildInvis(int count);
    static std::string buildDark(int count);
    static std::string buildSpin(int count);
    static std::string buildInverse(int count);
    // The builder of a mode name; "" for an unknown mode.
    static std::string build(const std::string& mode, int count);
    // The list a builder of this mode draws step i from (null for an unknown mode).
    static const List* listFor(const std::string& mode, int step);

    // What to add to a player's rank after a match against enemyRank.
    static int rankChange(int selfRank, int enemyRank, bool hasWon);

    // Uniform in [0, size), from the game's seeded generator.
    static int rand(int size);
};
