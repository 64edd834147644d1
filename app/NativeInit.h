// The renderer's native init entry: the platform shell calls it when its GL surface has
// been created. The first call starts the game; later calls (a new GL context in the same
// process) only reload the GL resources.
#pragma once

extern "C" void cardcore_native_init(int width, int height);

class CAppDelegate;
// The application object made by the first native init, or null before it.
CAppDelegate* cardcore_application();

// Ends the game: releases the core's singletons and the application object, so that a
// test or a tool can start again with a fresh native init.
void cardcore_shutdown();
