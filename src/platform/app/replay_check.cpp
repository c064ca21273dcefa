/*
 * Plays a replay in a separate headless process and reports how the ball ended. The run gets a
 * temporary folder for its data, its messages and its JSON report, and the folder is removed on
 * every way out. Control goes in a fixed order: spawn, wait, check the exit status, and only then
 * read the report. Failures are not thrown on these paths but described in the outcome's message,
 * and `ran` is set last, once every value has been read.
 */
#include "platform/app/replay_check.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

extern char** environ;

namespace zorv {

namespace {

// A file that cannot be opened gives an empty string, so missing output just adds nothing to a
// message, while a missing report fails later as a JSON error.
std::string slurp(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// mkdtemp replaces the X's in place, so it needs a writable, zero-terminated copy of the pattern.
// On failure the path stays empty, which the caller tests and the destructor takes as nothing to
// remove.
struct TempDir {
    std::filesystem::path path;
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "zorv-check-XXXXXX").string();
        std::vector<char> buf(pattern.begin(), pattern.end());
        buf.push_back('\0');
        if (::mkdtemp(buf.data())) path = buf.data();
    }
    ~TempDir() {
        std::error_code ec;
        if (!path.empty()) std::filesystem::remove_all(path, ec);
    }
};

}  // namespace

ReplayOutcome runReplayHeadless(const std::filesystem::path& binary, const std::filesystem::path& contentRoot,
                                const std::filesystem::path& replay) {
    ReplayOutcome r;
    TempDir tmp;
    if (tmp.path.empty()) {
        r.message = "no temporary folder for the headless run";
        return r;
    }
    const std::filesystem::path report = tmp.path / "report.json";
    const std::filesystem::path output = tmp.path / "output.txt";
    std::vector<std::string> args = {binary.string(),
                                     "--headless",
                                     "--replay",
                                     replay.string(),
                                     "--content",
                                     contentRoot.string(),
                                     "--data-dir",
                                     (tmp.path / "data").string(),
                                     "--report",
                                     report.string()};
    // These pointers lead into the strings of args, which must stay alive and unchanged until the
    // process has been spawned. The list ends with a null pointer, as posix_spawn requires.
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    // The driver's own messages go to a file so that a failure can quote them.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The order matters: output is sent to the file first, and then the error stream is made a
    // copy of it. Both share one file position, so their messages follow each other instead of
    // overwriting.
    posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t pid = 0;
    int err = posix_spawn(&pid, binary.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawn returns the error number itself, so the message is made from `err` and not from
    // errno.
    if (err != 0) {
        r.message = binary.string() + ": cannot be started: " + std::strerror(err);
        return r;
    }
    int status = 0;
    // A signal can interrupt the wait while the child is still running, so EINTR just waits again.
    while (::waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) {
            r.message = "lost the headless run's process";
            return r;
        }
    }
    std::string said = slurp(output);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        r.message = "the headless run failed (" +
                    (WIFEXITED(status) ? "exit code " + std::to_string(WEXITSTATUS(status))
                                       : std::string("killed by signal ") + std::to_string(WTERMSIG(status))) +
                    ")" + (said.empty() ? "" : ": " + said);
        return r;
    }
    try {
        nlohmann::json j = nlohmann::json::parse(slurp(report));
        r.scene = j.value("scene", "");
        const auto& ball = j.at("ball");
        // A null ball means a scene without one and gets its own message. If the key is absent,
        // at() throws and the report counts as unreadable.
        if (ball.is_null()) {
            r.message = "the headless run ended in scene \"" + r.scene + "\", which has no ball";
            return r;
        }
        r.victory = ball.value("victory", false);
        r.gameOver = ball.value("gameOver", false);
        // Two balls: the second one's death is the run's death.
        if (j.contains("ball2") && j["ball2"].is_object()) r.gameOver |= j["ball2"].value("gameOver", false);
        r.x = ball.value("x", 0.0);
        r.y = ball.value("y", 0.0);
        r.vx = ball.value("vx", 0.0);
        r.vy = ball.value("vy", 0.0);
        r.ran = true;
    } catch (const std::exception& e) {
        r.message = "the headless run's report cannot be read: " + std::string(e.what());
    }
    return r;
}

}  // namespace zorv
