#include "runtime/RasterHeader.hpp"

#include <cstdlib>

namespace rt {

namespace {

std::uint32_t bigEndian(std::string_view b, std::size_t at, int bytes) {
    std::uint32_t v = 0;
    for (int i = 0; i < bytes; ++i) v = v << 8 | static_cast<unsigned char>(b[at + i]);
    return v;
}

std::uint32_t littleEndian(std::string_view b, std::size_t at, int bytes) {
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = v << 8 | static_cast<unsigned char>(b[at + i]);
    return v;
}

std::optional<RasterHeader> png(std::string_view b) {
    // The signature, then the image header, which must come first.
    if (b.size() < 24 || b.substr(0, 8) != "\x89PNG\r\n\x1a\n" || b.substr(12, 4) != "IHDR") return std::nullopt;
    return RasterHeader{RasterHeader::Format::Png, bigEndian(b, 16, 4), bigEndian(b, 20, 4)};
}

std::optional<RasterHeader> jpeg(std::string_view b) {
    if (b.size() < 2 || b.substr(0, 2) != "\xFF\xD8") return std::nullopt;
    // Markers up to the first frame header, found as the decoder finds them: bytes between
    // segments are skipped up to the next 0xFF, fill bytes after it too.
    std::size_t at = 2;
    while (at < b.size()) {
        while (at < b.size() && static_cast<unsigned char>(b[at]) != 0xFF) ++at;
        while (at < b.size() && static_cast<unsigned char>(b[at]) == 0xFF) ++at;
        if (at >= b.size()) break;
        const unsigned marker = static_cast<unsigned char>(b[at++]);
        if (marker == 0x00 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) continue; // no length
        if (marker == 0xD8 || marker == 0xD9 || marker == 0xDA) break; // no frame before the image data
        if (at + 2 > b.size()) break;
        const std::uint32_t length = bigEndian(b, at, 2);
        const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            if (length < 8 || at + 7 > b.size()) break;
            return RasterHeader{RasterHeader::Format::Jpeg, bigEndian(b, at + 5, 2), bigEndian(b, at + 3, 2)};
        }
        if (length < 2) break;
        at += length;
    }
    // A JPEG without a frame header: nothing it declares, so nothing to decode.
    return RasterHeader{RasterHeader::Format::Jpeg, 0, 0};
}

std::optional<RasterHeader> bmp(std::string_view b) {
    if (b.size() < 26 || b.substr(0, 2) != "BM") return std::nullopt;
    // The oldest header holds 16-bit sides, every later one 32-bit signed sides (a negative
    // height: rows from the top).
    if (littleEndian(b, 14, 4) == 12)
        return RasterHeader{RasterHeader::Format::Bmp, littleEndian(b, 18, 2), littleEndian(b, 20, 2)};
    const auto side = [&](std::size_t at) {
        const auto v = static_cast<std::int32_t>(littleEndian(b, at, 4));
        return static_cast<std::uint32_t>(std::llabs(static_cast<long long>(v)));
    };
    return RasterHeader{RasterHeader::Format::Bmp, side(18), side(22)};
}

} // namespace

std::optional<RasterHeader> RasterHeader::read(std::string_view bytes) {
    if (auto h = png(bytes)) return h;
    if (auto h = jpeg(bytes)) return h;
    return bmp(bytes);
}

} // namespace rt
