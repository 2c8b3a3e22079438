// Driver commands of the shell: print state|record|store, and save.
#pragma once

class SWCClass;

namespace rt {
class Runtime;
}

namespace app {

class Driver;

// Adds the shell's commands to the driver.
void addShellCommands(Driver& driver);
// The shell on the stage, or null before it has loaded.
SWCClass* findShell(rt::Runtime& run);

} // namespace app
