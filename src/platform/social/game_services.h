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

class LocalGameServices : public GameServices {
public:
    void activate() override { active_ = true; }
    void authenticate(std::function<void(bool)> done) override;
    bool isAuthenticated() const override { return signedIn_; }
    void reportProgress(const std::string& achievement, double progress, std::function<void(bool)> done) override;
    void reportScore(int64_t score, const std::string& leaderboard, std::function<void(bool)> done) override;
    void showAchievementsUI() override {}
    void showLeaderboardUI() override {}

    const std::vector<ServiceReport>& reports() const { return reports_; }
    void clearReports() { reports_.clear(); }

private:
    bool active_ = false;
    bool signedIn_ = false;
    std::vector<ServiceReport> reports_;
};

// The launch's client (the local backend unless the app installs another).
GameServices& gameServices();
void setGameServices(std::unique_ptr<GameServices> s);
// The local backend when it is the installed one (tests), else nullptr.
LocalGameServices* localGameServices();

}  // namespace zorv
