#include "support/FreshFolder.hpp"
#include "support/TestRun.hpp"

#include "runtime/ClassRegistry.hpp"
#include "runtime/FileRead.hpp"
#include "runtime/Settings.hpp"

#include <algorithm>
#include <bit>
#include <charconv>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using testing_support::TestRun;

namespace {
struct Owner : rt::Lifetime {};
} // namespace

TEST(Registry, FirstDefinitionOfANameStaysInForce) {
    TestRun t("symbol Shared size=10x10\n");
    struct A : rt::Sprite { A() { setClassName("A"); } };
    struct B : rt::Sprite { B() { setClassName("B"); } };
    EXPECT_TRUE(t.run.classes().define<A>("Thing"));
    EXPECT_FALSE(t.run.classes().define<B>("Thing"));
    EXPECT_EQ(t.run.classes().create("Thing")->className(), "A");
    // A symbol without code is a plain clip of that symbol.
    auto shared = t.run.classes().createAs<rt::MovieClip>("Shared");
    ASSERT_TRUE(shared);
    EXPECT_TRUE(shared->getBounds());
    EXPECT_TRUE(t.run.classes().isDefined("Shared"));
    EXPECT_FALSE(t.run.classes().isDefined("Nobody"));
}

TEST(Modules, FirstLoadCompletesOnALaterTickAndLaterLoadsAtOnce) {
    TestRun t;
    Owner owner;
    std::string result = "pending";
    t.run.modules().load("fixture", owner, [&](const std::string& e) { result = e; });
    EXPECT_EQ(result, "pending");
    t.frames(1);
    EXPECT_EQ(result, "");
    EXPECT_TRUE(t.run.libraries().findSymbol("FixtureButton"));
    t.run.modules().unload("fixture");
    EXPECT_FALSE(t.run.libraries().findSymbol("FixtureButton"));
    result = "pending";
    t.run.modules().load("fixture", owner, [&](const std::string& e) { result = e; });
    EXPECT_EQ(result, "");
}

// A library is read once for the run: a later load takes the one read before, so a file changed or
// broken since then neither stops nor changes it.
TEST(Modules, ALaterLoadTakesTheLibraryReadBefore) {
    const std::string assets = testing_support::freshFolder("kept-library");
    std::filesystem::create_directories(assets + "/mod");
    std::ofstream(assets + "/mod/mod.lib") << "symbol Kept size=4x4\n";
    rt::RuntimeOptions options = TestRun::options();
    options.assetsDir = assets;
    rt::Runtime run(options);
    Owner owner;
    std::string result = "pending";
    run.modules().load("mod", owner, [&](const std::string& e) { result = e; });
    run.tickFrame();
    ASSERT_EQ(result, "");
    auto kept = run.libraries().findSymbol("Kept");
    ASSERT_TRUE(kept);
    run.modules().unload("mod");
    std::ofstream(assets + "/mod/mod.lib") << "symbol Kept frames=x\n";
    result = "pending";
    run.modules().load("mod", owner, [&](const std::string& e) { result = e; });
    EXPECT_EQ(result, "");
    EXPECT_EQ(run.libraries().findSymbol("Kept"), kept);
}

// The kit's folder is listed once for the run's loads, yet a picture put in or taken out between
// loads is seen: a folder whose entries changed is listed again.
TEST(Modules, AFolderListedForEarlierLoadsIsListedAgainOnceItChanged) {
    namespace fs = std::filesystem;
    const std::string assets = testing_support::freshFolder("kept-listing");
    fs::create_directories(assets + "/kit");
    std::ofstream(assets + "/kit/kit.lib") << "symbol KitThing size=4x4\n";
    for (const char* module : {"one", "two", "three", "four"}) {
        fs::create_directories(assets + "/" + module);
        std::ofstream(assets + "/" + module + "/" + module + ".lib")
            << "symbol Shows_" << module << "\n  shape rect 0 0 4 4 picture=../kit/late.svg\n";
    }
    rt::RuntimeOptions options = TestRun::options();
    options.assetsDir = assets;
    options.strict = false;
    rt::Runtime run(options);
    Owner owner;
    const std::string miss = "asset miss: picture " + assets + "/kit/late.svg";
    // The folder's times moved on by hand: a change within the clock's step would not show.
    auto changeKit = [&, step = 0](bool present) mutable {
        if (present) std::ofstream(assets + "/kit/late.svg") << "<svg/>";
        else fs::remove(assets + "/kit/late.svg");
        fs::last_write_time(assets + "/kit", fs::file_time_type::clock::now() + std::chrono::seconds(++step));
    };
    struct Step {
        const char* module;
        int present; // -1: the kit left as it is
        std::size_t misses;
    };
    for (const Step& s : {Step{"one", -1, 1}, Step{"two", 1, 1}, Step{"three", -1, 1}, Step{"four", 0, 2}}) {
        if (s.present >= 0) changeKit(s.present == 1);
        std::string result = "pending";
        run.modules().load(s.module, owner, [&](const std::string& e) { result = e; });
        run.tickFrame();
        ASSERT_EQ(result, "") << s.module;
        EXPECT_EQ(std::count(run.misses().begin(), run.misses().end(), miss), static_cast<long>(s.misses)) << s.module;
    }
}

namespace {
// A run on assets of its own, with modules to read ahead.
struct AheadRun {
    std::string assets;
    std::unique_ptr<rt::Runtime> run;
    Owner owner;
    explicit AheadRun(const std::string& name) : assets(testing_support::freshFolder(name)) {
        rt::RuntimeOptions options = TestRun::options();
        options.assetsDir = assets;
        run = std::make_unique<rt::Runtime>(options);
    }
    void write(const std::string& file, const std::string& text) {
        std::filesystem::create_directories(std::filesystem::path(assets + "/" + file).parent_path());
        std::ofstream(assets + "/" + file) << text;
    }
    // The load's result, and what it logged.
    std::pair<std::string, std::string> load(const std::string& module) {
        std::string result = "pending";
        ::testing::internal::CaptureStderr();
        run->modules().load(module, owner, [&](const std::string& e) { result = e; });
        run->tickFrame();
        return {result, ::testing::internal::GetCapturedStderr()};
    }
};
} // namespace


// A first load takes the library read ahead, but what it finds is what the files hold when it runs:
// a library changed after it was read ahead, or one whose read failed, is read by the load, which
// reports its own error.
TEST(Modules, AFirstLoadTakesTheLibraryReadAheadWhileItsFilesAreUnchanged) {
    namespace fs = std::filesystem;
    struct Case {
        const char* name;
        const char* before;                          // mod/a.lib as read ahead
        std::function<void(AheadRun&)> change;       // after the read ahead
        const char* symbol;                          // found after the load, or null
        const char* logged;                          // in the load's log, or null
        bool oldStays = false;                       // a.lib's symbol is still there
        bool servedAhead = false;                    // the load took the library read ahead
    };
    // A file's times moved on by hand: a change within the clock's step would not show.
    auto rewrite = [](const char* text) {
        return [text](AheadRun& a) {
            a.write("mod/a.lib", text);
            fs::last_write_time(a.assets + "/mod/a.lib", fs::file_time_type::clock::now() + std::chrono::seconds(5));
        };
    };
    const Case cases[] = {
        {"unchanged", "symbol Old size=4x4\n", [](AheadRun&) {}, "Old", nullptr, true, true},
        {"rewritten", "symbol Old size=4x4\n", rewrite("symbol New size=4x4\n"), "New", nullptr},
        {"a file added", "symbol Old size=4x4\n",
         [](AheadRun& a) {
             a.write("mod/b.lib", "symbol Added size=4x4\n");
             fs::last_write_time(a.assets + "/mod", fs::file_time_type::clock::now() + std::chrono::seconds(5));
         },
         "Added", nullptr, true},
        {"removed", "symbol Old size=4x4\n", [](AheadRun& a) { fs::remove_all(a.assets + "/mod"); }, nullptr,
         "no library file (*.lib) found"},
        {"mended", "symbol Old frames=x\n", rewrite("symbol Mended size=4x4\n"), "Mended", nullptr},
        {"still broken", "symbol Old frames=x\n", [](AheadRun&) {}, nullptr, "a.lib:1:12: not a number: 'x'"},
    };
    for (const Case& c : cases) {
        AheadRun a(std::string("ahead-") + c.name);
        a.write("mod/a.lib", c.before);
        a.run->modules().readAhead("mod");
        a.run->modules().awaitReadsAhead();
        c.change(a);
        auto [result, logged] = a.load("mod");
        EXPECT_EQ(result, c.symbol ? "" : "Cannot load the specified file.") << c.name;
        if (c.symbol) {
            EXPECT_TRUE(a.run->libraries().findSymbol(c.symbol)) << c.name;
        }
        EXPECT_EQ(bool(a.run->libraries().findSymbol("Old")), c.oldStays) << c.name;
        EXPECT_EQ(a.run->modules().loadsReadAhead(), c.servedAhead ? 1 : 0) << c.name;
        if (c.logged) {
            EXPECT_NE(logged.find(c.logged), std::string::npos) << c.name << ": " << logged;
        }
    }
}

// A load need not wait for the player's pause: one asked for at once takes the read under way or
// reads the library itself, and a run ended with reads still asked for ends.
TEST(Modules, ALoadRightAfterItsReadAheadWasAskedForGetsTheLibrary) {
    AheadRun a("ahead-at-once");
    const char* modules[] = {"one", "two", "three"};
    for (const char* m : modules) a.write(std::string(m) + "/" + m + ".lib", std::string("symbol In_") + m + " size=4x4\n");
    for (const char* m : modules) a.run->modules().readAhead(m);
    for (const char* m : {"three", "one"}) {
        EXPECT_EQ(a.load(m).first, "") << m;
        EXPECT_TRUE(a.run->libraries().findSymbol(std::string("In_") + m)) << m;
    }
    AheadRun ended("ahead-ended");
    for (const char* m : modules) ended.write(std::string(m) + "/" + m + ".lib", "symbol X size=4x4\n");
    for (const char* m : modules) ended.run->modules().readAhead(m);
    ended.run.reset();
}

// The first library loaded with a name wins it; when it goes, the next one loaded that has the name
// takes it, and a library loaded again comes after those already there.
TEST(Modules, ASymbolNameGoesToTheFirstLoadedLibraryThatHoldsIt) {
    TestRun t;
    t.addLibrary("symbol Both size=1x1\nsymbol OnlyA size=1x1\n", "a");
    t.addLibrary("symbol Both size=2x2\nsymbol OnlyB size=2x2\n", "b");
    auto& libs = t.run.libraries();
    auto libraryOf = [&](const char* name) -> std::string {
        auto symbol = libs.findSymbol(name);
        for (const auto& l : libs.all())
            if (auto it = l->symbols.find(name); symbol && it != l->symbols.end() && it->second == symbol) return l->name;
        return symbol ? "elsewhere" : "none";
    };
    const auto a = libs.find("a");
    EXPECT_EQ(libraryOf("Both"), "a");
    libs.remove("a");
    EXPECT_EQ(libraryOf("Both"), "b");
    EXPECT_EQ(libraryOf("OnlyA"), "none");
    libs.add(std::const_pointer_cast<rt::AssetLibrary>(a));
    EXPECT_EQ(libraryOf("Both"), "b");
    EXPECT_EQ(libraryOf("OnlyA"), "a");
    libs.remove("b");
    EXPECT_EQ(libraryOf("Both"), "a");
    EXPECT_EQ(libraryOf("OnlyB"), "none");
    libs.clear();
    EXPECT_EQ(libraryOf("Both"), "none");
}

TEST(Modules, LoadFailuresReportTheOneErrorText) {
    TestRun t;
    Owner owner;
    struct Case {
        const char* module;
        bool inject;
    };
    for (auto c : {Case{"missing", false}, Case{"broken", false}, Case{"fixture", true}}) {
        if (c.inject) t.run.modules().injectLoadFailure(c.module, "Cannot load the specified file.");
        std::string result = "pending";
        t.run.modules().load(c.module, owner, [&](const std::string& e) { result = e; });
        t.frames(1);
        EXPECT_EQ(result, "Cannot load the specified file.") << c.module;
    }
    EXPECT_FALSE(t.run.libraries().findSymbol("Fine"));
}

TEST(Library, SyntaxErrorsNameLineAndColumn) {
    struct Case {
        const char* text;
        const char* error;
    };
    for (auto c : {Case{"symbol A frames=x\n", "t.lib:1:10: not a number: 'x'"},
                   Case{"\nchild a B\n", "t.lib:2:1: child outside a symbol"},
                   Case{"symbol A frames=4\n  child a B frames=3-9\n", "t.lib:2:13: frame span 3-9 outside 1-4"},
                   Case{"symbol A\nsymbol A\n", "t.lib:2:8: symbol 'A' defined twice"},
                   Case{"symbol A colour=#fff\n", "t.lib:1:10: unknown option 'colour'"},
                   Case{"symbol A caption=\"open\n", "t.lib:1:10: unterminated quote"},
                   Case{"widget A\n", "t.lib:1:1: unknown line 'widget'"},
                   Case{"frame a sound=S\n", "t.lib:1:1: frame outside a symbol"},
                   Case{"symbol A labels=a,b\n  frame c sound=S\n", "t.lib:2:9: unknown label 'c'"},
                   Case{"symbol A frames=2\n  frame 3 sound=S\n", "t.lib:2:9: frame 3 outside 1-2"},
                   Case{"symbol A labels=a\n  frame a\n", "t.lib:2:3: sound=CLASS expected"},
                   Case{"symbol A labels=a\n  frame a sound=S tone=3\n", "t.lib:2:19: unknown option 'tone'"},
                   Case{"symbol A labels=a,b\n  frame b sound=S\n  frame 2 sound=T\n",
                        "t.lib:3:9: frame 2 has a sound already"},
                   // An option another kind of line knows counts as unknown here; the first in name
                   // order is named, at its last place.
                   Case{"symbol A text=x zz=1 text=y\n", "t.lib:1:22: unknown option 'text'"},
                   Case{"symbol A size=2x2 =5\n", "t.lib:1:19: unknown option ''"},
                   Case{"symbol A\n  child a B fram=1 scale=2\n", "t.lib:2:13: unknown option 'fram'"},
                   Case{"symbol A\n  text t 0 0 9 9 text=\"a longer text\" align=middle\n",
                        "t.lib:2:39: align is left, center or right"}}) {
        std::string error;
        EXPECT_FALSE(rt::AssetLibrary::parse(c.text, "t.lib", error));
        EXPECT_EQ(error, c.error);
    }
}

// Words are read whole however long, quoted parts keep their spaces and escaped quotes, and an
// option given twice keeps its last value.
TEST(Library, WordsAndOptionsReadAsWritten) {
    std::string error;
    auto lib = rt::AssetLibrary::parse("symbol Quite_A_Long_Class_Name frames=0012 size=4x4 caption=x caption=\"two  words\"\n"
                                       "  text t_with_a_long_name 0 0 9 9 text=ab\"c d\\\"e\"f font=12.5\n"
                                       "  child - Another_Long_Class_Name at=-1.25,3 at=7,8\n",
                                       "t.lib", error);
    ASSERT_TRUE(lib) << error;
    const rt::Symbol& s = *lib->symbols.at("Quite_A_Long_Class_Name");
    EXPECT_EQ(s.frames, 12);
    ASSERT_EQ(s.placements.size(), 3u);
    EXPECT_EQ(s.placements[0].graphic.caption, "two  words");
    EXPECT_EQ(s.placements[1].name, "t_with_a_long_name");
    EXPECT_EQ(s.placements[1].text, "abc d\"ef");
    EXPECT_EQ(s.placements[1].fontSize, 12.5);
    EXPECT_EQ(s.placements[2].name, "");
    EXPECT_EQ(s.placements[2].x, 7);
    EXPECT_EQ(s.placements[2].y, 8);
}

TEST(Library, NumbersPastTheFrameRangeAreRefusedBeforeTheyOverflow) {
    struct Case {
        const char* text;
        const char* error;
    };
    for (auto c : {Case{"symbol A frames=3000000000\n", "t.lib:1:10: '3000000000' outside 1-100000"},
                   Case{"symbol A frames=100001\n", "t.lib:1:10: '100001' outside 1-100000"},
                   Case{"symbol A frames=0\n", "t.lib:1:10: '0' outside 1-100000"},
                   Case{"symbol A labels=a,b each=2147483647\n", "t.lib:1:21: '2147483647' outside 1-100000"},
                   Case{"symbol A labels=a,b,c each=50000\n", "t.lib:1:10: label 'c' past frame 100000"},
                   Case{"symbol A labels=2147483648:x\n", "t.lib:1:10: '2147483648' outside 1-100000"},
                   Case{"symbol A stops=1e300\n", "t.lib:1:10: '1e300' outside 1-100000"},
                   Case{"symbol A frames=4\n  child a B frames=2-1e12\n", "t.lib:2:13: '1e12' outside 1-100000"},
                   Case{"symbol A\n  child a B x=nan\n", "t.lib:2:13: not a number: 'nan'"},
                   Case{"symbol A size=infx4\n", "t.lib:1:10: not a number: 'inf'"},
                   // Found by fuzzing: a size past the int range reached the drawing.
                   Case{"symbol A size=140x6e39\n", "t.lib:1:10: '6e39' outside -1000000 to 1000000"},
                   Case{"symbol A\n  child a B scale=-1000001\n", "t.lib:2:13: '-1000001' outside -1000000 to 1000000"}}) {
        std::string error;
        EXPECT_FALSE(rt::AssetLibrary::parse(c.text, "t.lib", error)) << c.text;
        EXPECT_EQ(error, c.error);
    }
    std::string error;
    auto lib = rt::AssetLibrary::parse("symbol A labels=a,b each=50000\n", "t.lib", error);
    ASSERT_TRUE(lib) << error;
    EXPECT_EQ(lib->symbols.at("A")->frames, 100000);
}

TEST(Library, SymbolsThatCannotBeMadeAreRefusedAtLoad) {
    struct Case {
        std::string text;
        std::string error;
    };
    std::string deep, wide;
    for (int i = 0; i < 120; ++i) deep += "symbol D" + std::to_string(i) + "\n  child - D" + std::to_string(i + 1) + "\n";
    // Each level holds ten of the next: 10^5 objects from a few lines.
    for (int i = 0; i < 5; ++i) {
        wide += "symbol W" + std::to_string(i) + "\n";
        for (int k = 0; k < 10; ++k) wide += "  child - W" + std::to_string(i + 1) + "\n";
    }
    wide += "symbol W5\n";
    for (const Case& c : {Case{"symbol A\n  child self A\n", "t.lib:2:1: symbol cycle A -> A"},
                          Case{"symbol A size=4x4\n  child b B\nsymbol B\n  shape rect 0 0 1 1\n  child c C\n"
                               "symbol C\n  child - Unknown\n  child a A frames=1\n",
                               "t.lib:8:1: symbol cycle A -> B -> C -> A"},
                          Case{deep, "t.lib:202:1: symbols nest deeper than 100 levels"},
                          Case{wide, "t.lib:12:1: symbol 'W1' makes more than 10000 objects"}}) {
        std::string error;
        EXPECT_FALSE(rt::AssetLibrary::parse(c.text, "t.lib", error));
        EXPECT_EQ(error, c.error);
    }
}

TEST(Library, OnlyRegularFilesOfBoundedSizeAreRead) {
    namespace fs = std::filesystem;
    fs::path dir = testing::TempDir() + "libfiles-" + std::to_string(::getpid());
    fs::remove_all(dir);
    fs::create_directories(dir / "folder.lib");
    fs::create_symlink("/dev/zero", dir / "zero.lib");
    ASSERT_EQ(::mkfifo((dir / "pipe.lib").c_str(), 0600), 0);
    std::ofstream(dir / "big.lib").close();
    fs::resize_file(dir / "big.lib", rt::AssetLibrary::MaxFileBytes + 1);
    for (auto [name, why] : {std::pair{"zero.lib", ": not a regular file"}, std::pair{"pipe.lib", ": not a regular file"},
                             std::pair{"folder.lib", ": not a regular file"}, std::pair{"none.lib", ": cannot be read"},
                             std::pair{"big.lib", ": larger than 8388608 bytes"}}) {
        std::string error;
        EXPECT_FALSE(rt::AssetLibrary::loadFile((dir / name).string(), error));
        EXPECT_EQ(error, (dir / name).string() + why);
    }
    fs::remove_all(dir);
}

// A folder's names come in name order and each is found, whether names share their first eight
// letters or more, are shorter than that, or hold bytes past ASCII; a folder is not a regular file.
TEST(Library, AFolderListingIsInNameOrderAndFindsEachName) {
    namespace fs = std::filesystem;
    fs::path dir = testing::TempDir() + "listing-" + std::to_string(::getpid());
    fs::remove_all(dir);
    fs::create_directories(dir / "sounds");
    std::vector<std::string> names = {"a", "ab", "abcdefgh", "abcdefgh.wav", "abcdefgg.wav", "abcdefghi",
                                      "b", "\xc3\xa9t\xc3\xa9.svg", "Z.svg", "aunt-arm.svg", "aunt-arm.svg~", "aunt-arms.svg"};
    for (const auto& n : names) std::ofstream(dir / n).close();
    auto listing = rt::FolderListing::read(dir.string());
    ASSERT_TRUE(listing);
    names.push_back("sounds");
    std::sort(names.begin(), names.end());
    ASSERT_EQ(listing->size(), names.size());
    for (std::size_t i = 0; i < names.size(); ++i) {
        EXPECT_EQ(listing->name(i), names[i]);
        EXPECT_EQ(listing->hasRegularFile(names[i]), names[i] != "sounds") << names[i];
    }
    for (const char* absent : {"", "abcdefg", "abcdefgh.wa", "aunt-arm", "c", "\xff"})
        EXPECT_FALSE(listing->hasRegularFile(absent)) << absent;
    fs::remove_all(dir);
}

// Every number is the double nearest its decimal, to the bit, whatever way it is written.
TEST(Library, NumbersReadAsTheNearestDouble) {
    for (const char* n : {"0", "-0", "7", "-12", "00012", "0.1", "-0.1", "0.3", "2.675", "1.005", "-3.14159265358979",
                          "999999.999999999", "0.000000000000001", "123456.789012345", "123456.7890123456",
                          "0.1234567890123456", "1e2", "1.5e-3", ".5", "-.25", "5."}) {
        std::string error;
        auto lib = rt::AssetLibrary::parse(std::string("symbol A\n  child a B x=") + n + "\n", "t.lib", error);
        ASSERT_TRUE(lib) << n << ": " << error;
        double expected = 0;
        std::from_chars(n, n + std::strlen(n), expected);
        EXPECT_EQ(std::bit_cast<std::uint64_t>(lib->symbols.at("A")->placements.back().x),
                  std::bit_cast<std::uint64_t>(expected))
            << n;
    }
}

// The limits themselves are let in: a number of a million either way, a file of exactly 8 MiB.
TEST(Library, TheLimitsThemselvesAreLetIn) {
    std::string error;
    auto lib = rt::AssetLibrary::parse("symbol A size=1000000x1000000\n  child a B at=-1000000,1000000 scale=1000000\n",
                                       "t.lib", error);
    ASSERT_TRUE(lib) << error;
    EXPECT_DOUBLE_EQ(lib->symbols.at("A")->placements.back().x, -1000000);
    EXPECT_DOUBLE_EQ(lib->symbols.at("A")->placements.back().y, 1000000);

    namespace fs = std::filesystem;
    fs::path file = testing::TempDir() + "libsize-" + std::to_string(::getpid()) + ".lib";
    std::string text = "symbol A\n# ";
    text += std::string(rt::AssetLibrary::MaxFileBytes - text.size() - 1, 'x') + "\n";
    ASSERT_EQ(text.size(), 8u << 20);
    std::ofstream(file, std::ios::binary) << text;
    lib = rt::AssetLibrary::loadFile(file.string(), error);
    EXPECT_TRUE(lib && lib->symbols.count("A")) << error;
    fs::remove(file);
}

TEST(Library, LabelSpansAndCompactSymbols) {
    std::string error;
    auto lib = rt::AssetLibrary::parse(R"(
symbol Mood labels=normal,watch,tense each=5 size=50x80 center fill=#ffcc00
  child tear Drop frames=tense
  text - 0 0 50 20 text="hi \"you\"" align=center
)", "t.lib", error);
    ASSERT_TRUE(lib) << error;
    auto& s = *lib->symbols.at("Mood");
    EXPECT_EQ(s.frames, 15);
    EXPECT_EQ(s.labels.at(11), "tense");
    ASSERT_EQ(s.placements.size(), 3u);
    EXPECT_DOUBLE_EQ(s.placements[0].graphic.x, -25);
    EXPECT_EQ(s.placements[1].firstFrame, 11);
    EXPECT_EQ(s.placements[1].lastFrame, 15);
    EXPECT_EQ(s.placements[2].text, "hi \"you\"");
}

TEST(StrictMode, AnyMissFailsAndANormalRunGoesOnQuietly) {
    TestRun t("symbol A labels=one\n");
    auto a = rt::make<rt::MovieClip>("A");
    EXPECT_THROW(a->gotoAndStop("two"), rt::AssetMiss);
    EXPECT_THROW(rt::make<rt::MovieClip>("Nobody"), rt::AssetMiss);
    EXPECT_THROW(t.run.classes().create("Nobody"), rt::AssetMiss);
    t.run.setStrict(false);
    a->gotoAndStop("two");
    EXPECT_EQ(a->currentFrame(), 1);
    auto empty = rt::make<rt::MovieClip>("Nobody");
    EXPECT_EQ(empty->totalFrames(), 1);
    EXPECT_EQ(t.run.misses().size(), 5u);
}

#include "support/LibraryCheck.hpp"

TEST(Library, FrameScriptsInCodeMustFitTheirSymbols) {
    TestRun t("symbol Short frames=3\nsymbol Long frames=9\n");
    struct Short : rt::MovieClip {
        Short() : MovieClip("Short") { addFrameScript(5, [] {}); }
    };
    struct Long : rt::MovieClip {
        Long() : MovieClip("Long") { addFrameScript(9, [] {}); }
    };
    t.run.classes().define<Short>("Short");
    t.run.classes().define<Long>("Long");
    EXPECT_EQ(testing_support::scriptsOutsideTheirSymbols(t.run),
              std::vector<std::string>{"Short: a script on frame 5 of 3"});
}

// A module's library may be split over files, read in name order as one: a name given in two of
// them is refused naming the later file, and the parts are checked as a whole.
TEST(Library, AModuleSplitOverFilesIsCheckedAsOne) {
    namespace fs = std::filesystem;
    fs::path assets = testing::TempDir() + "libsplit-" + std::to_string(::getpid());
    fs::remove_all(assets);
    struct Case {
        std::string a, b, error;
    };
    for (const Case& c : {Case{"symbol A\n  child b B\n", "symbol B\n  shape rect 0 0 1 1\n", ""},
                          Case{"symbol A\n  child b B\n", "sound S tone=440\n\nsymbol B\n  child a A\n",
                               "/m/b.lib:4:1: symbol cycle A -> B -> A"},
                          Case{"symbol A\nsymbol B\n", "\nsymbol B\n", "/m/b.lib:2:1: symbol 'B' already defined in another file of m"},
                          Case{"sound S tone=440\n", "sound S tone=220\n", "/m/b.lib: sound 'S' already defined in another file of m"}}) {
        fs::create_directories(assets / "m");
        std::ofstream(assets / "m/a.lib") << c.a;
        std::ofstream(assets / "m/b.lib") << c.b;
        rt::RuntimeOptions o;
        o.assetsDir = assets.string();
        rt::Runtime run(o);
        std::string error = run.modules().check("m");
        EXPECT_EQ(error, c.error.empty() ? "" : assets.string() + c.error) << c.a << "+" << c.b;
        fs::remove_all(assets);
    }
}

// A library shared by modules: each {name} takes the module's value, a line where one stands empty
// is left out, a {?name} may stand empty, and lines keep their numbers for the errors.
TEST(Library, ASharedLibraryIsFilledInWithEachModulesValues) {
    const rt::AssetLibrary::Values values{{"m", "Step7"}, {"none", ""}, {"flag", "hidden"}, {"off", ""}};
    struct Case {
        std::string text, filled, error;
    };
    for (const Case& c : {Case{"symbol A_{m}\n  child b B_{m}_{m} at=1,2\n", "symbol A_Step7\n  child b B_Step7_Step7 at=1,2\n", ""},
                          Case{"symbol A\n  child b {none}\n  child c C\n", "symbol A\n\n  child c C\n", ""},
                          Case{"  child b B {?flag}\n  child c C {?off}\n", "  child b B hidden\n  child c C \n", ""},
                          Case{"symbol A\n\n  child b {nobody}\n", "", "lib:3:11: no value for {nobody}"},
                          Case{"symbol A_{m\n", "", "lib:1:10: '{' without '}'"}}) {
        std::string text = c.text, error;
        EXPECT_EQ(rt::AssetLibrary::fillIn(text, values, "lib", error), c.error.empty()) << c.text;
        EXPECT_EQ(error, c.error);
        if (c.error.empty()) {
            EXPECT_EQ(text, c.filled);
        }
    }
}

// A module reads the libraries it shares after its own files, with its values, as one library.
TEST(Library, AModuleReadsTheLibrariesItSharesWithItsValues) {
    namespace fs = std::filesystem;
    const fs::path assets = testing_support::freshFolder("libshared");
    fs::create_directories(assets / "m");
    fs::create_directories(assets / "common");
    std::ofstream(assets / "m/own.lib") << "symbol Own_m\n  child w Widget_m\n";
    std::ofstream(assets / "common/frame.lib") << "symbol Widget_{module}\n  child x {extra}\n  shape rect 0 0 4 4\n";
    auto before = rt::ModuleCatalog::shareLibraries([](const std::string& module) {
        std::vector<rt::ModuleCatalog::SharedLibrary> shared;
        if (module == "m") shared.push_back({"common/frame.lib", {{"module", "m"}, {"extra", ""}}});
        return shared;
    });
    std::string error;
    auto lib = rt::Modules::readLibrary(assets.string(), "m", error);
    ASSERT_TRUE(lib) << error;
    ASSERT_TRUE(lib->symbols.count("Widget_m"));
    EXPECT_EQ(lib->symbols.at("Widget_m")->placements.size(), 1u) << "the child without a class is left out";
    EXPECT_EQ(lib->symbols.at("Widget_m")->library, "m");
    // The module's own files may not define what the shared one does.
    std::ofstream(assets / "m/own.lib") << "symbol Own_m\nsymbol Widget_m\n";
    EXPECT_FALSE(rt::Modules::readLibrary(assets.string(), "m", error));
    EXPECT_EQ(error, (assets / "common/frame.lib").string() + ":1:1: symbol 'Widget_m' already defined in another file of m");
    rt::ModuleCatalog::shareLibraries(std::move(before));
    fs::remove_all(assets);
}

// With no file handle left, a module's folder cannot be listed: the game says so, rather than that
// the folder holds no library.
TEST(Library, AGameOutOfFileHandlesSaysSo) {
    TestRun t;
    rlimit was{};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &was), 0);
    // The lowest free handle: every one below it is taken, so with the limit there none is left.
    const int lowest = ::dup(0);
    ASSERT_GE(lowest, 0);
    ::close(lowest);
    rlimit none = was;
    none.rlim_cur = static_cast<rlim_t>(lowest);
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &none), 0);
    const std::string error = t.run.modules().check("fixture");
    std::exception_ptr refused;
    try {
        rt::Settings::load(PEMMY_TEST_DIR "/../config/settings.json");
    } catch (...) {
        refused = std::current_exception(); // read once handles are back: the sanitizers need some
    }
    ::setrlimit(RLIMIT_NOFILE, &was);
    std::string settings;
    try {
        if (refused) std::rethrow_exception(refused);
    } catch (const std::exception& e) {
        settings = e.what();
    }
    EXPECT_NE(error.find(": cannot be read: the game has run out of file handles"), std::string::npos) << error;
    EXPECT_NE(settings.find(": cannot be read (the game has run out of file handles"), std::string::npos) << settings;
}
