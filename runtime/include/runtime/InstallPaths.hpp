// Where the program finds what it ships with: beside an installed program (`<prefix>/bin/pemmy`
// reads `<prefix>/share/pemmy/`), else the source tree it was built from.
#pragma once
#include <string>

namespace rt {

// The running program's folder, or "" when it cannot be told.
std::string programDir();
// `<program folder>/../share/pemmy` when it holds the assets, else "" (a run from the build tree).
std::string installedShareDir();
// The folder of the asset libraries the program reads when no other is given.
std::string defaultAssetsDir();

} // namespace rt
