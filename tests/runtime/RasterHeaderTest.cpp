#include "runtime/RasterHeader.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

using Format = rt::RasterHeader::Format;

std::string bytes(std::initializer_list<int> list) {
    std::string s;
    for (int b : list) s += static_cast<char>(b);
    return s;
}

const std::string kPngStart = bytes({0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 13, 'I', 'H', 'D', 'R'});
const std::string kApp0 = bytes({0xFF, 0xE0, 0, 6, 'J', 'F', 'I', 'F'});
// A baseline frame header of 300 wide and 200 high (height first).
const std::string kSof0 = bytes({0xFF, 0xC0, 0, 11, 8, 0x00, 0xC8, 0x01, 0x2C, 1, 1, 0x11, 0});
const std::string kSos = bytes({0xFF, 0xDA, 0, 8, 1, 1, 0, 0, 63, 0});

std::string bmp(int infoSize, std::string sides) {
    std::string b = "BM" + std::string(12, '\0') + bytes({infoSize, 0, 0, 0}) + sides;
    return b + std::string(64 - b.size(), '\0');
}

} // namespace

// The sides a file declares, read as its decoder reads them, width and height apart.
TEST(RasterHeader, ReadsTheDeclaredSidesOfEachFormat) {
    struct Case {
        const char* what;
        std::string data;
        Format format;
        std::uint32_t width, height;
    };
    const Case cases[] = {
        {"png", kPngStart + bytes({0, 0, 0x4E, 0x20, 0, 0, 0x01, 0x2C}), Format::Png, 20000, 300},
        {"png of the largest sides", kPngStart + bytes({0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 1}), Format::Png, 0xFFFFFFFFu, 1},
        {"jpeg after an application segment", "\xFF\xD8" + kApp0 + kSof0 + kSos, Format::Jpeg, 300, 200},
        {"jpeg with fill bytes and stray bytes between segments",
         "\xFF\xD8" + kApp0 + "xx\xFF\xFF\xFF" + kSof0.substr(1) + kSos, Format::Jpeg, 300, 200},
        {"jpeg with a stuffed zero before its frame", "\xFF\xD8" + bytes({0xFF, 0x00}) + kSof0, Format::Jpeg, 300, 200},
        {"progressive jpeg", "\xFF\xD8" + bytes({0xFF, 0xC2, 0, 11, 8, 0xFF, 0xFF, 0xFF, 0xFE, 1, 1, 0x11, 0}),
         Format::Jpeg, 65534, 65535},
        {"jpeg whose image comes before any frame", "\xFF\xD8" + kSos + kSof0, Format::Jpeg, 0, 0},
        {"jpeg cut inside its frame header", "\xFF\xD8" + kSof0.substr(0, 6), Format::Jpeg, 0, 0},
        {"jpeg whose segment says it is shorter than its length", "\xFF\xD8" + bytes({0xFF, 0xE0, 0, 1}) + kSof0,
         Format::Jpeg, 0, 0},
        {"bmp", bmp(40, bytes({0x20, 0x4E, 0, 0, 0x2C, 0x01, 0, 0})), Format::Bmp, 20000, 300},
        {"bmp of rows from the top", bmp(124, bytes({3, 0, 0, 0, 0xFE, 0xFF, 0xFF, 0xFF})), Format::Bmp, 3, 2},
        {"bmp of the lowest height", bmp(40, bytes({1, 0, 0, 0, 0, 0, 0, 0x80})), Format::Bmp, 1, 0x80000000u},
        {"bmp with the oldest header", bmp(12, bytes({0x20, 0x4E, 0x2C, 0x01, 0xFF, 0xFF})), Format::Bmp, 20000, 300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto h = rt::RasterHeader::read(c.data);
        ASSERT_TRUE(h.has_value());
        EXPECT_EQ(h->format, c.format);
        EXPECT_EQ(h->width, c.width);
        EXPECT_EQ(h->height, c.height);
    }
    EXPECT_EQ((rt::RasterHeader{Format::Png, 0xFFFFFFFFu, 0xFFFFFFFFu}.pixels()), 0xFFFFFFFE00000001ull);
}

TEST(RasterHeader, OtherBytesAreNoRasterPicture) {
    for (const std::string& data :
         {std::string(), std::string("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"99999\" height=\"99999\"/>"),
          std::string("GIF89a\x10\x27\x10\x27"), kPngStart, kPngStart.substr(0, 12) + "IDAT" + std::string(8, '\0'),
          std::string("BM") + std::string(20, '\0'), std::string("\xFF")}) {
        SCOPED_TRACE(data);
        EXPECT_FALSE(rt::RasterHeader::read(data).has_value());
    }
}
