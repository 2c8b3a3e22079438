#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The fuzz targets: each takes one input and aborts on a fault. libFuzzer drives them in the
// fuzz build; the test run replays every input that ever showed a fault through them.
namespace fuzz {

using Target = int (*)(const std::uint8_t* data, std::size_t size);

// Parses the input as an asset library, then makes every symbol and plays its frames.
int assetLibrary(const std::uint8_t* data, std::size_t size);
// Takes the input as a store file: opens it, reads it, writes a record and checks it was kept.
int store(const std::uint8_t* data, std::size_t size);
// Takes the input as a settings file.
int settingsFile(const std::uint8_t* data, std::size_t size);
// Takes the input as a picture file, vector and not, and draws it at two sizes.
int picture(const std::uint8_t* data, std::size_t size);

struct Named {
    const char* name;
    Target target;
};
// Every target by the name of its corpus folder.
const std::vector<Named>& targets();

} // namespace fuzz
