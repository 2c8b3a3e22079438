#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <functional>
#include <istream>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct stat;

namespace rt {

// Reads from the open file at `path` what it holds, up to one byte past `limit` (a caller refuses
// that much); false on a read error.
bool readUpTo(std::istream& in, const std::string& path, std::size_t limit, std::string& bytes);
// Reads a whole regular file of at most `limit` bytes into `bytes`. A device or a pipe would be
// read without end, and a file over the limit is refused before it is all read; false with the
// reason, naming the file, otherwise.
bool readSmallFile(const std::string& path, std::size_t limit, std::string& bytes, std::string& error);

// Why a file or folder could not be opened, for a message: what the system says of `error` (an
// errno), or that the game ran out of file handles.
std::string whyUnopened(int error);

// The first eight bytes of a name, the first the highest, short names padded with zeros: keys in
// number order are names in name order, and names with equal keys differ later if at all. Sorting
// by them compares most names as one number.
std::uint64_t orderKey(std::string_view name);

// A file or folder as its stat tells it: which one it is and when it last changed. Equal stamps mean
// the same contents, as far as the times tell.
struct PathStamp {
    std::uint64_t device = 0, inode = 0, size = 0;
    std::int64_t modified = 0, modifiedNs = 0, changed = 0, changedNs = 0;
    bool operator==(const PathStamp&) const = default;
    static PathStamp of(const struct ::stat& st);
    // None when the path cannot be looked at.
    static std::optional<PathStamp> of(const std::string& path);
};

// The names in a folder, in name order, each with whether it is a regular file (a link, as what it
// leads to), from one read of the folder.
class FolderListing {
public:
    // None when the folder cannot be read, with errno telling why.
    static std::optional<FolderListing> read(const std::string& folder);
    std::size_t size() const { return entries_.size(); }
    std::string_view name(std::size_t i) const { return std::string_view(names_).substr(entries_[i].at, entries_[i].length); }
    bool regular(std::size_t i) const { return entries_[i].regular; }
    // True when the folder holds a regular file of that name.
    bool hasRegularFile(std::string_view name) const;
    // Whether the folder is still the one listed, as it was: the same folder, its entries neither
    // added, removed nor renamed since (as far as its times tell).
    bool stillAsRead(const std::string& folder) const;

private:
    PathStamp stamp_; // the folder as it was when it was opened to be listed
    struct Entry {
        std::uint64_t key; // the name's first eight bytes, so that most comparisons end at one
        std::size_t at, length;
        bool regular;
    };
    std::string names_; // every name, one after another
    std::vector<Entry> entries_;
};

struct FolderNameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
};

// Tells whether paths are regular files, reading each folder once: a library names hundreds of
// files in a few folders.
class RegularFiles {
public:
    bool contains(const std::string& path);
    // The folder's listing, read the first time it is asked for; null when it cannot be read.
    const FolderListing* listing(std::string_view folder);
    // Why the folder's listing could not be read (an errno), 0 when it was or was not asked for.
    int unread(std::string_view folder) const;
    // The listings read so far are kept, each looked at again where it is next asked for: read anew
    // when its folder has changed since or could not be read. A game's installed folders do not
    // change while it runs, so their listings serve every load of a run, for a look at the folder.
    void recheck();

private:
    struct Listed {
        std::optional<FolderListing> listing;
        bool recheck = false;
    };
    using Folders = std::unordered_map<std::string, Listed, FolderNameHash, std::equal_to<>>;
    Folders folders_;
    Folders::value_type* last_ = nullptr;
    std::unordered_map<std::string, int, FolderNameHash, std::equal_to<>> unread_;
};

} // namespace rt
