// The clip classes of the classic levels, defined by the module's registration.
#pragma once
#include "runtime/ClassRegistry.hpp"

void defineClassicLevel1Clips(rt::ClassRegistry& registry);
void defineClassicLevel2Clips(rt::ClassRegistry& registry);
void defineClassicLevel3Clips(rt::ClassRegistry& registry);
void defineClassicLevel4Clips(rt::ClassRegistry& registry);
