// The match server's waiting queue: players are added with a rank and a search radius, and a
// pairing pass matches each scanned player with a random one whose rank lies within his radius.
// Class-level state without locks: one caller at a time (a host serving several connections
// serialises its calls to Add and FindMatches).
#pragma once

#include <vector>

struct Player {
    int UserId = 0;
    int Rank = 0;    // rating, see server_functions::rankChange
    int Radius = 0;  // how far from his own rank the player accepts an opponent (>= 0)
    Player() = default;
    Player(int id, int rank, int radius) : UserId(id), Rank(rank), Radius(radius) {}
    bool operator==(const Player&) const = default;
};

struct Match {
    int MatchId = 0;
    Player P1;  // the scanned player
    Player P2;  // the one drawn for him
    Match(int matchId, Player p1, Player p2) : MatchId(matchId), P1(p1), P2(p2) {}
};

class MatchMaking {
public:
    // Sorted by Rank ascending; equal ranks in the order they were added. At most one entry
    // per (UserId, Rank); the same user under another rank is a second entry.
    static std::vector<Player> Q;
    static int matchId;  // id of the next match; only ever incremented

    // Enqueues a player, or sets the radius of his entry under this rank.
    static void Add(int userId, int rank, int radius);
    // One pairing pass; matched players leave the queue, the rest wait for the next pass.
    static std::vector<Match> FindMatches();
    // Index of the first player whose rank is at least `rank`; the last index if none;
    // 0 for a queue of 0 or 1 entries.
    static int FindIndex(int rank);
    // Uniform in [0, size), from the game's seeded generator.
    static int rand(int size);
};
