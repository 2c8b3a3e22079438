/*
 * Reads files up to a size limit and answers which names in a folder are regular files. The
 * readers take at most one byte more than the limit, which is enough to tell a file that is too
 * large. RegularFiles keeps one sorted FolderListing for each folder asked about, so many
 * questions cost one reading of the folder. After recheck, a folder's stamp is compared at its
 * next question, and the names are read again only if it differs.
 */
#include "runtime/FileRead.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace rt {

// The caller tells a file that is too large by bytes.size() > limit, as the result is true for it
// too. With a limit of 10 and a file of 25 bytes, 11 are read and the loop ends.
bool readUpTo(std::istream& in, const std::string& path, std::size_t limit, std::string& bytes) {
    // Only what the file holds is read, in pieces, and never more than one byte past the limit.
    bytes.clear();
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    if (!ec && size <= limit) bytes.reserve(static_cast<std::size_t>(size));
    char piece[64 << 10];
    while (bytes.size() <= limit) {
        std::size_t want = std::min(sizeof piece, limit + 1 - bytes.size());
        in.read(piece, static_cast<std::streamsize>(want));
        bytes.append(piece, static_cast<std::size_t>(in.gcount()));
        // A short last piece sets the end and fail flags, so its bytes are appended before this
        // test; only bad() counts as a read error.
        if (!in) break;
    }
    return !in.bad();
}

bool readSmallFile(const std::string& path, std::size_t limit, std::string& bytes, std::string& error) {
    std::error_code ec;
    // Checked before opening, because opening a pipe for reading would wait for a writer.
    if (!std::filesystem::is_regular_file(path, ec)) {
        error = path + (std::filesystem::exists(path, ec) ? ": not a regular file" : ": cannot be read");
        return false;
    }
    // Read straight into the bytes: a stream's buffer would cost more than the small file.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error = path + ": cannot be read";
        return false;
    }
    bytes.clear();
    struct stat st {};
    // The size only saves regrowth. The loop below decides where the file ends, so one that grows
    // meanwhile is still held to the limit.
    if (::fstat(fd, &st) == 0 && st.st_size >= 0 && static_cast<std::uintmax_t>(st.st_size) <= limit)
        bytes.reserve(static_cast<std::size_t>(st.st_size));
    bool failed = false;
    char piece[64 << 10];
    while (bytes.size() <= limit) {
        const std::size_t want = std::min(sizeof piece, limit + 1 - bytes.size());
        const ssize_t got = ::read(fd, piece, want);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) {
            failed = got < 0;
            break;
        }
        bytes.append(piece, static_cast<std::size_t>(got));
    }
    ::close(fd);
    if (failed) {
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

std::string whyUnopened(int error) {
    if (error == EMFILE || error == ENFILE) return "the game has run out of file handles (too many files open)";
    std::string why = std::strerror(error);
    // Lower case lets the reason stand inside a longer message: "No such file or directory"
    // becomes "no such file or directory".
    if (!why.empty()) why[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(why[0])));
    return why;
}

// Packs the first eight bytes, first byte highest, so that comparing two numbers orders names as
// comparing their bytes would. "ab" gives 0x6162000000000000. Names that share their first eight
// bytes share a key and need a full comparison.
std::uint64_t orderKey(std::string_view name) {
    std::uint64_t key = 0;
    for (std::size_t i = 0; i < 8; ++i)
        key = key << 8 | (i < name.size() ? static_cast<unsigned char>(name[i]) : 0u);
    return key;
}

PathStamp PathStamp::of(const struct ::stat& st) {
    return {static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino),
            static_cast<std::uint64_t>(st.st_size), st.st_mtim.tv_sec, st.st_mtim.tv_nsec, st.st_ctim.tv_sec,
            st.st_ctim.tv_nsec};
}

std::optional<PathStamp> PathStamp::of(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return std::nullopt;
    return of(st);
}

std::optional<FolderListing> FolderListing::read(const std::string& folder) {
    DIR* dir = ::opendir(folder.c_str());
    // errno is left as opendir set it, for RegularFiles::listing to store as the reason.
    if (!dir) return std::nullopt;
    FolderListing listing;
    // Taken before the names are read: a change made while they are read shows at the next look.
    if (struct stat st {}; ::fstat(::dirfd(dir), &st) == 0) listing.stamp_ = PathStamp::of(st);
    while (const dirent* e = ::readdir(dir)) {
        std::string_view name = e->d_name;
        if (name == "." || name == "..") continue;
        bool regular = e->d_type == DT_REG;
        // A link counts as what it leads to, and some file systems do not tell the type at all;
        // both need a stat.
        if (e->d_type == DT_LNK || e->d_type == DT_UNKNOWN) {
            struct stat st {};
            regular = ::fstatat(::dirfd(dir), e->d_name, &st, 0) == 0 && S_ISREG(st.st_mode);
        }
        // The offset is taken before the name is appended. After "a.png", the next name starts at
        // 5.
        listing.entries_.push_back({orderKey(name), listing.names_.size(), name.size(), regular});
        listing.names_.append(name);
    }
    ::closedir(dir);
    // Taken only after the last append, since growing the string may move its characters.
    const char* names = listing.names_.data();
    std::sort(listing.entries_.begin(), listing.entries_.end(), [names](const Entry& a, const Entry& b) {
        if (a.key != b.key) return a.key < b.key;
        return std::string_view(names + a.at, a.length) < std::string_view(names + b.at, b.length);
    });
    return listing;
}

bool FolderListing::hasRegularFile(std::string_view name) const {
    const std::uint64_t key = orderKey(name);
    // Finds the first entry not below the name, in the same order as the sort in read; the
    // characters are compared only when the keys tie.
    std::size_t lo = 0, hi = entries_.size();
    while (lo < hi) {
        std::size_t mid = (lo + hi) / 2;
        if (entries_[mid].key != key ? entries_[mid].key < key : this->name(mid) < name) lo = mid + 1;
        else hi = mid;
    }
    return lo < entries_.size() && this->name(lo) == name && entries_[lo].regular;
}

bool FolderListing::stillAsRead(const std::string& folder) const {
    return PathStamp::of(folder) == stamp_;
}

bool RegularFiles::contains(const std::string& path) {
    auto slash = path.rfind('/');
    std::string_view name = std::string_view(path).substr(slash == std::string::npos ? 0 : slash + 1);
    // "a/b.png" is looked up as "b.png" in the listing of "a". A path without such a folder and
    // name, or in a folder that cannot be listed, is asked of the file system directly.
    if (slash != std::string::npos && !name.empty() && name != "." && name != "..") {
        std::string_view folder = slash == 0 ? std::string_view("/") : std::string_view(path).substr(0, slash);
        if (const FolderListing* names = listing(folder)) return names->hasRegularFile(name);
    }
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

// Gives the errno of the last failed reading; 0 also stands for a folder never asked about.
int RegularFiles::unread(std::string_view folder) const {
    auto it = unread_.find(folder);
    return it == unread_.end() ? 0 : it->second;
}

const FolderListing* RegularFiles::listing(std::string_view folder) {
    // Files come sorted, so mostly from the folder before.
    if (!last_ || last_->first != folder || last_->second.recheck) {
        auto it = folders_.find(folder);
        if (it == folders_.end()) {
            it = folders_.emplace(std::string(folder), Listed{}).first;
            it->second.recheck = true;
        }
        Listed& listed = it->second;
        if (listed.recheck) {
            // Cleared even if the reading below fails, so a folder that cannot be read is not
            // tried again before the next recheck.
            listed.recheck = false;
            if (!listed.listing || !listed.listing->stillAsRead(it->first)) {
                listed.listing = FolderListing::read(it->first);
                if (listed.listing) unread_.erase(it->first);
                else unread_.insert_or_assign(it->first, errno);
            }
        }
        // Points into folders_, so that container's elements must stay in place while others are
        // added.
        last_ = &*it;
    }
    return last_->second.listing ? &*last_->second.listing : nullptr;
}

void RegularFiles::recheck() {
    // Nothing is read from disk here; each folder is looked at again when it is next asked about.
    for (auto& [folder, listed] : folders_) listed.recheck = true;
    last_ = nullptr;
}

} // namespace rt
