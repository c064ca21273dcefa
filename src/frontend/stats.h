// The statistics screen's class. It also owns the game's three derived counts, which any
// scene may ask for; each is computed afresh from the saved data on every call.
#pragma once

class stats {
public:
    // Completed levels: positions 1 .. length-1 of the progress string "s" whose
    // character is below '5'. Position 0 (the main menu) never counts.
    static int get_completed_count();
    // Deaths before first completion: the sum of "d"+i for i = 1 .. 199.
    static int get_death_count();
    // Player level from "xp": level L needs 50 * L * (L - 1) experience in total
    // (100 for level 2, 300 for level 3, 600 for level 4).
    static int calculate_player_level();
};
