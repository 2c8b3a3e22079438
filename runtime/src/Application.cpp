/*
 * Answers version queries with PEMMY_VERSION, returned as a string the caller owns.
 */
#include "runtime/Application.hpp"

namespace rt {

std::string Application::version() const { return PEMMY_VERSION; }

} // namespace rt
