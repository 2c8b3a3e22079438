#include "runtime/FileRead.hpp"

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace rt {

bool readSmallFile(const std::string& path, std::size_t limit, std::string& bytes, std::string& error) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        error = path + (std::filesystem::exists(path, ec) ? ": not a regular file" : ": cannot be read");
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot be read";
        return false;
    }
    // Only what the file holds is read, in pieces, and never more than one byte past the limit.
    bytes.clear();
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    if (!ec && size <= limit) bytes.reserve(static_cast<std::size_t>(size));
    char piece[64 << 10];
    while (bytes.size() <= limit) {
        std::size_t want = std::min(sizeof piece, limit + 1 - bytes.size());
        in.read(piece, static_cast<std::streamsize>(want));
        bytes.append(piece, static_cast<std::size_t>(in.gcount()));
        if (!in) break;
    }
    if (in.bad()) {
        error = path + ": read error";
        return false;
    }
    if (bytes.size() > limit) {
        bytes.clear();
        error = path + ": larger than " + std::to_string(limit) + " bytes";
        return false;
    }
    return true;
}

} // namespace rt
