#include "fuzz/Targets.hpp"

#include "runtime/AssetLibrary.hpp"
#include "runtime/LocalStore.hpp"
#include "runtime/MovieClip.hpp"
#include "runtime/Runtime.hpp"
#include "runtime/SdlRenderer.hpp"
#include "runtime/Settings.hpp"
#include "runtime/SilentSound.hpp"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>

#include <unistd.h>

namespace fs = std::filesystem;

namespace fuzz {

namespace {

const fs::path& scratchDir() {
    static const fs::path dir = fs::temp_directory_path() / ("pemmy-fuzz-" + std::to_string(::getpid()));
    return dir;
}

// A folder of this process's own, emptied for each input and removed at exit.
fs::path scratch() {
    const fs::path& dir = scratchDir(); // made before the exit handler, so it outlives it
    static const bool cleanedAtExit = std::atexit([] {
        std::error_code ec;
        fs::remove_all(scratchDir(), ec);
    }) == 0;
    (void)cleanedAtExit;
    std::error_code ec;
    fs::remove_all(dir, ec);
    fs::create_directories(dir, ec);
    return dir;
}

void writeFile(const fs::path& path, const std::uint8_t* data, std::size_t size) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

[[noreturn]] void fault(const char* what) {
    std::fprintf(stderr, "fuzz fault: %s\n", what);
    std::abort();
}

} // namespace

int assetLibrary(const std::uint8_t* data, std::size_t size) {
    std::string error;
    auto lib = rt::AssetLibrary::parse(std::string(reinterpret_cast<const char*>(data), size), "fuzz/fuzz.lib", error);
    if (!lib) {
        if (error.rfind("fuzz/fuzz.lib:", 0) != 0) fault("a parse error that does not name the file");
        return 0;
    }
    rt::RuntimeOptions options;
    options.dataDir = scratch().string();
    rt::Runtime run(options);
    run.setSoundBackend(std::make_unique<rt::SilentSoundBackend>());
    run.libraries().add(lib);
    // Plays at most this many frames of all symbols together, so that one input stays quick.
    long budget = 2000;
    for (auto& [name, symbol] : lib->symbols) {
        auto clip = rt::make<rt::MovieClip>(name);
        run.stage().addChild(clip);
        clip->getBounds();
        for (int f = 1; f < symbol->frames && budget > 0; ++f, --budget) clip->nextFrame();
        for (auto& [frame, label] : symbol->labels) clip->gotoAndPlay(label);
        run.tickFrame();
        // A small picture: every number of the library reaches the drawing.
        rt::BitmapData picture(40, 24, false, 0xFFFFFFFF);
        rt::drawIntoBitmap(picture, *clip);
        run.stage().removeChild(clip);
    }
    return 0;
}

int store(const std::uint8_t* data, std::size_t size) {
    const fs::path dir = scratch();
    writeFile(dir / "save.sqlite", data, size);
    std::map<std::string, rt::StoreValue> record;
    {
        auto s = rt::LocalStore::open(dir.string(), "save");
        for (const std::string& key : s->keys()) s->get(key);
        s->set("coins", std::int32_t{7});
        s->set("name", std::string("Pemmy"));
        s->set("level1", true);
        if (s->flush() != rt::FlushStatus::Flushed) return 0; // busy or no room: kept and retried
        for (const std::string& key : s->keys()) record[key] = s->get(key);
    }
    auto again = rt::LocalStore::open(dir.string(), "save");
    for (auto& [key, value] : record)
        if (again->get(key) != value) fault("a flushed record did not come back");
    if (again->keys().size() != record.size()) fault("the store holds keys that were not written");
    return 0;
}

int settingsFile(const std::uint8_t* data, std::size_t size) {
    const fs::path file = scratch() / "settings.json";
    writeFile(file, data, size);
    try {
        rt::Settings s = rt::Settings::load(file.string());
        s.has("links.home");
    } catch (const rt::SettingsError& e) {
        if (std::string(e.what()).find(file.string()) == std::string::npos) fault("an error that does not name the file");
    }
    return 0;
}

int picture(const std::uint8_t* data, std::size_t size) {
    const fs::path dir = scratch();
    rt::RuntimeOptions options;
    options.dataDir = dir.string();
    rt::Runtime run(options);
    for (const char* name : {"fuzz.svg", "fuzz.png"}) {
        const fs::path file = dir / name;
        writeFile(file, data, size);
        auto sprite = rt::make<rt::Sprite>();
        rt::Graphic g;
        g.shape = rt::Graphic::Shape::Rect;
        g.width = 30;
        g.height = 20;
        g.picture = file.string();
        sprite->editGraphics().push_back(g);
        run.stage().addChild(sprite);
        // Two sizes: a vector picture is rasterised for each.
        for (int side : {40, 96}) {
            rt::BitmapData shot(side, side, false, 0xFFFFFFFF);
            sprite->scaleX = sprite->scaleY = side / 30.0;
            rt::drawIntoBitmap(shot, run.stage());
        }
        run.stage().removeChild(sprite);
    }
    for (const std::string& miss : run.misses())
        if (miss.find(dir.string()) == std::string::npos) fault("a picture miss that does not name the file");
    return 0;
}

const std::vector<Named>& targets() {
    static const std::vector<Named> all{
        {"asset_library", assetLibrary}, {"store", store}, {"settings", settingsFile}, {"picture", picture}};
    return all;
}

} // namespace fuzz
