#pragma once
// The game's name for the engine: its data folder, its variables
// ($STACKPOP_DATA_DIR, $STACKPOP_ASSETS_DIR) and its installed assets follow from
// it. Called once at start-up, before anything asks for a path.
void NameTheGame();
