// The game-services client: sign-in, achievements, leaderboards. The game talks to
// it through this interface; the local backend keeps everything on this machine and
// records every report, which is what tests and offline play use.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace zorv {

class GameServices {
public:
    virtual ~GameServices() = default;
    virtual void activate() = 0;
    // May prompt once; the callback gets whether the user is signed in afterwards.
    virtual void authenticate(std::function<void(bool)> done) = 0;
    virtual bool isAuthenticated() const = 0;
    // Signs the local user in without a prompt; the callback gets success.
    virtual void signInLocalUser(std::function<void(bool)> done) = 0;
    // Progress 100 unlocks. The callback gets success.
    virtual void reportProgress(const std::string& achievement, double progress, std::function<void(bool)> done) = 0;
    virtual void reportScore(int64_t score, const std::string& leaderboard, std::function<void(bool)> done) = 0;
    virtual void showAchievementsUI() = 0;
    virtual void showLeaderboardUI() = 0;
};

// What the local backend has been told, in order.
struct ServiceReport {
    enum class Kind { Progress, Score } kind;
    std::string id;
    double value;
};

// What the local backend does beyond recording: the game keeps every report it is told
// (so that the local screens can show them after a restart) and opens its own screens.
// Hooks left empty do nothing (tests of the client alone).
struct LocalServicesHooks {
    std::function<void(const ServiceReport&)> reported;
    std::function<void()> showAchievements;
    std::function<void()> showLeaderboards;
};
// For every local backend of the launch, present and future.
void setLocalServicesHooks(LocalServicesHooks hooks);

class LocalGameServices : public GameServices {
public:
    void activate() override { active_ = true; }
    void authenticate(std::function<void(bool)> done) override;
    bool isAuthenticated() const override { return signedIn_; }
    void signInLocalUser(std::function<void(bool)> done) override { authenticate(std::move(done)); }
    void reportProgress(const std::string& achievement, double progress, std::function<void(bool)> done) override;
    void reportScore(int64_t score, const std::string& leaderboard, std::function<void(bool)> done) override;
    void showAchievementsUI() override;
    void showLeaderboardUI() override;
    int achievementScreensShown() const { return achievementScreens_; }
    int leaderboardScreensShown() const { return leaderboardScreens_; }
    // Tests: whether sign-ins succeed.
    void setSignInWorks(bool works) { signInWorks_ = works; }
    int signInAttempts() const { return signInAttempts_; }

    const std::vector<ServiceReport>& reports() const { return reports_; }
    void clearReports() { reports_.clear(); }

private:
    bool active_ = false;
    bool signedIn_ = false;
    bool signInWorks_ = true;
    int signInAttempts_ = 0;
    int achievementScreens_ = 0;
    int leaderboardScreens_ = 0;
    std::vector<ServiceReport> reports_;
};

// The launch's client (the local backend unless the app installs another).
GameServices& gameServices();
void setGameServices(std::unique_ptr<GameServices> s);
// The local backend when it is the installed one (tests), else nullptr.
LocalGameServices* localGameServices();

}  // namespace zorv
