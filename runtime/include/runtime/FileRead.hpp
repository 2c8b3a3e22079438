#pragma once
#include <cstddef>
#include <string>

namespace rt {

// Reads a whole regular file of at most `limit` bytes into `bytes`. A device or a pipe would be
// read without end, and a file over the limit is refused before it is all read; false with the
// reason, naming the file, otherwise.
bool readSmallFile(const std::string& path, std::size_t limit, std::string& bytes, std::string& error);

} // namespace rt
