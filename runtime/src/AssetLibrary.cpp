#include "runtime/AssetLibrary.hpp"
#include "runtime/FileRead.hpp"

#include <cctype>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>

namespace rt {

namespace {

struct Token {
    std::string text;
    int column;
};

struct ParseError {
    int column;
    std::string what;
};

// Splits a line into words; "quoted text" (with \" inside) stays one word; '#' starts a comment.
std::vector<Token> tokenize(const std::string& line) {
    std::vector<Token> out;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
        if (i >= line.size() || line[i] == '#') break;
        Token t{"", static_cast<int>(i) + 1};
        bool quoted = false;
        while (i < line.size() && (quoted || !std::isspace(static_cast<unsigned char>(line[i])))) {
            char c = line[i];
            if (c == '"') {
                quoted = !quoted;
            } else if (quoted && c == '\\' && i + 1 < line.size()) {
                t.text += line[++i];
            } else {
                t.text += c;
            }
            ++i;
        }
        if (quoted) throw ParseError{t.column, "unterminated quote"};
        out.push_back(std::move(t));
    }
    return out;
}

double finiteNumber(const std::string& s, int column) {
    double v = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || p != s.data() + s.size() || !std::isfinite(v))
        throw ParseError{column, "not a number: '" + s + "'"};
    return v;
}

// Places, sizes, times and tones lie within a million either way, so that whatever draws or
// counts with them stays far inside the integer range.
double toNumber(const std::string& s, int column) {
    double v = finiteNumber(s, column);
    if (std::abs(v) > AssetLibrary::MaxNumber)
        throw ParseError{column, "'" + s + "' outside -1000000 to 1000000"};
    return v;
}

// Frame numbers, counts and steps lie in 1-MaxFrames, so that sums of them stay far inside int.
int toFrame(const std::string& s, int column) {
    double v = finiteNumber(s, column);
    if (v != std::floor(v)) throw ParseError{column, "not a whole number: '" + s + "'"};
    if (v < 1 || v > AssetLibrary::MaxFrames)
        throw ParseError{column, "'" + s + "' outside 1-" + std::to_string(AssetLibrary::MaxFrames)};
    return static_cast<int>(v);
}

std::uint32_t toColour(const std::string& s, int column) {
    std::string h = s.starts_with('#') ? s.substr(1) : s.starts_with("0x") ? s.substr(2) : s;
    std::uint32_t v = 0;
    auto [p, ec] = std::from_chars(h.data(), h.data() + h.size(), v, 16);
    if (h.size() != 6 || ec != std::errc() || p != h.data() + h.size())
        throw ParseError{column, "not a colour (#rrggbb): '" + s + "'"};
    return v;
}

std::vector<std::string> split(const std::string& s, char sep) {
    std::vector<std::string> out;
    std::string cur;
    std::istringstream in(s);
    while (std::getline(in, cur, sep)) out.push_back(cur);
    return out;
}

// The key=value options of a line, from word `from` on; bare words are flags.
struct Options {
    std::map<std::string, Token> values;
    std::set<std::string> used;
    bool has(const std::string& k) const { return values.count(k) > 0; }
    const Token* get(const std::string& k) {
        auto it = values.find(k);
        if (it == values.end()) return nullptr;
        used.insert(k);
        return &it->second;
    }
    void checkAllUsed() const {
        for (auto& [k, t] : values)
            if (!used.count(k)) throw ParseError{t.column, "unknown option '" + k + "'"};
    }
};

Options options(const std::vector<Token>& words, std::size_t from) {
    Options o;
    for (std::size_t i = from; i < words.size(); ++i) {
        auto eq = words[i].text.find('=');
        if (eq == std::string::npos) {
            o.values[words[i].text] = {"", words[i].column};
        } else {
            o.values[words[i].text.substr(0, eq)] = {words[i].text.substr(eq + 1), words[i].column};
        }
    }
    return o;
}

Graphic::Shape shapeKind(const std::string& s, int column) {
    if (s == "rect") return Graphic::Shape::Rect;
    if (s == "ellipse") return Graphic::Shape::Ellipse;
    if (s == "round") return Graphic::Shape::RoundRect;
    if (s == "none") return Graphic::Shape::None;
    throw ParseError{column, "unknown shape '" + s + "' (rect, ellipse, round, none)"};
}

// Picture files are named relative to the library file's folder.
thread_local std::filesystem::path libraryFolder;

// Reads the look options shared by symbols and shapes.
void readLook(Options& o, Graphic& g) {
    if (auto t = o.get("fill")) g.fill = toColour(t->text, t->column);
    if (auto t = o.get("line")) g.line = toColour(t->text, t->column);
    if (auto t = o.get("caption")) g.caption = t->text;
    if (auto t = o.get("font")) g.fontSize = toNumber(t->text, t->column);
    if (auto t = o.get("textcolor")) g.textColor = toColour(t->text, t->column);
    if (auto t = o.get("picture")) {
        if (t->text.empty()) throw ParseError{t->column, "picture=FILE expected"};
        g.picture = (libraryFolder / t->text).lexically_normal().string();
    }
    if (auto t = o.get("opacity")) g.fillAlpha = toNumber(t->text, t->column);
}

// "frames=A-B", "frames=A", "frames=A-" or "frames=label" (the label's stretch).
void readSpan(Options& o, const Symbol& s, Placement& p) {
    p.firstFrame = 1;
    p.lastFrame = s.frames;
    auto t = o.get("frames");
    if (!t) return;
    const std::string& v = t->text;
    if (!v.empty() && std::isdigit(static_cast<unsigned char>(v[0]))) {
        auto dash = v.find('-');
        p.firstFrame = toFrame(v.substr(0, dash), t->column);
        p.lastFrame = dash == std::string::npos ? p.firstFrame
                      : dash + 1 == v.size()    ? s.frames
                                                : toFrame(v.substr(dash + 1), t->column);
    } else {
        int start = 0;
        for (auto& [f, l] : s.labels)
            if (l == v) start = f;
        if (!start) throw ParseError{t->column, "unknown label '" + v + "'"};
        auto next = s.labels.upper_bound(start);
        p.firstFrame = start;
        p.lastFrame = next == s.labels.end() ? s.frames : next->first - 1;
    }
    if (p.firstFrame < 1 || p.lastFrame > s.frames || p.firstFrame > p.lastFrame)
        throw ParseError{t->column, "frame span " + v + " outside 1-" + std::to_string(s.frames)};
}

void readPlacement(Options& o, Placement& p) {
    if (auto t = o.get("x")) p.x = toNumber(t->text, t->column);
    if (auto t = o.get("y")) p.y = toNumber(t->text, t->column);
    if (auto t = o.get("at")) {
        auto xy = split(t->text, ',');
        if (xy.size() != 2) throw ParseError{t->column, "at=X,Y expected"};
        p.x = toNumber(xy[0], t->column);
        p.y = toNumber(xy[1], t->column);
    }
    if (auto t = o.get("scale")) p.scaleX = p.scaleY = toNumber(t->text, t->column);
    if (auto t = o.get("scaleX")) p.scaleX = toNumber(t->text, t->column);
    if (auto t = o.get("scaleY")) p.scaleY = toNumber(t->text, t->column);
    if (auto t = o.get("rotation")) p.rotation = toNumber(t->text, t->column);
    if (auto t = o.get("alpha")) p.alpha = toNumber(t->text, t->column);
    if (o.get("hidden")) p.visible = false;
}

void readBox(const std::vector<Token>& w, std::size_t at, Graphic& g) {
    if (w.size() < at + 4) throw ParseError{w.back().column, "X Y W H expected"};
    g.x = toNumber(w[at].text, w[at].column);
    g.y = toNumber(w[at + 1].text, w[at + 1].column);
    g.width = toNumber(w[at + 2].text, w[at + 2].column);
    g.height = toNumber(w[at + 3].text, w[at + 3].column);
}

void readSymbolHeader(const std::vector<Token>& w, Symbol& s) {
    if (w.size() < 2) throw ParseError{w[0].column, "symbol needs a class name"};
    s.className = w[1].text;
    Options o = options(w, 2);
    if (auto t = o.get("frames")) s.frames = toFrame(t->text, t->column);
    int each = 0;
    if (auto t = o.get("each")) each = toFrame(t->text, t->column);
    if (auto t = o.get("labels")) {
        auto parts = split(t->text, ',');
        for (std::size_t k = 0; k < parts.size(); ++k) {
            auto colon = parts[k].find(':');
            if (colon != std::string::npos) {
                s.labels[toFrame(parts[k].substr(0, colon), t->column)] = parts[k].substr(colon + 1);
            } else {
                const long long frame = 1 + static_cast<long long>(k) * (each > 0 ? each : 1);
                if (frame > AssetLibrary::MaxFrames)
                    throw ParseError{t->column, "label '" + parts[k] + "' past frame " +
                                                    std::to_string(AssetLibrary::MaxFrames)};
                s.labels[static_cast<int>(frame)] = parts[k];
            }
        }
        if (!o.has("frames") && !s.labels.empty()) {
            int last = s.labels.rbegin()->first;
            s.frames = std::max(s.frames, last + (each > 0 ? each : 1) - 1);
        }
    }
    if (o.get("stop")) s.stops.insert(1);
    if (o.get("passive")) s.passive = true;
    if (auto t = o.get("stops"))
        for (auto& f : split(t->text, ',')) s.stops.insert(toFrame(f, t->column));
    if (s.frames > AssetLibrary::MaxFrames)
        throw ParseError{w[1].column, "more than " + std::to_string(AssetLibrary::MaxFrames) + " frames"};
    for (int f : s.stops)
        if (f < 1 || f > s.frames) throw ParseError{w[1].column, "stop frame outside the frames"};
    for (auto& [f, l] : s.labels)
        if (f < 1 || f > s.frames) throw ParseError{w[1].column, "label '" + l + "' outside the frames"};

    // The symbol's own look, shown on every frame, lowest.
    Graphic g;
    bool hasLook = false;
    if (auto t = o.get("size")) {
        auto wh = split(t->text, 'x');
        if (wh.size() != 2) throw ParseError{t->column, "size=WxH expected"};
        g.width = toNumber(wh[0], t->column);
        g.height = toNumber(wh[1], t->column);
        hasLook = true;
    }
    if (auto t = o.get("box")) {
        auto b = split(t->text, ',');
        if (b.size() != 4) throw ParseError{t->column, "box=X,Y,W,H expected"};
        g.x = toNumber(b[0], t->column);
        g.y = toNumber(b[1], t->column);
        g.width = toNumber(b[2], t->column);
        g.height = toNumber(b[3], t->column);
        hasLook = true;
    }
    if (o.get("center")) {
        g.x = -g.width / 2;
        g.y = -g.height / 2;
    }
    g.shape = Graphic::Shape::Rect;
    if (auto t = o.get("shape")) g.shape = shapeKind(t->text, t->column);
    readLook(o, g);
    if (!o.has("caption")) g.caption = s.labels.empty() ? s.className : s.className + " $label";
    o.checkAllUsed();
    if (hasLook) {
        Placement p;
        p.kind = Placement::Kind::Shape;
        p.graphic = g;
        p.firstFrame = 1;
        p.lastFrame = s.frames;
        s.placements.push_back(p);
    }
}

void readChildLine(const std::vector<Token>& w, Symbol& s, int line) {
    const std::string& kind = w[0].text;
    Placement p;
    p.line = line;
    Options o;
    if (kind == "child") {
        if (w.size() < 3) throw ParseError{w[0].column, "child NAME CLASS expected"};
        p.kind = Placement::Kind::Child;
        p.name = w[1].text == "-" ? "" : w[1].text;
        p.className = w[2].text;
        o = options(w, 3);
    } else if (kind == "shape") {
        if (w.size() < 6) throw ParseError{w[0].column, "shape KIND X Y W H expected"};
        p.kind = Placement::Kind::Shape;
        p.graphic.shape = shapeKind(w[1].text, w[1].column);
        readBox(w, 2, p.graphic);
        o = options(w, 6);
        readLook(o, p.graphic);
    } else {
        if (w.size() < 6) throw ParseError{w[0].column, "text NAME X Y W H expected"};
        p.kind = Placement::Kind::Text;
        p.name = w[1].text == "-" ? "" : w[1].text;
        Graphic box;
        readBox(w, 2, box);
        p.x = box.x;
        p.y = box.y;
        p.width = box.width;
        p.height = box.height;
        o = options(w, 6);
        if (auto t = o.get("text")) p.text = t->text;
        if (auto t = o.get("font")) p.fontSize = toNumber(t->text, t->column);
        if (auto t = o.get("color")) p.textColor = toColour(t->text, t->column);
        if (auto t = o.get("align")) {
            if (t->text == "left") p.align = 0;
            else if (t->text == "center") p.align = 1;
            else if (t->text == "right") p.align = 2;
            else throw ParseError{t->column, "align is left, center or right"};
        }
    }
    if (kind != "text") readPlacement(o, p);
    else if (o.get("hidden")) p.visible = false;
    readSpan(o, s, p);
    o.checkAllUsed();
    s.placements.push_back(p);
}

// "frame LABEL sound=CLASS" or "frame N sound=CLASS": the sound the frame says when it is shown.
void readFrameLine(const std::vector<Token>& w, Symbol& s) {
    if (w.size() < 2) throw ParseError{w[0].column, "frame LABEL or frame N expected"};
    const Token& at = w[1];
    int frame = 0;
    if (std::isdigit(static_cast<unsigned char>(at.text[0]))) {
        frame = toFrame(at.text, at.column);
    } else {
        for (auto& [f, l] : s.labels)
            if (l == at.text && !frame) frame = f;
        if (!frame) throw ParseError{at.column, "unknown label '" + at.text + "'"};
    }
    if (frame > s.frames) throw ParseError{at.column, "frame " + at.text + " outside 1-" + std::to_string(s.frames)};
    Options o = options(w, 2);
    auto t = o.get("sound");
    if (!t || t->text.empty()) throw ParseError{w[0].column, "sound=CLASS expected"};
    o.checkAllUsed();
    if (!s.sounds.emplace(frame, t->text).second)
        throw ParseError{at.column, "frame " + at.text + " has a sound already"};
}

void readSound(const std::vector<Token>& w, AssetLibrary& lib) {
    if (w.size() < 2) throw ParseError{w[0].column, "sound needs a class name"};
    SoundAsset a;
    a.className = w[1].text;
    Options o = options(w, 2);
    if (auto t = o.get("file")) a.file = t->text;
    if (auto t = o.get("ms")) a.milliseconds = toNumber(t->text, t->column);
    if (auto t = o.get("tone")) a.toneHz = toNumber(t->text, t->column);
    o.checkAllUsed();
    if (lib.sounds.count(a.className)) throw ParseError{w[1].column, "sound '" + a.className + "' defined twice"};
    lib.sounds[a.className] = a;
}

} // namespace

bool Symbol::stepChanges(int frame) const {
    if (steps_.empty()) {
        steps_.assign(static_cast<std::size_t>(frames) + 1, 0);
        for (const Placement& p : placements) {
            if (p.firstFrame >= 2 && p.firstFrame <= frames) steps_[static_cast<std::size_t>(p.firstFrame)] = 1;
            if (p.lastFrame + 1 >= 2 && p.lastFrame + 1 <= frames) steps_[static_cast<std::size_t>(p.lastFrame) + 1] = 1;
            if (p.exists(1) != p.exists(frames)) steps_[1] = 1;
        }
    }
    return steps_[static_cast<std::size_t>(frame)] != 0;
}

std::shared_ptr<AssetLibrary> AssetLibrary::parse(const std::string& text, const std::string& fileName,
                                                  std::string& error) {
    auto lib = std::make_shared<AssetLibrary>();
    lib->name = std::filesystem::path(fileName).parent_path().filename().string();
    lib->folder = std::filesystem::path(fileName).parent_path().string();
    libraryFolder = lib->folder;
    std::istringstream in(text);
    std::string line;
    int lineNo = 0;
    std::shared_ptr<Symbol> current;
    auto finish = [&] {
        if (current) lib->symbols[current->className] = current;
        current.reset();
    };
    try {
        while (std::getline(in, line)) {
            ++lineNo;
            auto words = tokenize(line);
            if (words.empty()) continue;
            const std::string& head = words[0].text;
            if (head == "library") {
                if (words.size() != 2) throw ParseError{words[0].column, "library NAME expected"};
                lib->name = words[1].text;
            } else if (head == "symbol") {
                finish();
                current = std::make_shared<Symbol>();
                current->line = lineNo;
                current->file = fileName;
                readSymbolHeader(words, *current);
                current->library = lib->name;
                if (lib->symbols.count(current->className))
                    throw ParseError{words[1].column, "symbol '" + current->className + "' defined twice"};
            } else if (head == "child" || head == "shape" || head == "text") {
                if (!current) throw ParseError{words[0].column, head + " outside a symbol"};
                readChildLine(words, *current, lineNo);
            } else if (head == "frame") {
                if (!current) throw ParseError{words[0].column, "frame outside a symbol"};
                readFrameLine(words, *current);
            } else if (head == "sound") {
                finish();
                readSound(words, *lib);
            } else {
                throw ParseError{words[0].column, "unknown line '" + head + "'"};
            }
        }
        finish();
    } catch (const ParseError& e) {
        error = fileName + ":" + std::to_string(lineNo) + ":" + std::to_string(e.column) + ": " + e.what;
        return nullptr;
    }
    error = lib->checkStructure();
    return error.empty() ? lib : nullptr;
}

// A symbol made of itself would be made without end, one nested too deep overflows the stack, and
// one made of many copies of many copies grows past any memory: all are refused, naming the line.
std::string AssetLibrary::checkStructure() const {
    enum class Mark { Open, Done };
    std::map<std::string, Mark> marks;
    std::map<std::string, long long> made; // objects one instance of a symbol makes
    std::vector<std::pair<const Symbol*, const Placement*>> path;
    std::string error;

    std::function<long long(const Symbol&)> visit = [&](const Symbol& s) -> long long {
        marks[s.className] = Mark::Open;
        long long count = 1;
        for (const Placement& p : s.placements) {
            long long child = 1;
            auto it = p.kind == Placement::Kind::Child ? symbols.find(p.className) : symbols.end();
            if (it != symbols.end()) {
                auto mark = marks.find(p.className);
                path.emplace_back(&s, &p);
                if (path.size() > MaxDepth) {
                    error = s.file + ":" + std::to_string(p.line) + ":1: symbols nest deeper than " +
                            std::to_string(MaxDepth) + " levels";
                    return -1;
                }
                if (mark != marks.end() && mark->second == Mark::Open) {
                    std::string cycle;
                    bool in = false;
                    for (auto& [sym, place] : path) {
                        in = in || sym->className == p.className;
                        if (in) cycle += sym->className + " -> ";
                    }
                    error = s.file + ":" + std::to_string(p.line) + ":1: symbol cycle " + cycle + p.className;
                    return -1;
                }
                child = mark != marks.end() ? made[p.className] : visit(*it->second);
                path.pop_back();
                if (child < 0) return -1;
            }
            count += child;
            if (count > MaxObjects) {
                error = s.file + ":" + std::to_string(s.line) + ":1: symbol '" + s.className + "' makes more than " +
                        std::to_string(MaxObjects) + " objects";
                return -1;
            }
        }
        marks[s.className] = Mark::Done;
        return made[s.className] = count;
    };
    // In name order, so that the same library always gives the same message.
    std::map<std::string, const Symbol*> ordered;
    for (auto& [name, s] : symbols) ordered[name] = s.get();
    for (auto& [name, s] : ordered)
        if (!marks.count(name) && visit(*s) < 0) return error;
    return "";
}

std::vector<std::string> AssetLibrary::pictureFiles() const {
    std::set<std::string> files;
    for (const auto& [name, symbol] : symbols)
        for (const auto& p : symbol->placements)
            if (p.kind == Placement::Kind::Shape && !p.graphic.picture.empty()) files.insert(p.graphic.picture);
    return {files.begin(), files.end()};
}

std::vector<std::string> AssetLibrary::soundFiles() const {
    std::set<std::string> files;
    for (const auto& [name, sound] : sounds)
        if (!sound.file.empty()) files.insert((std::filesystem::path(folder) / sound.file).lexically_normal().string());
    return {files.begin(), files.end()};
}

std::shared_ptr<AssetLibrary> AssetLibrary::loadFile(const std::string& path, std::string& error) {
    std::string text;
    if (!readSmallFile(path, MaxFileBytes, text, error)) return nullptr;
    return parse(text, path, error);
}

} // namespace rt
