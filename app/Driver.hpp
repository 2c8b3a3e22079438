#pragma once
#include "runtime/Runtime.hpp"

#include <functional>
#include <iosfwd>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace app {

// A command that cannot run.
class DriverError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The headless script driver: one command a line. Tests use it directly; `pemmy --headless` runs
// it on a file or standard input.
class Driver {
public:
    using Args = std::vector<std::string>;
    using Handler = std::function<void(Driver&, const Args&)>;

    Driver(rt::Runtime& run, std::ostream& out, std::ostream& err);
    ~Driver();

    // Adds a command; a later group (services, shell) adds its own entries. `reference` is the
    // command's entry in the script reference: "SYNTAX: what it does, waits for and prints".
    void addCommand(const std::string& name, std::string reference, Handler handler);
    // Adds a subject to `print` (`print WHAT [args]`), with its entry in the reference.
    void addPrint(const std::string& what, std::string reference, Handler handler);
    // The script reference: every command and print subject, one entry a line, by name.
    void printReference(std::ostream& out) const;
    // Runs one line; throws DriverError when it cannot run.
    void runLine(const std::string& line);
    // Runs a whole script; returns 0, or 1 after printing "error: line N: why" on err (also for a
    // line longer than MaxLineBytes).
    int runScript(std::istream& in);

    rt::Runtime& run() { return run_; }
    std::ostream& out() { return out_; }
    // The visible object named by a '.' path, first name searched among the stage's descendants
    // topmost first; throws when none.
    std::shared_ptr<rt::DisplayObject> resolve(const std::string& path);
    // The same, null with the reason in why instead of a throw (a wait asks every tick).
    std::shared_ptr<rt::DisplayObject> tryResolve(const std::string& path, std::string& why);
    // Runs n ticks of one frame each.
    void frames(long n);
    // Presses and releases at a stage point (down, up: the click follows from the pair).
    void tapAt(double x, double y);
    // Sends one pointer event at a stage point (handled in the next tick).
    void pointerAt(rt::Runtime::PointerKind kind, double x, double y);
    // The text of the line being run after its command word (for commands that take it whole).
    const std::string& restOfLine() const { return rest_; }

    // Called after each tick (the shell hooks its state printing, tests their checks).
    std::vector<std::function<void()>> afterTick;
    // The window replaces these so that a script drives the real window: one frame shown, and
    // pointer events made as mouse events in window pixels.
    std::function<void()> stepFrame;
    std::function<void(rt::Runtime::PointerKind, double, double)> pointer;
    // The window sends a named key as key events; throws DriverError for a name it has no key for.
    std::function<void(const std::string&)> key;

    // Parses a number argument or throws.
    static double number(const std::string& text);
    // The most frames one command may run (a frame count, a wait-for limit, seconds of time).
    static constexpr long MaxCount = 1000000;
    // The longest script line; a longer one stops the script.
    static constexpr std::size_t MaxLineBytes = 64 * 1024;

private:
    void addCoreCommands();
    rt::Runtime& run_;
    std::ostream& out_;
    std::ostream& err_;
    struct Command {
        std::string reference;
        Handler handler;
    };
    std::map<std::string, Command> commands_;
    std::map<std::string, Command> prints_;
    std::string rest_;
};

// Command groups defined beside the services they drive; each adds its entries to the table.
void addServiceCommands(Driver& driver);

} // namespace app
