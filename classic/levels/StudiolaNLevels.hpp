// The clip classes of the classic levels, defined by the module's registration.
#pragma once
#include "runtime/ClassRegistry.hpp"

void defineStep1Clips(rt::ClassRegistry& registry);
