#include "app/DataFolderLock.hpp"
#include "app/Driver.hpp"
#include "app/Game.hpp"
#include "app/WindowModule.hpp"

#include "runtime/InstallPaths.hpp"
#include "runtime/Settings.hpp"
#include "runtime/SilentSound.hpp"

#include <CLI/CLI.hpp>

#include <cctype>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <utility>

namespace {

// The game's folder in one of the user's base folders: the variable's when it names an absolute path
// (the desktop's rules ignore a relative one), else the one under the home; empty with neither.
std::string userFolder(const char* variable, const char* underHome) {
    if (const char* xdg = std::getenv(variable); xdg && *xdg == '/') return std::string(xdg) + "/pemmy";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/" + underHome + "/pemmy";
    return "";
}

std::string defaultDataDir() {
    std::string dir = userFolder("XDG_DATA_HOME", ".local/share");
    return dir.empty() ? ".pemmy-data" : dir;
}

// How the program ends when it refuses an option, cannot start or a script fails (no display: 2).
constexpr int FailedExit = 1;

} // namespace

int main(int argc, char** argv) {
    CLI::App cli{"Pemmy, a story game for young children"};
    bool headless = false;
    bool strict = false;
    std::string script;
    std::string start = "shell:SWCClass";
    rt::RuntimeOptions options;
    options.assetsDir = rt::defaultAssetsDir();
    options.dataDir = defaultDataDir();
    // The window's size and the screen log are what a run leaves behind, not progress.
    options.stateDir = userFolder("XDG_STATE_HOME", ".local/state");
    cli.add_flag("--headless", headless, "Run without a window, driven by a script");
    cli.add_option("--script", script, "Script file (headless: standard input when absent; in the window it drives the window)");
    // An empty folder would be the current one: the progress would go wherever the game was started.
    const CLI::Validator named(
        [](std::string& text) { return text.empty() ? std::string("the folder must be named") : std::string(); }, "FOLDER");
    CLI::Option* dataDirOption =
        cli.add_option("--data-dir", options.dataDir, "Folder for saved progress (and for the window's size)")->check(named);
    cli.add_option("--assets", options.assetsDir, "Folder of the asset libraries");
    CLI::Option* seedOption =
        cli.add_option("--seed", options.seed, "Seed of the random source (drawn from the system when not given)");
    // NaN passes every comparison, so the range is checked as "inside" rather than "not outside".
    const CLI::Validator frameRate(
        [](std::string& text) {
            double v = 0;
            auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
            bool ok = ec == std::errc() && p == text.data() + text.size() && v >= 1 && v <= 1000;
            return ok ? std::string() : "Value " + text + " is not a frame rate from 1 to 1000";
        },
        "1-1000");
    cli.add_option("--fps", options.frameRate, "Frames a second")->check(frameRate);
    cli.add_option("--start", start, "Start module, MODULE[:CLASS]");
    cli.add_flag("--strict", strict, "Treat every asset miss as an error");
    std::string settingsFile = rt::Settings::defaultPath();
    cli.add_option("--settings", settingsFile, "The settings file");
    bool helpScript = false;
    cli.add_flag("--help-script", helpScript, "Print the reference of the script commands and exit");
    cli.set_version_flag("--version", std::string("pemmy ") + PEMMY_VERSION, "Print the version and exit");
    const std::string stateDir = options.stateFolder();
    cli.footer("Playing: the mouse alone, a tap to pick a thing up and the next tap to put it down.\n"
               "Keys in the window: F11 or Alt+Enter switches to the full screen and back; Escape goes back.\n"
               "Progress is kept in the data folder (" + options.dataDir + "); one copy of the game plays on\n"
               "a data folder at a time. The window's size, whether it was on the full screen and a log of the\n"
               "screens seen are kept in " + stateDir + " (with --data-dir, in that folder).\n"
               "Exit status: 0 when the game ends, 1 for a wrong option or value, a game that cannot start\n"
               "or a script that fails, 2 when no display can be opened.");
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // Help and version end well; every wrong option or value ends with the one documented code.
        return cli.exit(e) == static_cast<int>(CLI::ExitCodes::Success) ? 0 : FailedExit;
    }
    if (dataDirOption->count() > 0) options.stateDir.clear();
    options.strict = strict;

    if (helpScript) {
        rt::Runtime run(options);
        app::Driver(run, std::cout, std::cerr).printReference(std::cout);
        return 0;
    }

    // A player who opened the game from the menu sees no terminal: the window build says why it
    // cannot start in a box as well. A scripted run must not wait on one.
    auto cannotStart = [&](const std::string& line, const std::string& box) {
        std::cerr << "pemmy: " << line << std::endl;
        std::string error;
        if (!headless && script.empty())
            if (const app::WindowModule* module = app::windowModule(error)) module->showWarning("Pemmy", box);
        return FailedExit;
    };
    // What stops the game from reading its files, with what a grown-up can do where they are the
    // game's own (an install puts them back).
    auto unreadable = [](std::string what, bool own) {
        if (!what.empty()) what[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(what[0])));
        if (what.empty() || what.back() != '.') what += '.';
        return "Pemmy cannot start.\n\n" + what +
               (own ? "\n\nThe game's own files are missing or damaged: installing it again puts them back." : "");
    };

    try {
        rt::loadSettings(settingsFile);
    } catch (const std::exception& e) {
        return cannotStart(e.what(), unreadable(e.what(), settingsFile == rt::Settings::defaultPath()));
    }

    std::error_code ec;
    if (!script.empty() && std::filesystem::is_directory(script, ec)) {
        std::cerr << "error: cannot read script " << script << ": it is a folder" << std::endl;
        return FailedExit;
    }
    // A device never ends; a pipe (a script made on the fly) does.
    if (!script.empty() && (std::filesystem::is_character_file(script, ec) || std::filesystem::is_block_file(script, ec))) {
        std::cerr << "error: cannot read script " << script << ": it is a device" << std::endl;
        return FailedExit;
    }
    std::filesystem::create_directories(options.dataDir, ec);
    app::DataFolderLock lock(options.dataDir);
    if (const std::string running = lock.refusal(options.dataDir); !running.empty())
        return cannotStart(running + " " + lock.remedy(), running + "\n\n" + lock.remedy());
    // The window needs its module before anything starts.
    std::string moduleError;
    if (!headless && !app::windowModule(moduleError)) {
        std::cerr << "pemmy: the window cannot be opened: " << moduleError << std::endl;
        return FailedExit;
    }

    // Every launch deals its own gates and spins; the log keeps the seed to play a session again.
    if (seedOption->count() == 0) {
        options.seed = std::random_device{}();
        rt::Runtime::log("random seed " + std::to_string(options.seed) + " (--seed " + std::to_string(options.seed) +
                         " plays this session again)");
    }
    rt::Runtime run(options);
    // Snapshots are drawn by the window module, loaded for the first one.
    run.setSnapshotRenderer([](rt::BitmapData& data, const rt::DisplayObject& source) {
        std::string error;
        if (const app::WindowModule* module = app::windowModule(error)) module->drawIntoBitmap(data, source);
        else if (static bool told = false; !std::exchange(told, true)) rt::Runtime::log("snapshots not drawn: " + error);
    });
    if (headless) run.setSoundBackend(std::make_unique<rt::SilentSoundBackend>());
    if (std::string error = app::startGame(run, app::StartPoint::parse(start)); !error.empty())
        return cannotStart("cannot start: " + error, unreadable(error, options.assetsDir == rt::defaultAssetsDir()));
    if (!headless) return app::windowModule(moduleError)->runWindow(run, script, 0);

    app::Driver driver(run, std::cout, std::cerr);
    int code = 0;
    if (script.empty()) {
        code = driver.runScript(std::cin);
    } else {
        std::ifstream in(script);
        if (!in) {
            std::cerr << "error: cannot read script " << script << std::endl;
            return FailedExit;
        }
        code = driver.runScript(in);
    }
    run.shutdown();
#ifndef PEMMY_FULL_TEARDOWN
    // All the run keeps is saved by now and what is left is memory, which the system takes back at
    // once: freeing it piece by piece cost a short run 1.5 ms of CPU. The sanitizers' builds still
    // take it all apart, so that their leak check sees the whole run.
    std::cout.flush();
    std::fflush(nullptr);
    std::_Exit(code);
#endif
    return code;
}
