#include "support/TestRun.hpp"

#include "runtime/ClassRegistry.hpp"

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
    t.run.loadModule("fixture", owner, [&](const std::string& e) { result = e; });
    EXPECT_EQ(result, "pending");
    t.frames(1);
    EXPECT_EQ(result, "");
    EXPECT_TRUE(t.run.findSymbol("FixtureButton"));
    t.run.unloadModule("fixture");
    EXPECT_FALSE(t.run.findSymbol("FixtureButton"));
    result = "pending";
    t.run.loadModule("fixture", owner, [&](const std::string& e) { result = e; });
    EXPECT_EQ(result, "");
}

TEST(Modules, LoadFailuresReportTheOneErrorText) {
    TestRun t;
    Owner owner;
    struct Case {
        const char* module;
        bool inject;
    };
    for (auto c : {Case{"missing", false}, Case{"broken", false}, Case{"fixture", true}}) {
        if (c.inject) t.run.injectLoadFailure(c.module, "Cannot load the specified file.");
        std::string result = "pending";
        t.run.loadModule(c.module, owner, [&](const std::string& e) { result = e; });
        t.frames(1);
        EXPECT_EQ(result, "Cannot load the specified file.") << c.module;
    }
    EXPECT_FALSE(t.run.findSymbol("Fine"));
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
                   Case{"widget A\n", "t.lib:1:1: unknown line 'widget'"}}) {
        std::string error;
        EXPECT_FALSE(rt::AssetLibrary::parse(c.text, "t.lib", error));
        EXPECT_EQ(error, c.error);
    }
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
