// `zorv prefs ...`: look at and edit the saved data from the command line, for players
// and for testing (set a progress string, grant coins, wipe a save).
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace zorv {

// args are the words after `zorv prefs`:
//   list | get KEY | set KEY int|float|text VALUE | delete KEY | reset | help
// with an optional `--data-dir DIR` anywhere (default defaultDataDir()).
// Exit status: 0 done; 1 the key is missing or the store cannot be used; 2 bad arguments
// (usage or the reason goes to err).
int runPrefsCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace zorv
