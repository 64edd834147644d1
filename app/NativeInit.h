// The renderer's native init entry: the platform shell calls it when its GL surface has
// been created. The first call starts the game; later calls (a new GL context in the same
// process) only reload the GL resources.
#pragma once

extern "C" void cardcore_native_init(int width, int height);

class CAppDelegate;
// The application object made by the first native init, or null before it.
CAppDelegate* cardcore_application();

// Ends the game: stops the updates the launch scheduled, releases the core's singletons
// (cardcore_reset) and the application object, so that a test or a tool can start again
// with a fresh native init.
void cardcore_shutdown();

// Releases every game singleton (each is made afresh on its next use) and puts the
// game-state manager's start-up flags back; the application object stays. The one reset
// of the test fixtures. Settings a caller made (platform settings, installed seams, key
// material) stay as they are.
void cardcore_reset();
