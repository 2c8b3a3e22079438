#pragma once
#include <cstddef>
#include <optional>
#include <functional>
#include <istream>
#include <string>
#include <string_view>
#include <unordered_map>

namespace rt {

// Reads from the open file at `path` what it holds, up to one byte past `limit` (a caller refuses
// that much); false on a read error.
bool readUpTo(std::istream& in, const std::string& path, std::size_t limit, std::string& bytes);
// Reads a whole regular file of at most `limit` bytes into `bytes`. A device or a pipe would be
// read without end, and a file over the limit is refused before it is all read; false with the
// reason, naming the file, otherwise.
bool readSmallFile(const std::string& path, std::size_t limit, std::string& bytes, std::string& error);

// The names in a folder, each with whether it is a regular file (a link, as what it leads to), in
// one read of the folder; none when the folder cannot be read.
struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
};
using FolderListing = std::unordered_map<std::string, bool, NameHash, std::equal_to<>>;
std::optional<FolderListing> listFolder(const std::string& folder);

// Tells whether paths are regular files, reading each folder once: a library names hundreds of
// files in a few folders.
class RegularFiles {
public:
    bool contains(const std::string& path);

private:
    std::unordered_map<std::string, std::optional<FolderListing>, NameHash, std::equal_to<>> folders_;
};

} // namespace rt
