// The program as a player or a script starts it: what it refuses, and how it ends. Each run has a
// time limit, so that an input that never ends fails the test instead of hanging it.
#include "support/FreshFolder.hpp"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;
using testing_support::freshFolder;

namespace {

const std::string fixture = " --strict --assets " PEMMY_TEST_DIR "/fixtures/assets --start fixture:FixtureRoot";

struct Result {
    int code;
    std::string out;
};

// Runs a shell command line with PROGRAM standing for the program; 124 when it had to be stopped.
Result runShell(const std::string& line) {
    std::string cmd = line;
    for (auto at = cmd.find("PROGRAM"); at != std::string::npos; at = cmd.find("PROGRAM"))
        cmd.replace(at, 7, "timeout -k 5 60 " PEMMY_BINARY);
    cmd = "( " + cmd + " ) 2>&1";
    std::array<char, 512> buf{};
    Result r{0, ""};
    FILE* p = popen(cmd.c_str(), "r");
    while (fgets(buf.data(), buf.size(), p)) r.out += buf.data();
    int status = pclose(p);
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return r;
}

// Every file of a folder with its contents and time of change.
std::map<std::string, std::string> snapshot(const std::string& dir) {
    std::map<std::string, std::string> files;
    for (auto& e : fs::recursive_directory_iterator(dir)) {
        std::ifstream in(e.path(), std::ios::binary);
        std::string text((std::istreambuf_iterator<char>(in)), {});
        files[e.path().string()] = text + "@" + std::to_string(fs::last_write_time(e.path()).time_since_epoch().count());
    }
    return files;
}

} // namespace

TEST(Program, PrintsItsVersionAndWhatAPlayerMayUse) {
    auto version = runShell("PROGRAM --version");
    EXPECT_EQ(version.code, 0) << version.out;
    EXPECT_EQ(version.out, std::string("pemmy ") + PEMMY_VERSION + "\n");
    auto help = runShell("PROGRAM --help");
    EXPECT_EQ(help.code, 0) << help.out;
    for (const char* says : {"--version", "--data-dir", "--headless", "F11", "Alt+Enter", "Escape", "full screen"})
        EXPECT_NE(help.out.find(says), std::string::npos) << says << "\n" << help.out;
    // The manual page lists every option the help does, short names too.
    std::ifstream page(PEMMY_TEST_DIR "/../packaging/pemmy.6.in");
    std::string pageText((std::istreambuf_iterator<char>(page)), {});
    pageText = std::regex_replace(pageText, std::regex(R"(\\-)"), "-");
    const std::regex option(R"((?:^|\n) +(-[a-z]|--[a-z-]+)(?:,(--[a-z-]+))?)");
    std::set<std::string> names;
    for (std::sregex_iterator it(help.out.begin(), help.out.end(), option), end; it != end; ++it)
        for (int name = 1; name <= 2; ++name)
            if ((*it)[name].matched) names.insert((*it)[name]);
    EXPECT_TRUE(names.count("-h") && names.count("--headless")) << help.out;
    for (const std::string& name : names)
        EXPECT_TRUE(std::regex_search(pageText, std::regex("(^|[\\s\"])" + name + "($|[^a-z-])"))) << name << " is not in the manual page";
}

// Every wrong option or value ends with the one code for it, naming what is wrong, and leaves no
// file behind (an empty data folder would be the folder the game was started in). The help and the
// manual page list the same exit codes.
TEST(Program, AWrongOptionEndsWithTheDocumentedCodeNamingIt) {
    std::string dir = freshFolder("options");
    struct Case {
        std::string args, says;
    };
    const Case cases[] = {
        {"--bogus", "--bogus"},       {"extra", "extra"},           {"--fps 0", "--fps"},
        {"--fps", "--fps"},           {"--seed x", "--seed"},       {"--data-dir ''", "--data-dir"},
        {"--data-dir", "--data-dir"},
    };
    for (const auto& c : cases) {
        auto r = runShell("cd " + dir + " && PROGRAM --headless" + fixture + " " + c.args + " </dev/null");
        EXPECT_EQ(r.code, 1) << c.args << "\n" << r.out;
        EXPECT_NE(r.out.find(c.says), std::string::npos) << c.args << "\n" << r.out;
        EXPECT_NE(r.out.find("Run with --help"), std::string::npos) << c.args << "\n" << r.out;
    }
    EXPECT_TRUE(fs::is_empty(dir));

    // The codes each lists: "N when" or "N for" in the help's exit status, ".B N" in the page's.
    auto codes = [](const std::string& text, const std::string& from, const std::regex& code) {
        std::set<std::string> found;
        auto at = text.find(from);
        if (at == std::string::npos) return found;
        std::string part = text.substr(at, text.find("\n\n", at) - at);
        part = part.substr(0, part.find("\n.SH", 1));
        for (std::sregex_iterator it(part.begin(), part.end(), code), end; it != end; ++it) found.insert((*it)[1]);
        return found;
    };
    auto help = runShell("PROGRAM --help");
    std::ifstream page(PEMMY_TEST_DIR "/../packaging/pemmy.6.in");
    std::string pageText((std::istreambuf_iterator<char>(page)), {});
    const std::set<std::string> used = {"0", "1", "2"};
    EXPECT_EQ(codes(help.out, "Exit status:", std::regex(R"(\b(\d+) (?:when|for)\b)")), used) << help.out;
    EXPECT_EQ(codes(pageText, ".SH EXIT STATUS", std::regex(R"(\n\.B (\d+)\n)")), used) << pageText;
}

// Progress goes to the data folder, what a run leaves behind (the screen log) to the state folder,
// each the one the desktop's variables name when they are absolute paths; relative ones are ignored.
// With --data-dir, everything is kept in that folder.
TEST(Program, KeepsProgressAndStateInTheirOwnFolders) {
    std::string dir = freshFolder("folders");
    fs::create_directories(dir + "/started-in");
    struct Case {
        std::string env, data, state;
    };
    const std::string home = dir + "/home";
    const Case cases[] = {
        {"-u XDG_DATA_HOME -u XDG_STATE_HOME HOME=" + home, home + "/.local/share/pemmy", home + "/.local/state/pemmy"},
        {"HOME=" + home + " XDG_DATA_HOME=relative XDG_STATE_HOME=relative", home + "/.local/share/pemmy",
         home + "/.local/state/pemmy"},
        {"HOME=" + home + " XDG_DATA_HOME=" + dir + "/xdg-data XDG_STATE_HOME=" + dir + "/xdg-state",
         dir + "/xdg-data/pemmy", dir + "/xdg-state/pemmy"},
    };
    for (const auto& c : cases) {
        fs::remove_all(home);
        auto r = runShell("cd " + dir + "/started-in && echo 'wait-for start2 200' | env " + c.env + " PROGRAM --headless --strict");
        ASSERT_EQ(r.code, 0) << c.env << "\n" << r.out;
        EXPECT_TRUE(fs::exists(c.data + "/Spinnet004.sqlite")) << c.env;
        EXPECT_TRUE(fs::exists(c.state + "/analytics.log")) << c.env;
        EXPECT_FALSE(fs::exists(c.data + "/analytics.log")) << c.env;
        EXPECT_TRUE(fs::is_empty(dir + "/started-in")) << c.env;
    }
    std::string own = dir + "/own";
    auto r = runShell("echo 'wait-for start2 200' | env HOME=" + home + " XDG_STATE_HOME=" + dir +
                      "/xdg-state PROGRAM --headless --strict --data-dir " + own);
    ASSERT_EQ(r.code, 0) << r.out;
    EXPECT_TRUE(fs::exists(own + "/Spinnet004.sqlite"));
    EXPECT_TRUE(fs::exists(own + "/analytics.log"));
}

// A pipe, a device or an endless line would block the start, fill the memory or run nothing and
// report success; each is refused naming what it is, exit 1.
TEST(Program, RefusesInputsThatNeverEnd) {
    std::string dir = freshFolder("endless");
    std::string fifo = dir + "/settings.fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::string data = " --data-dir " + dir + "/data";
    std::string script = " --script " PEMMY_TEST_DIR "/fixtures/fixture.script";
    struct Case {
        std::string line;
        int code;
        std::string says;
    };
    const Case cases[] = {
        {"PROGRAM --headless --settings " + fifo + data + fixture + script, 1,
         "pemmy: settings file " + fifo + ": not a regular file"},
        {"PROGRAM --headless --settings /dev/zero" + data + fixture + script, 1,
         "pemmy: settings file /dev/zero: not a regular file"},
        {"PROGRAM --headless --script /dev/zero" + data + fixture, 1, "error: cannot read script /dev/zero: it is a device"},
        {"PROGRAM --script /dev/zero" + data + fixture, 1, "error: cannot read script /dev/zero: it is a device"},
        {"tr '\\0' x </dev/zero | PROGRAM --headless" + data + fixture, 1, "error: line 1: longer than 65536 characters"},
        {"(echo 'frames 1'; head -c 70000 /dev/zero | tr '\\0' x) | PROGRAM --headless" + data + fixture, 1,
         "error: line 2: longer than 65536 characters"},
        // A script made on the fly, through a pipe, still plays.
        {"printf 'frames 1\\necho played\\n' | PROGRAM --headless" + data + fixture, 0, "played"},
        {"mkfifo " + dir + "/script.fifo && (printf 'echo played\\n' > " + dir + "/script.fifo &) && PROGRAM --headless" +
             data + fixture + " --script " + dir + "/script.fifo",
         0, "played"},
    };
    for (const auto& c : cases) {
        auto r = runShell(c.line);
        EXPECT_EQ(r.code, c.code) << c.line << "\n" << r.out.substr(0, 2000);
        EXPECT_NE(r.out.find(c.says), std::string::npos) << c.line << "\n" << r.out.substr(0, 2000);
    }
    // A line just short of the limit is read and run (a comment).
    std::string longComment = dir + "/long.script";
    std::ofstream(longComment) << '#' << std::string(65535, 'x') << "\necho read\n";
    auto r = runShell("PROGRAM --headless" + data + fixture + " --script " + longComment);
    EXPECT_EQ(r.code, 0) << r.out.substr(0, 400);
    EXPECT_NE(r.out.find("read"), std::string::npos);
}

// Without a display the game must not run unseen: it says so at once and ends with 2.
TEST(Program, WithNoDisplayEndsAtOnceSayingSo) {
    std::string data = " --data-dir " + freshFolder("nodisplay");
    auto started = std::chrono::steady_clock::now();
    auto r = runShell("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER PROGRAM" + data + fixture);
    EXPECT_EQ(r.code, 2) << r.out;
    EXPECT_NE(r.out.find("pemmy: no display can be opened"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("run the game with --headless"), std::string::npos) << r.out;
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(30));
    // Headless still plays without one.
    auto headless = runShell("env -u DISPLAY -u WAYLAND_DISPLAY PROGRAM --headless" + data + fixture +
                             " --script " PEMMY_TEST_DIR "/fixtures/fixture.script");
    EXPECT_EQ(headless.code, 0) << headless.out;
}

// Two copies saving over each other lose what the other bought: the second is refused while the
// first plays, and leaves the first's files as they were. Copies on other folders play side by side.
TEST(Program, ASecondCopyOnADataFolderIsRefusedWhileTheFirstPlays) {
    std::string dir = freshFolder("lock");
    std::string data = dir + "/data", fifo = dir + "/first.fifo", done = dir + "/first.exit";
    fs::create_directories(data);
    std::ofstream(data + "/kept.sqlite") << "the first copy's progress";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // The first copy plays what the test writes into the pipe, until the test closes it.
    std::string first = "(timeout -k 5 60 " PEMMY_BINARY " --headless --data-dir " + data + fixture + " --script " + fifo +
                        " >" + dir + "/first.out 2>&1; echo $? >" + done + ".tmp; mv " + done + ".tmp " + done + ") &";
    ASSERT_EQ(std::system(first.c_str()), 0);
    int pipe = ::open(fifo.c_str(), O_WRONLY); // returns once the first copy reads its script
    ASSERT_GE(pipe, 0);
    const std::string line = "frames 1\n";
    ASSERT_EQ(::write(pipe, line.data(), line.size()), static_cast<ssize_t>(line.size()));

    auto before = snapshot(data);
    // The whole game, which writes its progress and logs at its start if let through. In the window
    // it would also show a message box; with no display here, the box cannot wait.
    for (const char* mode : {"echo 'frames 48' | PROGRAM --headless", "env -u DISPLAY -u WAYLAND_DISPLAY PROGRAM"}) {
        auto second = runShell(std::string(mode) + " --data-dir " + data);
        EXPECT_EQ(second.code, 1) << mode << "\n" << second.out;
        EXPECT_NE(second.out.find("already running on the data folder " + data), std::string::npos) << second.out;
    }
    EXPECT_EQ(snapshot(data), before);
    auto elsewhere = runShell("PROGRAM --headless --data-dir " + dir + "/other" + fixture +
                              " --script " PEMMY_TEST_DIR "/fixtures/fixture.script");
    EXPECT_EQ(elsewhere.code, 0) << elsewhere.out;

    ::close(pipe); // the first copy's script ends, and so does it
    for (int i = 0; i < 600 && !fs::exists(done); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    std::ifstream exit(done);
    int code = -1;
    exit >> code;
    EXPECT_EQ(code, 0);
    auto after = runShell("PROGRAM --headless --data-dir " + data + fixture + " --script " PEMMY_TEST_DIR "/fixtures/fixture.script");
    EXPECT_EQ(after.code, 0) << "the folder is free once the first copy ends\n" << after.out;
}

// The window, its drawing and sound are a module the program loads beside itself when it first
// needs them. Without it, or with a file there that is no module, a headless game still plays; a
// screenshot is a script error naming the module, and the window is refused at once with exit 1.
TEST(Program, WithoutItsWindowModuleStillPlaysHeadlessAndSaysWhatIsMissing) {
    // A program out of its build tree is an installed one: laid out as one, its module left out.
    std::string dir = freshFolder("nomodule");
    fs::create_directories(dir + "/games");
    fs::create_directories(dir + "/lib/games/pemmy");
    fs::create_directories(dir + "/share/games/pemmy");
    ASSERT_EQ(std::system(("cp " PEMMY_BINARY " " + dir + "/games/pemmy").c_str()), 0);
    fs::copy_file(PEMMY_TEST_DIR "/../config/settings.json", dir + "/share/games/pemmy/settings.json");
    std::string copy = "timeout -k 5 60 " + dir + "/games/pemmy --data-dir " + dir + "/data" + fixture;
    std::string script = dir + "/shot.script";
    std::ofstream(script) << "frames 2\necho played\nscreenshot " << dir << "/shot.png\necho drawn\n";
    const std::string module = dir + "/lib/games/pemmy/pemmy-window.so";
    for (const char* broken : {"", "not a module"}) {
        if (*broken) std::ofstream(module) << broken;
        auto headless = runShell(copy + " --headless --script " + script);
        EXPECT_EQ(headless.code, 1) << headless.out;
        EXPECT_NE(headless.out.find("played"), std::string::npos) << headless.out;
        EXPECT_NE(headless.out.find("screenshot: the window module " + std::string(*broken ? "cannot be loaded" : module + " is missing")),
                  std::string::npos) << headless.out;
        EXPECT_EQ(headless.out.find("drawn"), std::string::npos) << headless.out;
        EXPECT_FALSE(fs::exists(dir + "/shot.png"));

        auto window = runShell(copy);
        EXPECT_EQ(window.code, 1) << window.out;
        EXPECT_NE(window.out.find("pemmy: the window cannot be opened: the window module"), std::string::npos) << window.out;
    }
    // The module beside the program it was built with serves its screenshots.
    auto shot = runShell("PROGRAM --headless --data-dir " + dir + "/data2" + fixture + " --script " + script);
    EXPECT_EQ(shot.code, 0) << shot.out;
    EXPECT_TRUE(fs::exists(dir + "/shot.png"));
}

// A script fed through a pipe gets its answers while the pipe is still open: a peer that waits for
// the answer to one line before it sends the next must not wait for ever.
TEST(Program, AnswersAPipedScriptBeforeItsInputEnds) {
    std::string dir = freshFolder("piped");
    std::string out = dir + "/out.txt";
    // The writer waits up to 10 s for the first answer, then sends a line saying whether it came.
    Result r = runShell("{ echo 'echo asked'; for i in $(seq 200); do grep -q asked " + out +
                        " 2>/dev/null && break; sleep 0.05; done; grep -q asked " + out +
                        " && echo 'echo answered' || echo 'echo not answered'; } | PROGRAM --headless --seed 1 --data-dir " +
                        dir + "/data" + fixture + " > " + out + "; cat " + out);
    EXPECT_EQ(r.code, 0) << r.out;
    EXPECT_EQ(r.out, "asked\nanswered\n");
}

// A headless run ends once its script has, after saving all it holds: the next run finds every value
// the first one held, now on the disk, and what the first one printed came through the pipe whole.
TEST(Program, AHeadlessRunSavesAllItHoldsBeforeItEnds) {
    std::string data = freshFolder("kept") + "/data";
    const std::string run = "printf 'wait-for start2 200\\nprint store\\n' | PROGRAM --headless --strict --seed 1 --data-dir " + data;
    Result first = runShell(run);
    Result second = runShell(run);
    ASSERT_EQ(first.code, 0) << first.out;
    ASSERT_EQ(second.code, 0) << second.out;
    ASSERT_NE(first.out.find("\"totalCoins\":{\"saved\":false"), std::string::npos) << first.out;
    std::string saved = first.out;
    for (auto at = saved.find("\"saved\":false"); at != std::string::npos; at = saved.find("\"saved\":false", at))
        saved.replace(at, 13, "\"saved\":true");
    EXPECT_EQ(second.out, saved);
}

namespace {

// The first grown-up gate of a new player's run (the title's Rate-us card), as the gate asks it, and
// the seed the run logged ("" when it logged none).
struct FirstGate {
    std::string words, seed;
};

FirstGate firstGate(const std::string& dir, const std::string& options) {
    static int runs = 0;
    const std::string data = dir + "/data" + std::to_string(++runs);
    auto r = runShell("printf 'wait-for start2 200\\ntap start2\\nwait-for BtnPlay 200\\ntap btnRateus\\ntap BtnYes\\n"
                      "print tree grownUpGate.question\\n' | PROGRAM --headless --strict --data-dir " + data + options);
    EXPECT_EQ(r.code, 0) << r.out;
    std::smatch m;
    FirstGate g;
    if (std::regex_search(r.out, m, std::regex("\"text\":\"([^\"]*)\""))) g.words = m[1];
    if (std::regex_search(r.out, m, std::regex("random seed ([0-9]+) \\(--seed \\1 plays this session again\\)"))) g.seed = m[1];
    return g;
}

} // namespace

TEST(Program, EachLaunchDealsItsOwnFirstGateAndLogsTheSeedThatPlaysItAgain) {
    const std::string dir = freshFolder("seeds");
    const FirstGate a = firstGate(dir, ""), b = firstGate(dir, "");
    ASSERT_FALSE(a.seed.empty());
    ASSERT_FALSE(b.seed.empty());
    EXPECT_NE(a.seed, b.seed) << "seeded from the system, not with 1";
    // The logged seed given back deals the same gate, and says nothing more.
    const FirstGate again = firstGate(dir, " --seed " + a.seed);
    EXPECT_EQ(again.words, a.words);
    EXPECT_FALSE(again.words.empty());
    EXPECT_TRUE(again.seed.empty());
    EXPECT_EQ(firstGate(dir, " --seed 1").words, firstGate(dir, " --seed 1").words);
}
