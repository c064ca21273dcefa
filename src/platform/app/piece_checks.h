// Piece checks: an endless piece laid alone between two straights, played by the level
// solver. A check builds a small content root of its own (the shipped templates, materials,
// audio and fonts linked in, one scene "piece_NNN") so that the solver and the headless
// driver that proves its answer load exactly the same track.
//
// The scene: a straight of 13 units ending at the piece's entry (x 0.5), on the floor or,
// for an inverted check, as a ceiling with the ball under it and gravity turned up; the
// piece, with its first child moved by `offset` in y as the pillars variant moves it; and
// after its exit a straight of 14 units as floor and ceiling both, since a piece may leave
// the ball on either. The run is won 8 units past the exit.
#pragma once

#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

#include "platform/app/solver.h"

namespace zorv {

struct PieceCheck {
    std::string piece;      // "042"
    bool inverted = false;  // the ball enters under the ceiling
    int offset = 0;         // added to the y of the piece's first child
    std::string sceneName() const;
    std::string label() const;  // "042", "042 inverted", "150 offset -2"
};

// Writes the check's content root into `dir` (created; emptied first) from the shipped
// content folder `shipped`. Throws std::runtime_error when the piece cannot be read.
void writePieceCheckContent(const std::filesystem::path& shipped, const std::filesystem::path& dir,
                            const PieceCheck& check);

// Solves one check in a temporary content root; `base` gives the budget, the window limit
// and the proving binary (its scene is replaced).
SolveResult solvePieceCheck(const std::filesystem::path& shipped, const PieceCheck& check, SolveRequest base);

// The checks a piece must pass, from tools/content/endless_pieces.json: always the plain
// one; under inverted gravity too for pieces that flip gravity; offsets -2 and +2 for pieces
// the pillars variant moves.
std::vector<PieceCheck> checksFor(const std::filesystem::path& pieceTable, const std::string& piece);
std::vector<std::string> pieceNames(const std::filesystem::path& pieceTable);

// `zorv pieces check NNN [--inverted] [--offset B] [--budget-seconds S] [--content DIR]`,
// `zorv pieces table [NNN ...]` (every check of the named pieces, or of all, one line each),
// `zorv pieces scene NNN --dir DIR [--inverted] [--offset B]` (the check's content root, to
// watch or photograph the piece). Returns the exit code.
int runPiecesCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace zorv
