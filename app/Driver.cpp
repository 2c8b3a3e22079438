#include "app/Driver.hpp"

#include "app/CommandGroups.hpp"

#include "runtime/MovieClip.hpp"
#include "app/Screenshot.hpp"
#include "runtime/SilentSound.hpp"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>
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

bool effectivelyVisible(const rt::DisplayObject& o) {
    for (const rt::DisplayObject* p = &o; p; p = p->parent())
        if (!p->visible) return false;
    return true;
}

// Topmost visible descendant with the name.
std::shared_ptr<rt::DisplayObject> findVisible(const rt::DisplayObjectContainer& c, const std::string& name) {
    const auto& kids = c.children();
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
        if (!(*it)->visible) continue;
        if ((*it)->name() == name) return *it;
        if (auto* sub = dynamic_cast<rt::DisplayObjectContainer*>(it->get()))
            if (auto f = findVisible(*sub, name)) return f;
    }
    return nullptr;
}

std::string pathOf(const rt::DisplayObject& o) {
    std::string p = o.name();
    for (auto* q = o.parent(); q && q->parent(); q = q->parent()) p = q->name() + "." + p;
    return p;
}

void printTree(std::ostream& out, const rt::DisplayObject& o) {
    nlohmann::json j;
    j["path"] = pathOf(o);
    j["class"] = o.className();
    j["name"] = o.name();
    if (auto* clip = dynamic_cast<const rt::MovieClip*>(&o)) {
        j["frame"] = clip->currentFrame();
        j["label"] = clip->currentLabel();
    } else {
        j["frame"] = nullptr;
        j["label"] = nullptr;
    }
    if (auto* t = dynamic_cast<const rt::TextField*>(&o)) j["text"] = t->text;
    j["visible"] = o.visible;
    j["x"] = o.x;
    j["y"] = o.y;
    if (auto b = o.getBounds()) j["bounds"] = {b->x, b->y, b->width, b->height};
    else j["bounds"] = nullptr;
    out << j.dump() << "\n";
    if (auto* c = dynamic_cast<const rt::DisplayObjectContainer*>(&o))
        for (auto& k : c->children()) printTree(out, *k);
}

} // namespace

Driver::Driver(rt::Runtime& run, std::ostream& out, std::ostream& err) : run_(run), out_(out), err_(err) {
    addCoreCommands();
    addServiceCommands(*this);
    addCommandGroups(*this);
}

Driver::~Driver() = default;

void Driver::addCommand(const std::string& name, std::string usage, Handler handler) {
    commands_[name] = {std::move(usage), std::move(handler)};
}

void Driver::addPrint(const std::string& what, Handler handler) { prints_[what] = std::move(handler); }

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

void Driver::tapAt(double x, double y) {
    if (pressAt) {
        pressAt(x, y);
        frames(1);
        return;
    }
    run_.queuePointer(rt::Runtime::PointerKind::Down, x, y);
    run_.queuePointer(rt::Runtime::PointerKind::Up, x, y);
    frames(1);
}

std::shared_ptr<rt::DisplayObject> Driver::resolve(const std::string& path) {
    auto dot = path.find('.');
    std::string first = path.substr(0, dot);
    std::shared_ptr<rt::DisplayObject> o = findVisible(*run_.overlay(), first);
    if (!o) o = findVisible(run_.stage(), first);
    if (!o) throw DriverError("no visible object named '" + first + "'");
    if (dot != std::string::npos) {
        auto* c = dynamic_cast<rt::DisplayObjectContainer*>(o.get());
        o = c ? c->getByPath(path.substr(dot + 1)) : nullptr;
        if (!o) throw DriverError("no object at path '" + path + "'");
    }
    if (!effectivelyVisible(*o)) throw DriverError("'" + path + "' is not visible");
    return o;
}

void Driver::runLine(const std::string& line) {
    auto w = words(line);
    if (w.empty() || w[0].starts_with('#')) return;
    auto it = commands_.find(w[0]);
    if (it == commands_.end()) throw DriverError("unknown command '" + w[0] + "'");
    it->second.handler(*this, Args(w.begin() + 1, w.end()));
}

int Driver::runScript(std::istream& in) {
    std::string line;
    int n = 0;
    while (std::getline(in, line)) {
        ++n;
        try {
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
    auto need = [](const Args& a, std::size_t min, std::size_t max, const char* usage) {
        if (a.size() < min || a.size() > max) throw DriverError(std::string("usage: ") + usage);
    };
    auto count = [](const std::string& s) {
        double v = number(s);
        if (v < 0 || v != std::floor(v)) throw DriverError("not a count: '" + s + "'");
        if (v > MaxCount) throw DriverError("a count lies in 0-" + std::to_string(MaxCount) + ": '" + s + "'");
        return static_cast<long>(v);
    };
    addCommand("frames", "frames N", [=](Driver& d, const Args& a) {
        need(a, 1, 1, "frames N");
        d.frames(count(a[0]));
    });
    addCommand("seconds", "seconds S", [=](Driver& d, const Args& a) {
        need(a, 1, 1, "seconds S");
        double s = number(a[0]);
        if (s < 0) throw DriverError("negative time");
        const double n = std::round(s * d.run().frameRate());
        if (n > MaxCount) throw DriverError("more than " + std::to_string(MaxCount) + " frames: '" + a[0] + "'");
        d.frames(static_cast<long>(n));
    });
    addCommand("tap", "tap PATH", [=](Driver& d, const Args& a) {
        need(a, 1, 1, "tap PATH");
        auto o = d.resolve(a[0]);
        auto b = o->getBounds();
        if (!b) throw DriverError("'" + a[0] + "' shows nothing to tap");
        d.tapAt(b->x + b->width / 2, b->y + b->height / 2);
    });
    auto pointAt = [=](const Args& a, const char* usage) {
        need(a, 2, 2, usage);
        return std::pair{number(a[0]), number(a[1])};
    };
    addCommand("tap-at", "tap-at X Y", [=](Driver& d, const Args& a) {
        auto [x, y] = pointAt(a, "tap-at X Y");
        d.tapAt(x, y);
    });
    using PK = rt::Runtime::PointerKind;
    for (auto [name, kind] : {std::pair{"down", PK::Down}, std::pair{"up", PK::Up}, std::pair{"move", PK::Move}}) {
        std::string usage = std::string(name) + " X Y";
        addCommand(name, usage, [=, kind = kind](Driver& d, const Args& a) {
            auto [x, y] = pointAt(a, usage.c_str());
            d.run().queuePointer(kind, x, y);
            d.frames(1);
        });
    }
    addCommand("back", "back", [=](Driver& d, const Args& a) {
        need(a, 0, 0, "back");
        d.run().queueKey(rt::KeyboardEvent::BACK);
        d.frames(1);
    });
    for (auto [name, active] : {std::pair{"activate", true}, std::pair{"deactivate", false}}) {
        addCommand(name, name, [=, name = name, active = active](Driver& d, const Args& a) {
            need(a, 0, 0, name);
            d.run().queueActivation(active);
            d.frames(1);
        });
    }
    addCommand("wait-for", "wait-for PATH [LABEL] [MAX]", [=](Driver& d, const Args& a) {
        need(a, 1, 3, "wait-for PATH [LABEL] [MAX]");
        std::string label;
        long max = 2400;
        if (a.size() == 3) {
            label = a[1];
            max = count(a[2]);
        } else if (a.size() == 2) {
            // A lone number is the limit; anything else is the label.
            bool isNumber = !a[1].empty() && std::all_of(a[1].begin(), a[1].end(), ::isdigit);
            if (isNumber) max = count(a[1]);
            else label = a[1];
        }
        auto reached = [&] {
            try {
                auto o = d.resolve(a[0]);
                if (label.empty()) return true;
                auto* clip = dynamic_cast<rt::MovieClip*>(o.get());
                return clip && clip->currentLabel() == label;
            } catch (const DriverError&) {
                return false;
            }
        };
        for (long i = 0; i <= max; ++i) {
            if (reached()) return;
            if (i < max) d.frames(1);
        }
        throw DriverError("'" + a[0] + "'" + (label.empty() ? "" : " at '" + label + "'") + " not reached in " +
                          std::to_string(max) + " ticks");
    });
    addCommand("clock", "clock MS | clock +MS", [=](Driver& d, const Args& a) {
        need(a, 1, 1, "clock MS | clock +MS");
        if (a[0].starts_with('+')) d.run().moveWallClock(number(a[0].substr(1)));
        else d.run().setWallClock(number(a[0]));
    });
    addCommand("random", "random V ...", [=](Driver& d, const Args& a) {
        need(a, 1, 1000, "random V ...");
        for (auto& v : a) {
            double x = number(v);
            if (x < 0 || x >= 1) throw DriverError("random values lie in [0, 1): '" + v + "'");
            d.run().queueRandom(x);
        }
    });
    addCommand("screenshot", "screenshot FILE", [=](Driver& d, const Args& a) {
        need(a, 1, 1, "screenshot FILE");
        std::string error;
        if (!screenshot(d.run(), a[0], error)) throw DriverError("screenshot: " + error);
    });
    addCommand("print", "print WHAT", [=](Driver& d, const Args& a) {
        if (a.empty()) throw DriverError("usage: print WHAT");
        auto it = d.prints_.find(a[0]);
        if (it == d.prints_.end()) throw DriverError("nothing to print called '" + a[0] + "'");
        it->second(d, Args(a.begin() + 1, a.end()));
    });
    addPrint("tree", [=](Driver& d, const Args& a) {
        need(a, 0, 1, "print tree [PATH]");
        if (a.empty()) printTree(d.out(), d.run().stage());
        else printTree(d.out(), *d.resolve(a[0]));
    });
    addPrint("sounds", [=](Driver& d, const Args& a) {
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
