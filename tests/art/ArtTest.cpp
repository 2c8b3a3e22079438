// The pictures and sounds the game shows and plays: every library names files that load, and the
// key screens still look as stored, so that art which disappears or falls back to boxes is caught.
#include "runtime/AssetLibrary.hpp"
#include "runtime/ClassRegistry.hpp"
#include "runtime/PictureCache.hpp"
#include "runtime/Runtime.hpp"
#include "support/EveryLibrary.hpp"
#include "support/GameAssets.hpp"
#include "support/GameRun.hpp"
#include "support/LevelTables.hpp"
#include "support/VoiceLines.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The path keeps its `..` step as written, so paths built from it must be put in normal form
// before they are compared as text.
const fs::path assets = fs::path(PEMMY_TEST_DIR) / ".." / "assets";

using testing_support::everyLibrary;

// Works in three steps: check that the levels' libraries are there, gather the files they name
// into two sets, then open each file in the sets once. The sets keep a kit picture shared by
// several libraries from being decoded again for each.
TEST(Art, EveryLibraryLoadsEveryPictureAndSoundItNames) {
    auto libraries = everyLibrary();
    // A lower bound and not an exact count, so adding a library does not break the test, while a
    // search that finds little or nothing does.
    ASSERT_GE(libraries.size(), 9u);
    // Each level's module is among them, or its art would go unchecked.
    for (const LevelRow* level : testing_support::catalogueModules()) {
        if (example_level::isExample(*level)) continue;
        EXPECT_TRUE(std::any_of(libraries.begin(), libraries.end(), [&](const auto& lib) {
            return fs::path(lib->folder).filename() == level->module;
        })) << testing_support::levelName(*level) << " has no library under " << assets.string();
    }
    std::set<std::string> pictures, sounds;
    rt::RuntimeOptions o;
    // Strict is what gives the check below its force: a missing file then throws, where otherwise
    // it would only be noted as a miss and EXPECT_NO_THROW would pass.
    o.strict = true;
    rt::Runtime run(o);
    for (const auto& lib : libraries) {
        SCOPED_TRACE(lib->folder);
        EXPECT_NO_THROW(run.modules().checkFiles(*lib));
        // Normal form makes one entry of a file reached by different routes, such as
        // `Mod/../kit/a.svg` and `kit/a.svg`.
        for (const auto& p : lib->pictureFiles()) pictures.insert(fs::path(p).lexically_normal().string());
        for (const auto& s : lib->soundFiles()) sounds.insert(fs::path(s).lexically_normal().string());
    }
    EXPECT_GE(pictures.size(), 60u);
    for (const auto& p : pictures) {
        std::string error;
        SDL_Surface* s = rt::PictureCache::decode(p, 48, 48, error);
        EXPECT_NE(s, nullptr) << error;
        if (s) SDL_FreeSurface(s);
    }
    // Every library sound plays a file; each is short, small and readable.
    for (const auto& lib : libraries)
        for (const auto& [name, sound] : lib->sounds) EXPECT_FALSE(sound.file.empty()) << name << " is only a tone";
    for (const auto& s : sounds) {
        SDL_AudioSpec audio;
        Uint8* buffer = nullptr;
        Uint32 length = 0;
        // An assertion, since the format and the buffer used below are filled in only when the
        // load succeeds.
        ASSERT_NE(SDL_LoadWAV(s.c_str(), &audio, &buffer, &length), nullptr) << s << ": " << SDL_GetError();
        // Length in bytes over bytes per second. At 22050 Hz, one channel and 16 bits the divisor
        // is 22050 * 1 * 16 / 8 = 44100, so a buffer of 44100 bytes lasts 1 second.
        double seconds = length / double(audio.freq * audio.channels * SDL_AUDIO_BITSIZE(audio.format) / 8);
        EXPECT_GT(seconds, 0.05) << s;
        EXPECT_LT(seconds, 5.0) << s;
        // The whole file must stay below 49152 bytes. For 16-bit mono at 22050 Hz that is about
        // 1.1 seconds, so there the size binds long before the 5 seconds do.
        EXPECT_LT(fs::file_size(s), 48u * 1024) << s;
        SDL_FreeWAV(buffer);
    }
}

TEST(Art, TheSoundTableAndItsFilesMatch) {
    std::ifstream table(assets / "kit" / "sounds.table");
    ASSERT_TRUE(table);
    std::set<std::string> named, files;
    std::string line;
    // Only a line that starts with a lower-case name followed by `say` or `tone` and more after it
    // counts as an entry; other lines of the table are passed over without complaint.
    std::regex entry(R"(^([a-z][a-z0-9-]*)\s+(say|tone)\s)");
    std::smatch m;
    while (std::getline(table, line)) {
        if (std::regex_search(line, m, entry)) {
            // The set alone would swallow a repeated name, so the result of the insertion is
            // checked.
            EXPECT_TRUE(named.insert(m[1]).second) << m[1] << " twice";
        }
    }
    // The stem drops the extension, so `hi.wav` stands for `hi`. Every entry of the folder is
    // taken, so a stray file there fails the comparison too.
    for (const auto& f : fs::directory_iterator(assets / "kit" / "sounds")) files.insert(f.path().stem().string());
    EXPECT_EQ(named, files) << "run scripts/make-sounds.sh after changing the table";
    // The comparison above still holds when a cue is gone from both the table and the folder; this
    // list catches that.
    for (const char* cue : {"hi", "thanks", "wow", "try-again", "awesome", "laugh", "sob", "doorbell", "pour", "clap",
                            "pop", "coin", "hum", "whine"})
        EXPECT_TRUE(named.count(cue)) << cue;
}

// Every wish a bubble shows (each labelled frame of the clip a bubble holds as `hint`) says itself:
// it names a voice line of the table, one the kit's or its own library's sounds play from a file.
TEST(Art, EveryWishFrameNamesAVoiceLineThatExists) {
    const auto lines = testing_support::voiceLines();
    const std::set<std::string> voices(lines.begin(), lines.end());
    // Loads the `.lib` files directly inside one asset folder. The set puts them in path order, as
    // a directory is listed in no fixed order. A library that fails to parse is reported and left
    // out, so the pointers returned are never null.
    auto load = [](const std::string& folder) {
        std::vector<std::shared_ptr<rt::AssetLibrary>> out;
        std::set<fs::path> files;
        for (const auto& f : fs::directory_iterator(assets / folder))
            if (f.path().extension() == ".lib") files.insert(f.path());
        for (const auto& f : files) {
            std::string error;
            auto lib = rt::AssetLibrary::loadFile(f.string(), error);
            EXPECT_TRUE(lib) << error;
            if (lib) out.push_back(lib);
        }
        return out;
    };
    const auto kit = load("kit");
    // The wish clips each module's bubbles hold, by its folder.
    const std::map<std::string, std::size_t> bubbleCounts{
        {"StudiolaN", 10}, {"Step1", 4}, {"Step2", 3}, {"Step3", 2}, {"Step4", 2}, {"Step5", 2}};
    for (const LevelRow* level : testing_support::catalogueModules()) {
        // A null entry leaves no count to compare with, so that level is skipped and not measured
        // against zero.
        const std::size_t* bubbles = testing_support::entryFor(bubbleCounts, level->module, *level, "its wish clips");
        if (!bubbles) continue;
        SCOPED_TRACE(level->module);
        const auto libs = load(level->module);
        // The file a sound plays, from the library that defines it ("" when none does).
        auto soundFile = [&](const std::string& name) -> fs::path {
            // The module's own libraries come before the kit, so a sound defined in both is taken
            // from the module. The file is joined to the folder of the library that defines it,
            // not of the one that plays it.
            for (const auto* group : {&libs, &kit})
                for (const auto& lib : *group)
                    if (auto it = lib->sounds.find(name); it != lib->sounds.end())
                        return fs::path(lib->folder) / it->second.file;
            return {};
        };
        // Gathered over all the module's libraries first, because a bubble and the clip it holds
        // may be defined in different ones. Being a set, it counts a clip once even if several
        // bubbles hold it.
        std::set<std::string> wishClips;
        for (const auto& lib : libs)
            for (const auto& [name, symbol] : lib->symbols)
                for (const auto& p : symbol->placements)
                    if (p.kind == rt::Placement::Kind::Child && p.name == "hint") wishClips.insert(p.className);
        // The exact count guards the name `hint`: a bubble whose child is called something else
        // would otherwise just drop out of the checks below.
        EXPECT_EQ(wishClips.size(), *bubbles);
        for (const auto& lib : libs)
            for (const auto& clip : wishClips) {
                auto it = lib->symbols.find(clip);
                // Not a failure: the clip may be defined in another of the module's libraries.
                if (it == lib->symbols.end()) continue;
                const rt::Symbol& wishes = *it->second;
                // Without labels the loop below would have nothing to check and the clip would
                // pass unheard.
                EXPECT_FALSE(wishes.labels.empty()) << clip;
                for (const auto& [frame, label] : wishes.labels) {
                    // Labels and sounds are both keyed by frame, so a wish has its voice only if a
                    // sound sits on the very frame that carries the label.
                    auto said = wishes.sounds.find(frame);
                    if (said == wishes.sounds.end()) {
                        ADD_FAILURE() << clip << " " << label << " says nothing";
                        // There is no sound entry to look into on this frame, so the remaining
                        // checks must be skipped.
                        continue;
                    }
                    EXPECT_TRUE(voices.count(said->second)) << clip << " " << label << ": " << said->second;
                    fs::path file = soundFile(said->second);
                    EXPECT_TRUE(!file.empty() && fs::is_regular_file(file))
                        << clip << " " << label << ": no sound file for " << said->second;
                }
            }
    }
}

// A named file is the library folder and the name in normal form, whatever either holds.
TEST(Art, FileNamesAreTheFolderAndTheNameInNormalForm) {
    // Each of the 12 folders is paired with each of the 15 names, 180 libraries in all, including
    // relative folders, names that climb above the root and an absolute name.
    const char* folders[] = {"/games/assets/Mod", "/games/assets/./Mod", "/games/x/../assets/Mod", "assets/Mod",
                             "Mod", "./Mod", "a/..", "/", "/Mod", "games//assets/Mod/", "../Mod", "/games/../Mod"};
    const char* names[] = {"a.svg", "sounds/a.wav", "../kit/a.svg", "./a.svg", "sounds/../a.wav", "sounds//a.wav",
                           "/abs/a.svg", "a/", "..", "../../a.svg", "../../../../a.svg", "../..", "../", "../../kit/./a.svg", ".hidden.svg"};
    for (const char* folder : folders)
        for (const char* name : names) {
            std::string error;
            // Parsed from memory: the path given only tells the library its folder, so none of
            // these folders need exist.
            auto lib = rt::AssetLibrary::parse(std::string("symbol A\n  shape rect 0 0 1 1 picture=") + name +
                                                   "\nsound S file=" + name + "\n",
                                               std::string(folder) + "/m.lib", error);
            ASSERT_TRUE(lib) << error;
            // The standard library's answer is the measure. `/games/assets/Mod` with
            // `../kit/a.svg` gives `/games/assets/kit/a.svg`, while an absolute name such as
            // `/abs/a.svg` replaces the folder altogether.
            std::string expected = (fs::path(lib->folder) / name).lexically_normal().string();
            EXPECT_EQ(lib->pictureFiles(), std::vector<std::string>{expected}) << folder << " + " << name;
            EXPECT_EQ(lib->soundFiles(), std::vector<std::string>{expected}) << folder << " + " << name;
        }
}

TEST(Art, LibrariesNameFilesBesideThemAndMissingOnesAreMisses) {
    std::string error;
    auto lib = rt::AssetLibrary::parse("symbol A\n  shape rect 0 0 10 10 picture=../kit/none.svg\n"
                                       "sound S file=../kit/sounds/none.wav\n",
                                       "/games/assets/Mod/mod.lib", error);
    ASSERT_TRUE(lib) << error;
    EXPECT_EQ(lib->pictureFiles(), std::vector<std::string>{"/games/assets/kit/none.svg"});
    EXPECT_EQ(lib->soundFiles(), std::vector<std::string>{"/games/assets/kit/sounds/none.wav"});
    // An empty file name is refused when the library is parsed, with a message showing the form
    // expected.
    EXPECT_FALSE(rt::AssetLibrary::parse("symbol A\n  shape rect 0 0 1 1 picture=\n", "m/m.lib", error));
    EXPECT_NE(error.find("picture=FILE"), std::string::npos) << error;

    rt::RuntimeOptions o;
    o.strict = true;
    rt::Runtime run(o);
    // Strict stops at the first missing file, so this call adds one miss; the same call without
    // strict goes on past it and adds two.
    EXPECT_THROW(run.modules().checkFiles(*lib), rt::AssetMiss);
    run.setStrict(false);
    run.modules().checkFiles(*lib);
    EXPECT_EQ(run.misses().size(), 3u); // the strict one, then the picture and the sound file
}

// --- screens against stored looks -----------------------------------------------------------------

struct Image {
    int w = 0, h = 0;
    // Row after row from the top, w * h entries with no padding; `at` relies on this and expects x
    // and y within the picture.
    std::vector<std::uint32_t> px; // 0xRRGGBB
    std::uint32_t at(int x, int y) const { return px[static_cast<std::size_t>(y) * w + x]; }
};

// A picture that cannot be loaded comes back as 0 x 0 with no pixels, which the caller sees as a
// width that does not match.
Image readPng(const fs::path& path) {
    Image img;
    SDL_Surface* loaded = IMG_Load(path.string().c_str());
    if (!loaded) return img;
    // Brings whatever format the PNG has to one 32-bit number per pixel, with red, green and blue
    // where the mask and shifts here expect them.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    img.w = s->w;
    img.h = s->h;
    for (int y = 0; y < s->h; ++y) {
        // The pitch is in bytes and may be more than four times the width, so rows are stepped
        // over as bytes before being read as pixels.
        auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x) img.px.push_back(row[x] & 0xFFFFFF);
    }
    SDL_FreeSurface(s);
    return img;
}

void writePng(const Image& img, const fs::path& path) {
    // The reverse of `readPng`: the pixels hold no alpha, so each is written as fully opaque.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, img.w, img.h, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < img.h; ++y)
        for (int x = 0; x < img.w; ++x)
            reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(s->pixels) + y * s->pitch)[x] =
                0xFF000000 | img.at(x, y);
    EXPECT_EQ(IMG_SavePNG(s, path.string().c_str()), 0) << IMG_GetError();
    SDL_FreeSurface(s);
}

// A part of the picture, each `factor` x `factor` block averaged into one pixel.
Image region(const Image& img, int x0, int y0, int w, int h, int factor) {
    Image out;
    // Whole blocks only: 280 x 260 with a factor of 2 gives 140 x 130, and a remainder at the
    // right or bottom edge would be dropped.
    out.w = w / factor;
    out.h = h / factor;
    for (int y = 0; y < out.h; ++y)
        for (int x = 0; x < out.w; ++x) {
            int sum[3] = {0, 0, 0};
            for (int dy = 0; dy < factor; ++dy)
                for (int dx = 0; dx < factor; ++dx) {
                    // Channels are summed apart, with shifts of 16, 8 and 0 for red, green and
                    // blue; adding packed colours would carry from one channel into the next.
                    std::uint32_t p = img.at(x0 + x * factor + dx, y0 + y * factor + dy);
                    for (int c = 0; c < 3; ++c) sum[c] += (p >> (16 - 8 * c)) & 0xFF;
                }
            std::uint32_t v = 0;
            // The mean is rounded down, and red goes in first so that it ends in the top byte.
            for (int c = 0; c < 3; ++c) v = (v << 8) | static_cast<std::uint32_t>(sum[c] / (factor * factor));
            out.px.push_back(v);
        }
    return out;
}

struct Look {
    const char* name;
    // Null where the driver lines have to be joined at run time; what is run comes from `scripts`
    // in the test.
    const char* script; // driver lines that lead to the screen
    int x, y, w, h, factor;
};

const char* const toMap = "wait-for start2 200\ntap start2\nwait-for BtnPlay 200\ntap BtnPlay\n"
                          "wait-for btnCollect 200\ntap btnCollect\nwait-for btnStart 200\nframes 30\n"
                          "tap-at 715 433\nframes 30\n";
// Starts by tapping a step on the map, so it works only straight after `toMap`.
const char* const toLevel6 = "tap Step2\nwait-for btnStart 400\ntap btnStart\nwait-for hint.hint h_props 600\n"
                             "wait-for hint end 30\n";

TEST(Art, TheKeyScreensLookAsStored) {
    const std::string map = toMap, level = map + toLevel6;
    const Look looks[] = {
        {"title", "wait-for start2 200\ntap start2\nwait-for BtnPlay 200\nframes 20\n", 0, 0, 800, 480, 4},
        {"map", toMap, 0, 0, 800, 480, 4},
        // Pemmy wants to go to Granny: the bubble shows both, the hand points at Pemmy.
        {"demand", nullptr, 400, 190, 280, 260, 2},
        // Pemmy left waiting sobs.
        {"sad", nullptr, 400, 310, 100, 140, 1},
        // The grown-up gate over the title screen, after "Rate us" and "Yes", kept sharp enough to read.
        {"gate", nullptr, 0, 0, 800, 480, 1},
        // The gate over level 6, after its logo: the level waits behind the shade.
        {"gate-level", nullptr, 0, 0, 800, 480, 2},
        // Level 7: Mom's bubble stands above her, and the tray carried, its table glows under the hand.
        {"carry", nullptr, 0, 0, 800, 480, 2},
    };
    // Matched to `looks` by position: a look added, removed or moved there needs the same change
    // here. Each script ends with a line break, since the screenshot command is appended directly
    // to it.
    const std::string scripts[] = {
        looks[0].script, looks[1].script,
        level + "tap DGprops\nmove 450 380\ntap pemmy1\nwait-for hint.hint h_musicplayer 60\nwait-for hint end 30\n"
                "tap hitmusicplayer\nwait-for ohint.hint h_wantchair 900\nwait-for ohint end 30\ntap granny1\nmove 615 300\n"
                "tap dropgranny2\nwait-for hint.hint h_wannaGranny 900\nwait-for hint end 30\nframes 3\n",
        level + "frames 210\n",
        "wait-for start2 200\ntap start2\nwait-for btnRateus 200\nframes 10\ntap btnRateus\nframes 5\ntap BtnYes\n"
        "frames 5\n",
        level + "tap circleLogo.btnLogo\nframes 5\n",
        map + "tap Step3\nwait-for btnStart 400\ntap btnStart\nwait-for ohint.hint h_tray 600\nwait-for ohint end 30\n"
              "tap hittray\nmove 500 300\nframes 6\n"};
    // When the variable is set, at any value, each look is stored and then read back, so it is
    // compared with itself and the run does not test the art.
    const bool update = std::getenv("PEMMY_UPDATE_ART") != nullptr;
    for (std::size_t i = 0; i < std::size(looks); ++i) {
        const Look& look = looks[i];
        SCOPED_TRACE(look.name);
        // The game's own look, without the tile of a level the tests may have added.
        testing_support::GameRun::Options shipped;
        shipped.assetsDir = testing_support::shippedAssetsDir();
        // A new game for each look, which is why every script starts again from the title screen.
        testing_support::GameRun game(shipped);
        // The process number keeps test runs going on at the same time from overwriting each
        // other's screenshot.
        fs::path shot = fs::path(::testing::TempDir()) / ("pemmy-art-" + std::to_string(::getpid()) + ".png");
        game.script(scripts[i] + "screenshot " + shot.string());
        Image now = region(readPng(shot), look.x, look.y, look.w, look.h, look.factor);
        fs::remove(shot);
        fs::path stored = fs::path(PEMMY_TEST_DIR) / "art" / "reference" / (std::string(look.name) + ".png");
        if (update) writePng(now, stored);
        Image ref = readPng(stored);
        // These must stop the test: the loop below walks the new picture's pixels and uses the
        // same index in the stored one.
        ASSERT_EQ(ref.w, now.w) << "no stored look at " << stored << " (PEMMY_UPDATE_ART=1 writes it)";
        ASSERT_EQ(ref.h, now.h);
        // Anti-aliasing may move a little; a lost picture, a box in its place or another face may not.
        long off = 0;
        double total = 0;
        for (std::size_t k = 0; k < now.px.size(); ++k) {
            // A pixel counts by its most changed channel. From 0xFF0000 to 0xF00010 the
            // differences are 15, 0 and 16, so it adds 16 to the total and is not counted as off.
            int worst = 0;
            for (int shift : {0, 8, 16})
                worst = std::max(worst, std::abs(static_cast<int>((now.px[k] >> shift) & 0xFF) -
                                                 static_cast<int>((ref.px[k] >> shift) & 0xFF)));
            total += worst;
            if (worst > 48) ++off;
        }
        double share = double(off) / now.px.size();
        // Catches a change confined to one place. The title look has 200 x 120 = 24000 pixels, so
        // 191 may be off but 192 fail.
        EXPECT_LT(share, 0.008) << off << " pixels differ from " << stored;
        // Catches a slight change over the whole picture: if every pixel moved by 4, none would be
        // off, yet the average of 4 fails.
        EXPECT_LT(total / now.px.size(), 3.0) << "on average, from " << stored;
    }
}

} // namespace
