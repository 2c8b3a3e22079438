// The driver's command groups that live beside the game code they drive.
#pragma once

namespace app {

class Driver;

// Adds every group of the game to the driver's table (called once from Driver's constructor).
void addCommandGroups(Driver& driver);

} // namespace app
