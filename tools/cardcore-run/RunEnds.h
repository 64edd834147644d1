// How a run of cardcore-run ends, besides returning from main: the temporary writable
// folder, removed on every end (a return, exit() from anywhere, os.exit in a script, SIGINT
// and SIGTERM), and the stop signals, which stop the running script and end the frame loop.
#pragma once

#include <string>

namespace cc {

// Makes a fresh folder "cardcore-run-XXXXXX" in the temporary directory; removed at the
// latest when the process exits, unless kept. Empty when it cannot be made.
std::string makeTemporaryWritable(bool keep);
// Removes the folder made by makeTemporaryWritable now (unless it is kept).
void removeTemporaryWritable();

// From here on SIGINT and SIGTERM stop the running script (it fails with "script
// interrupted") and are noted for the frame loop instead of ending the process at once.
void catchStopSignals();
// The stop signal that arrived, or 0.
int stopSignal();
// Ends the process by that signal, as it would have ended without catchStopSignals.
[[noreturn]] void endBySignal(int signal);

}  // namespace cc
