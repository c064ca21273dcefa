// Keeps zorv_game a valid library while a subsystem folder is still empty.
