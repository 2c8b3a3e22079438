#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

namespace rt {

// What a raster picture file declares in its header, read before anything is decoded: a decoder
// allocates the pixels the file declares, whatever its size on disk.
struct RasterHeader {
    enum class Format { Png, Jpeg, Bmp };
    Format format;
    std::uint32_t width = 0, height = 0;

    // The header of a PNG, JPEG or BMP file, or nothing when the bytes begin none of them.
    static std::optional<RasterHeader> read(std::string_view bytes);
    // The pixels declared, without overflow.
    std::uint64_t pixels() const { return std::uint64_t(width) * height; }
};

} // namespace rt
