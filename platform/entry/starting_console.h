// Windows: where a windowed program's messages go.
#pragma once

namespace platform::entry {

// A windowed program has no console of its own. Started from a console, its messages (--help,
// --version, a refused command line) go to that console; started from the desktop there is
// none, and they go nowhere, as any windowed program's. Redirected output is left as it is.
void ReachTheStartingConsole();

}  // namespace platform::entry
