// Where the program finds what it ships with: the build tree's program reads the source tree it was
// built from; any other is installed (`<prefix>/games/pemmy` reads `<prefix>/share/games/pemmy/`).
#pragma once
#include <string>

namespace rt {

// The running program's folder, or "" when it cannot be told.
std::string programDir();
// The installed game's files beside the program's folder, or "" for the build tree's program.
std::string installedShareDir();
// The folder of the asset libraries the program reads when no other is given.
std::string defaultAssetsDir();

} // namespace rt
