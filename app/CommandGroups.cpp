#include "app/CommandGroups.hpp"

#include "app/ShellCommands.hpp"

namespace app {

// Each group named here is linked into the program with the driver.
void addCommandGroups(Driver& driver) { addShellCommands(driver); }

} // namespace app
