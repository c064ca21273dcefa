// Match tracks: a track string ("905" or "910", then one three-digit piece name per step)
// made into a playable content root of its own, as the piece checks do: the shipped
// templates, materials, audio and fonts linked in and one scene "match" that lays the
// named pieces end to end from content/templates/pieces/, each at the exit of the one before.
// The run is won a few units past the last piece; a death before that ends it as in an
// endless run.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace zorv {

// The scene a match content root holds.
inline constexpr const char* kMatchScene = "match";

// The piece names of a track string, start piece first. Throws std::invalid_argument naming
// the position when the length is not 3 + 3n, a name is not three digits, the first is not a
// start piece (905, 910), a later one is a start piece, or no template of that name exists
// under `shipped`/templates/pieces.
std::vector<std::string> parseMatchTrack(const std::filesystem::path& shipped, const std::string& track);

// Writes the content root of the track into `dir` (emptied first). Returns the x at which
// the run is won. Throws as parseMatchTrack, and std::runtime_error when a piece cannot be read.
float writeMatchContent(const std::filesystem::path& shipped, const std::filesystem::path& dir,
                        const std::string& track);

// The scene of a local match in the game's own content (file: any path; the game registers
// it under the name "match"): the track as above, a ghost ball ("ghost") and the match's
// referee (`match_run`, object "match") in place of the finish line. Returns the finish x.
float writeLocalMatchScene(const std::filesystem::path& shipped, const std::string& track,
                           const std::filesystem::path& file);

// A fresh temporary content root for the track, removed when the process ends normally.
std::filesystem::path makeMatchContent(const std::filesystem::path& shipped, const std::string& track);

}  // namespace zorv
