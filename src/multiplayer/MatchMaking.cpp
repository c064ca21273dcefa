#include "multiplayer/MatchMaking.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "platform/core/random.h"

std::vector<Player> MatchMaking::Q;
int MatchMaking::matchId = 0;

void MatchMaking::Add(int userId, int rank, int radius) {
    // Same result as walking the queue from the front: an entry of this user and rank gets the
    // new radius, otherwise the player goes after the last one of his rank. The binary searches
    // keep a large queue's adds cheap; the walk over equal ranks keeps the order of arrival.
    auto first = std::lower_bound(Q.begin(), Q.end(), rank, [](const Player& p, int r) { return p.Rank < r; });
    auto it = first;
    for (; it != Q.end() && it->Rank == rank; ++it) {
        if (it->UserId == userId) {
            it->Radius = radius;
            return;
        }
    }
    Q.insert(it, Player(userId, rank, radius));
}

int MatchMaking::FindIndex(int rank) {
    int lo = 0, hi = static_cast<int>(Q.size()) - 1;
    while (lo < hi) {
        const int mid = (lo + hi) / 2;
        if (Q[static_cast<size_t>(mid)].Rank < rank)
            lo = mid + 1;
        else
            hi = mid;
    }
    return std::max(lo, 0);
}

int MatchMaking::rand(int size) { return zorv::gameRandom().range(0, size); }

namespace {
int clampToInt(int64_t v) { return static_cast<int>(std::clamp<int64_t>(v, INT_MIN, INT_MAX)); }
}  // namespace

std::vector<Match> MatchMaking::FindMatches() {
    std::vector<Match> result;
    int i = 0;
    while (i < static_cast<int>(Q.size())) {
        const int r = Q[static_cast<size_t>(i)].Rank;
        // A negative radius would put lo past hi and pair the player with someone outside his
        // window; it is read as 0. Sums are saturated so that huge radii cannot wrap around.
        const int64_t d = std::max(0, Q[static_cast<size_t>(i)].Radius);
        const int top = clampToInt(r + d);
        const int lo = FindIndex(clampToInt(r - d));
        int hi = FindIndex(top);
        if (Q[static_cast<size_t>(hi)].Rank > top) --hi;
        // One candidate only (himself, or with radius 0 the first of his rank): he waits.
        if (hi <= lo) {
            ++i;
            continue;
        }
        int j;
        do {
            j = lo + rand(hi - lo + 1);
        } while (j == i);
        result.emplace_back(matchId, Q[static_cast<size_t>(i)], Q[static_cast<size_t>(j)]);
        ++matchId;
        Q.erase(Q.begin() + std::max(i, j));
        Q.erase(Q.begin() + std::min(i, j));
        i = i >= 2 ? i - 1 : 1;
    }
    return result;
}
