// The game in a browser page (the WebAssembly build). The browser owns the frame loop:
// runWebGame() starts the session and hands one frame at a time to the page's animation
// callback, so the page stays responsive; it returns at once and the game goes on.
//
// What the page (web/shell.html) and the game tell each other, through the page's
// `Module` object and `window.zorv`:
// - the page mounts the IndexedDB file system at /save and loads it before the game
//   starts; the saved state lives in /save/zorv/prefs.sqlite. After each frame whose
//   commit wrote to the store the game asks the page to write the file system back
//   (Module.zorvSync), so a reload or a closed tab keeps what was saved.
// - one tab writes the store: the page takes the browser's lock "zorv-save" before the
//   game starts; a tab that does not get it (Module.zorvStoreWriter false) reads the
//   store and saves nothing, and the game says so on screen.
// - Module.zorvFast: a replay runs many frames per browser frame and draws only the last
//   (the same frames, the same simulation).
// - every frame the game publishes its state on window.zorv (scene, build index, frames,
//   steps, coins, victory, read-only, finished, and at the end of a replay the report a
//   headless replay writes).
#pragma once

#include "platform/app/options.h"

namespace zorv {

int runWebGame(const Options& o);

}  // namespace zorv
