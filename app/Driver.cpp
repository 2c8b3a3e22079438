#include "app/Driver.hpp"

#include "app/CommandGroups.hpp"

#include "runtime/MovieClip.hpp"
#include "app/Screenshot.hpp"
#include "runtime/SilentSound.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <functional>
#include <iostream>
#include <sstream>

namespace app {

namespace {

std::vector<std::string> words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> out;
    std::string w;
    while (in >> w) out.push_back(w);
    return out;
}

// Topmost visible descendant with the name.
std::shared_ptr<rt::DisplayObject> findVisible(const rt::DisplayObjectContainer& c, const std::string& name) {
    const auto& kids = c.children();
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
        if (!(*it)->visible) continue;
        if ((*it)->name() == name) return *it;
        if (auto* sub = (*it)->asContainer())
            if (auto f = findVisible(*sub, name)) return f;
    }
    return nullptr;
}

std::string pathOf(const rt::DisplayObject& o) {
    std::string p = o.name();
    for (auto* q = o.parent(); q && q->parent(); q = q->parent()) p = q->name() + "." + p;
    return p;
}

// The first object of the class in the tree, depth first.
const rt::DisplayObject* findClass(const rt::DisplayObject& o, const std::string& className) {
    if (o.className() == className) return &o;
    if (auto* c = dynamic_cast<const rt::DisplayObjectContainer*>(&o))
        for (auto& k : c->children())
            if (auto* f = findClass(*k, className)) return f;
    return nullptr;
}

rt::Point centreOf(const rt::DisplayObject& o, const std::string& path) {
    auto b = o.getBounds();
    if (!b) throw DriverError("'" + path + "' shows nothing to point at");
    return {b->x + b->width / 2, b->y + b->height / 2};
}

// One object a line. The first fields keep the order older scripts' readers match on; the
// later ones follow.
void printTree(std::ostream& out, const rt::DisplayObject& o) {
    nlohmann::ordered_json j;
    auto bounds = o.getBounds();
    j["bounds"] = bounds ? nlohmann::ordered_json{bounds->x, bounds->y, bounds->width, bounds->height} : nullptr;
    j["class"] = o.className();
    auto* clip = dynamic_cast<const rt::MovieClip*>(&o);
    j["frame"] = clip ? nlohmann::ordered_json(clip->currentFrame()) : nullptr;
    j["label"] = clip ? nlohmann::ordered_json(clip->currentLabel()) : nullptr;
    j["name"] = o.name();
    j["path"] = pathOf(o);
    if (auto* t = dynamic_cast<const rt::TextField*>(&o)) j["text"] = t->text;
    j["visible"] = bool(o.visible);
    j["x"] = double(o.x);
    j["y"] = double(o.y);
    j["totalFrames"] = clip ? nlohmann::ordered_json(clip->totalFrames()) : nullptr;
    j["scaleX"] = double(o.scaleX);
    j["scaleY"] = double(o.scaleY);
    j["rotation"] = o.rotation();
    j["alpha"] = double(o.alpha);
    j["mouseEnabled"] = o.mouseEnabled;
    auto* container = dynamic_cast<const rt::DisplayObjectContainer*>(&o);
    if (container) j["mouseChildren"] = container->mouseChildren;
    auto filters = nlohmann::ordered_json::array();
    if (o.glow()) filters.push_back("glow");
    if (o.darken > 0) filters.push_back("darken");
    j["filters"] = filters;
    out << j.dump() << "\n";
    if (container)
        for (auto& k : container->children()) printTree(out, *k);
}

} // namespace

Driver::Driver(rt::Runtime& run, std::ostream& out, std::ostream& err) : run_(run), out_(out), err_(err) {
    addCoreCommands();
    addServiceCommands(*this);
    addCommandGroups(*this);
}

Driver::~Driver() = default;

void Driver::addCommand(const std::string& name, std::string reference, Handler handler) {
    commands_[name] = {std::move(reference), std::move(handler)};
}

void Driver::addPrint(const std::string& what, std::string reference, Handler handler) {
    prints_[what] = {std::move(reference), std::move(handler)};
}

void Driver::printReference(std::ostream& out) const {
    out << "Script commands, one a line; '#' starts a comment. A failing line stops the script with\n"
           "\"error: line N: why\" and exit code 1. Points are stage units (800x480); PATH is an\n"
           "instance name, then '.' and child names; the first name is searched topmost first.\n\n";
    for (const auto& [name, c] : commands_) out << "  " << c.reference << "\n";
    out << "\nprint WHAT, one JSON object a line:\n";
    for (const auto& [name, c] : prints_) out << "  " << c.reference << "\n";
}

double Driver::number(const std::string& text) {
    double v = 0;
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || p != text.data() + text.size() || !std::isfinite(v))
        throw DriverError("not a number: '" + text + "'");
    return v;
}

void Driver::frames(long n) {
    for (long i = 0; i < n; ++i) {
        if (stepFrame) stepFrame();
        else run_.tickFrame();
        for (auto& f : afterTick) f();
    }
}

void Driver::pointerAt(rt::Runtime::PointerKind kind, double x, double y) {
    if (pointer) pointer(kind, x, y);
    else run_.queuePointer(kind, x, y);
}

void Driver::tapAt(double x, double y) {
    pointerAt(rt::Runtime::PointerKind::Down, x, y);
    pointerAt(rt::Runtime::PointerKind::Up, x, y);
    frames(1);
}

std::shared_ptr<rt::DisplayObject> Driver::tryResolve(const std::string& path, std::string& why) {
    auto dot = path.find('.');
    std::string first = path.substr(0, dot);
    std::shared_ptr<rt::DisplayObject> o = findVisible(*run_.overlay(), first);
    if (!o) o = findVisible(run_.stage(), first);
    if (!o) {
        why = "no visible object named '" + first + "'";
        return nullptr;
    }
    if (dot != std::string::npos) {
        auto* c = dynamic_cast<rt::DisplayObjectContainer*>(o.get());
        o = c ? c->getByPath(path.substr(dot + 1)) : nullptr;
        if (!o) {
            why = "no object at path '" + path + "'";
            return nullptr;
        }
    }
    if (!o->effectivelyVisible()) {
        why = "'" + path + "' is not visible";
        return nullptr;
    }
    return o;
}

std::shared_ptr<rt::DisplayObject> Driver::resolve(const std::string& path) {
    std::string why;
    auto o = tryResolve(path, why);
    if (!o) throw DriverError(why);
    return o;
}

void Driver::runLine(const std::string& line) {
    auto w = words(line);
    if (w.empty() || w[0].starts_with('#')) return;
    auto it = commands_.find(w[0]);
    if (it == commands_.end()) throw DriverError("unknown command '" + w[0] + "'");
    auto start = line.find(w[0]) + w[0].size();
    rest_ = start < line.size() ? line.substr(start + 1) : "";
    it->second.handler(*this, Args(w.begin() + 1, w.end()));
}

namespace {

// Reads one line without its end; false at the end of the input. A line longer than max stops
// the read there (tooLong): a device or a runaway writer would otherwise fill the memory.
bool readLine(std::istream& in, std::string& line, std::size_t max, bool& tooLong) {
    line.clear();
    tooLong = false;
    std::streambuf* buf = in.rdbuf();
    bool any = false;
    for (int c = buf->sbumpc(); c != std::char_traits<char>::eof(); c = buf->sbumpc()) {
        any = true;
        if (c == '\n') return true;
        if (line.size() == max) {
            tooLong = true;
            return true;
        }
        line.push_back(static_cast<char>(c));
    }
    return any;
}

} // namespace

int Driver::runScript(std::istream& in) {
    std::string line;
    int n = 0;
    bool tooLong = false;
    // Before waiting for more input, what was printed goes out: a peer feeding lines through a pipe
    // reads the answers to what it has sent.
    auto flushIfWaiting = [&] {
        if (in.rdbuf()->in_avail() <= 0) out_.flush();
        return true;
    };
    while (flushIfWaiting() && readLine(in, line, MaxLineBytes, tooLong)) {
        ++n;
        try {
            if (tooLong) throw DriverError("longer than " + std::to_string(MaxLineBytes) + " characters");
            runLine(line);
        } catch (const std::exception& e) {
            err_ << "error: line " << n << ": " << e.what() << std::endl;
            return 1;
        }
        if (run_.application().exitRequested()) break;
    }
    out_.flush();
    return 0;
}

void Driver::addCoreCommands() {
    using PK = rt::Runtime::PointerKind;
    auto need = [](const Args& a, std::size_t min, std::size_t max, const char* usage) {
        if (a.size() < min || a.size() > max) throw DriverError(std::string("usage: ") + usage);
    };
    auto count = [](const std::string& s) {
        double v = number(s);
        if (v < 0 || v != std::floor(v)) throw DriverError("not a count: '" + s + "'");
        if (v > MaxCount) throw DriverError("a count lies in 0-" + std::to_string(MaxCount) + ": '" + s + "'");
        return static_cast<long>(v);
    };
    // Runs ticks until the condition holds, at most `max`; throws `what` " not reached in N ticks".
    auto waitUntil = [](Driver& d, long max, const std::function<bool()>& reached, const std::string& what) {
        for (long i = 0; i <= max; ++i) {
            if (reached()) return;
            if (i < max) d.frames(1);
        }
        throw DriverError(what + " not reached in " + std::to_string(max) + " ticks");
    };
    constexpr long defaultWait = 2400;

    addCommand("frames", "frames N: runs N ticks of one frame each", [=](Driver& d, const Args& a) {
        need(a, 1, 1, "frames N");
        d.frames(count(a[0]));
    });
    addCommand("seconds", "seconds S: runs the ticks of S seconds of game time", [=](Driver& d, const Args& a) {
        need(a, 1, 1, "seconds S");
        double s = number(a[0]);
        if (s < 0) throw DriverError("negative time");
        const double n = std::round(s * d.run().frameRate());
        if (n > MaxCount) throw DriverError("more than " + std::to_string(MaxCount) + " frames: '" + a[0] + "'");
        d.frames(static_cast<long>(n));
    });
    addCommand("tap", "tap PATH: presses and releases at the centre of PATH's bounds, then runs one tick",
               [=](Driver& d, const Args& a) {
                   need(a, 1, 1, "tap PATH");
                   auto p = centreOf(*d.resolve(a[0]), a[0]);
                   d.tapAt(p.x, p.y);
               });
    addCommand("tap-over", "tap-over PATH: moves the pointer over PATH's centre and runs one tick (a carried "
                           "thing follows), then taps there whatever lies on top, and runs one tick",
               [=](Driver& d, const Args& a) {
                   need(a, 1, 1, "tap-over PATH");
                   auto p = centreOf(*d.resolve(a[0]), a[0]);
                   d.pointerAt(PK::Move, p.x, p.y);
                   d.frames(1);
                   d.tapAt(p.x, p.y);
               });
    addCommand("drag", "drag FROM TO: presses on FROM's centre, moves to TO's centre in 6 steps of one tick "
                       "each, and releases there (one tick more)",
               [=](Driver& d, const Args& a) {
                   need(a, 2, 2, "drag FROM TO");
                   auto from = centreOf(*d.resolve(a[0]), a[0]);
                   auto to = centreOf(*d.resolve(a[1]), a[1]);
                   d.pointerAt(PK::Move, from.x, from.y);
                   d.pointerAt(PK::Down, from.x, from.y);
                   d.frames(1);
                   constexpr int steps = 6;
                   for (int i = 1; i <= steps; ++i) {
                       double f = static_cast<double>(i) / steps;
                       d.pointerAt(PK::Move, from.x + (to.x - from.x) * f, from.y + (to.y - from.y) * f);
                       d.frames(1);
                   }
                   d.pointerAt(PK::Up, to.x, to.y);
                   d.frames(1);
               });
    auto pointAt = [=](const Args& a, const char* usage) {
        need(a, 2, 2, usage);
        return std::pair{number(a[0]), number(a[1])};
    };
    addCommand("tap-at", "tap-at X Y: presses and releases at a stage point, then runs one tick",
               [=](Driver& d, const Args& a) {
                   auto [x, y] = pointAt(a, "tap-at X Y");
                   d.tapAt(x, y);
               });
    for (auto [name, kind] : {std::pair{"down", PK::Down}, std::pair{"up", PK::Up}, std::pair{"move", PK::Move}}) {
        std::string usage = std::string(name) + " X Y";
        addCommand(name, usage + ": one pointer " + name + " at a stage point, then one tick",
                   [=, kind = kind](Driver& d, const Args& a) {
                       auto [x, y] = pointAt(a, usage.c_str());
                       d.pointerAt(kind, x, y);
                       d.frames(1);
                   });
    }
    addCommand("back", "back: the device back key, then one tick", [=](Driver& d, const Args& a) {
        need(a, 0, 0, "back");
        d.run().queueKey(rt::KeyboardEvent::BACK);
        d.frames(1);
    });
    addCommand("key", "key NAME: presses and releases a key, then runs one tick: escape (the back key), and in "
                      "the window f11 or alt+enter (full screen) and enter",
               [=](Driver& d, const Args& a) {
                   need(a, 1, 1, "key NAME");
                   if (d.key) d.key(a[0]);
                   else if (a[0] == "escape") d.run().queueKey(rt::KeyboardEvent::BACK);
                   else throw DriverError("no key '" + a[0] + "' without a window");
                   d.frames(1);
               });
    for (auto [name, active] : {std::pair{"activate", true}, std::pair{"deactivate", false}}) {
        addCommand(name, std::string(name) + ": the application " + (active ? "comes to the front" : "goes to the background") +
                             ", then one tick",
                   [=, name = name, active = active](Driver& d, const Args& a) {
                       need(a, 0, 0, name);
                       d.run().queueActivation(active);
                       d.frames(1);
                   });
    }
    addCommand("wait-for", "wait-for PATH [LABEL] [MAX] | wait-for PATH frame N [MAX]: runs ticks until PATH is "
                           "visible (at LABEL, or on frame N), at most MAX (2400)",
               [=](Driver& d, const Args& a) {
                   need(a, 1, 4, "wait-for PATH [LABEL] [MAX] | wait-for PATH frame N [MAX]");
                   std::string label;
                   long frame = 0;
                   long max = defaultWait;
                   if (a.size() >= 3 && a[1] == "frame") {
                       frame = count(a[2]);
                       if (a.size() == 4) max = count(a[3]);
                   } else if (a.size() == 4) {
                       throw DriverError("usage: wait-for PATH [LABEL] [MAX] | wait-for PATH frame N [MAX]");
                   } else if (a.size() == 3) {
                       label = a[1];
                       max = count(a[2]);
                   } else if (a.size() == 2) {
                       // A lone number is the limit; anything else is the label.
                       bool isNumber = !a[1].empty() && std::all_of(a[1].begin(), a[1].end(), ::isdigit);
                       if (isNumber) max = count(a[1]);
                       else label = a[1];
                   }
                   auto reached = [&] {
                       std::string why;
                       auto o = d.tryResolve(a[0], why);
                       if (!o) return false;
                       if (label.empty() && !frame) return true;
                       auto* clip = dynamic_cast<rt::MovieClip*>(o.get());
                       if (!clip) return false;
                       return frame ? clip->currentFrame() == frame : clip->currentLabel() == label;
                   };
                   std::string what = "'" + a[0] + "'";
                   if (frame) what += " on frame " + std::to_string(frame);
                   else if (!label.empty()) what += " at '" + label + "'";
                   waitUntil(d, max, reached, what);
               });
    addCommand("wait-for-class", "wait-for-class CLASS [MAX]: runs ticks until an object of CLASS is on the "
                                 "stage, at most MAX (2400)",
               [=](Driver& d, const Args& a) {
                   need(a, 1, 2, "wait-for-class CLASS [MAX]");
                   long max = a.size() == 2 ? count(a[1]) : defaultWait;
                   waitUntil(d, max, [&] { return findClass(d.run().stage(), a[0]) != nullptr; },
                             "an object of class '" + a[0] + "'");
               });
    addCommand("echo", "echo TEXT: prints TEXT as it stands", [](Driver& d, const Args&) {
        d.out() << d.restOfLine() << "\n";
    });
    addCommand("clock", "clock MS | clock +MS: sets the wall clock, or moves it on", [=](Driver& d, const Args& a) {
        need(a, 1, 1, "clock MS | clock +MS");
        if (a[0].starts_with('+')) d.run().moveWallClock(number(a[0].substr(1)));
        else d.run().setWallClock(number(a[0]));
    });
    addCommand("random", "random V ...: queues values in [0, 1) for the random source's next draws",
               [=](Driver& d, const Args& a) {
                   need(a, 1, 1000, "random V ...");
                   for (auto& v : a) {
                       double x = number(v);
                       if (x < 0 || x >= 1) throw DriverError("random values lie in [0, 1): '" + v + "'");
                       d.run().queueRandom(x);
                   }
               });
    addCommand("screenshot", "screenshot FILE: writes the stage as drawn now to a PNG file",
               [=](Driver& d, const Args& a) {
                   need(a, 1, 1, "screenshot FILE");
                   std::string error;
                   if (!screenshot(d.run(), a[0], error)) throw DriverError("screenshot: " + error);
               });
    addCommand("print", "print WHAT: prints what WHAT names (see below)", [=](Driver& d, const Args& a) {
        if (a.empty()) throw DriverError("usage: print WHAT");
        auto it = d.prints_.find(a[0]);
        if (it == d.prints_.end()) throw DriverError("nothing to print called '" + a[0] + "'");
        it->second.handler(d, Args(a.begin() + 1, a.end()));
    });
    addPrint("tree", "tree [PATH]: the display tree (or PATH's part), an object a line: path, class, name, frame, "
                     "totalFrames, label, text, visible, x, y, scaleX, scaleY, rotation, alpha, mouseEnabled, "
                     "mouseChildren, filters, bounds",
             [=](Driver& d, const Args& a) {
                 need(a, 0, 1, "print tree [PATH]");
                 if (a.empty()) printTree(d.out(), d.run().stage());
                 else printTree(d.out(), *d.resolve(a[0]));
             });
    addPrint("sounds", "sounds: the sound events since the last print (headless): tick, event, sound, volume, loops",
             [=](Driver& d, const Args& a) {
                 need(a, 0, 0, "print sounds");
                 auto* silent = dynamic_cast<rt::SilentSoundBackend*>(&d.run().sound());
                 if (!silent) throw DriverError("sounds are logged only by the silent backend");
                 for (auto& e : silent->takeLog()) {
                     nlohmann::json j{{"tick", e.tick}, {"event", e.event}, {"sound", e.sound}, {"volume", e.volume},
                                      {"loops", e.loops}};
                     d.out() << j.dump() << "\n";
                 }
             });
}

} // namespace app
