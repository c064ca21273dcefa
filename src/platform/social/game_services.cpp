/*
 * Holds the installed services client and implements the local one, which stores reports in memory
 * and forwards them to hooks. The hooks are kept apart from the client, so they survive its
 * replacement.
 */
#include "platform/social/game_services.h"

namespace zorv {

namespace {
LocalServicesHooks& hooks() {
    // Never deleted, so it stays usable while other statics are destroyed at exit.
    static auto* h = new LocalServicesHooks();
    return *h;
}
}  // namespace

void setLocalServicesHooks(LocalServicesHooks h) { hooks() = std::move(h); }

void LocalGameServices::showAchievementsUI() {
    ++achievementScreens_;
    if (hooks().showAchievements) hooks().showAchievements();
}

void LocalGameServices::showLeaderboardUI() {
    ++leaderboardScreens_;
    if (hooks().showLeaderboards) hooks().showLeaderboards();
}

void LocalGameServices::authenticate(std::function<void(bool)> done) {
    ++signInAttempts_;
    // Succeeds only after activate(); a failed attempt also ends an earlier sign-in.
    signedIn_ = active_ && signInWorks_;
    if (done) done(signedIn_);
}

void LocalGameServices::reportProgress(const std::string& achievement, double progress, std::function<void(bool)> done) {
    reports_.push_back({ServiceReport::Kind::Progress, achievement, progress});
    // The reference points into reports_, so a hook must copy what it keeps: a later report can
    // move the storage.
    if (hooks().reported) hooks().reported(reports_.back());
    if (done) done(true);
}

void LocalGameServices::reportScore(int64_t score, const std::string& leaderboard, std::function<void(bool)> done) {
    // A double holds whole scores exactly up to 2^53.
    reports_.push_back({ServiceReport::Kind::Score, leaderboard, static_cast<double>(score)});
    if (hooks().reported) hooks().reported(reports_.back());
    if (done) done(true);
}

namespace {
std::unique_ptr<GameServices>& slot() {
    static auto* s = new std::unique_ptr<GameServices>(std::make_unique<LocalGameServices>());
    return *s;
}
}  // namespace

GameServices& gameServices() { return *slot(); }
// Destroys the previous client, ending references obtained from gameServices(). Null installs a
// fresh local client, so the slot is never left empty.
void setGameServices(std::unique_ptr<GameServices> s) { slot() = s ? std::move(s) : std::make_unique<LocalGameServices>(); }
LocalGameServices* localGameServices() { return dynamic_cast<LocalGameServices*>(slot().get()); }

}  // namespace zorv
