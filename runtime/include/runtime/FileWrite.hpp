// Writing the files a run leaves in the player's folders, so that nothing found there in a file's
// name (a link to her progress, a pipe, a leftover) is written through or waited on.
#pragma once
#include <string>
#include <string_view>

#include <sys/types.h>

namespace rt {

// What a file that is no plain file is, for a message: "a symbolic link", "a folder", "a pipe"...
const char* kindOfFile(mode_t mode);
// Makes the file at `path` for writing, by this call alone: O_EXCL with O_NOFOLLOW opens nothing
// that stood there. A link, pipe or leftover in its name is removed first (with a log line for what
// is no plain file); a folder there is refused. `use` says in the messages what the file is made
// for ("writing <file>"). The open descriptor, or -1 with the reason as a sentence.
int makeAfresh(const std::string& path, const std::string& use, std::string& error);
// Replaces the file at `path` with `bytes`, whole or not at all: written to "<path>.new", made
// afresh in the same folder (a link, pipe or leftover of that name is removed first, with a log
// line; a folder there is refused), synced and renamed over it. False with the reason otherwise.
bool replaceFile(const std::string& path, std::string_view bytes, std::string& error);
// Adds `bytes` to the end of the plain file at `path`, made if missing; a link, a pipe or any other
// thing there is refused, never written through or waited on. False with the reason otherwise.
bool appendToFile(const std::string& path, std::string_view bytes, std::string& error);

} // namespace rt
