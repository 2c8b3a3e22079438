#include "runtime/AssetLibrary.hpp"
#include "runtime/FileRead.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

namespace rt {

namespace {

// A word of a line: a view into the line, or into the parse's store for a word with quotes.
struct Token {
    std::string_view text;
    int column;
};

struct ParseError {
    int column;
    std::string what;
};

// Whether a word is the keyword, compared byte by byte in place: the keyword's length is known
// where it is named, and it is asked on every line for its kind.
template <std::size_t N>
[[gnu::always_inline]] inline bool is(std::string_view word, const char (&keyword)[N]) {
    if (word.size() != N - 1) return false;
    for (std::size_t i = 0; i + 1 < N; ++i)
        if (word[i] != keyword[i]) return false;
    return true;
}

// Which bytes the C library counts as spaces now, asked once a library rather than once a byte;
// with them the bytes that end a plain word (a space or a quote), so that a word is one look a byte.
struct Spaces {
    bool table[256];
    bool endsWord[256];
    bool endsScan[256]; // and a NUL, at which a scan looks whether the line has ended
    bool lowSpaces = true; // every space is a byte at or below ' ', so that words are looked over eight bytes at once
    Spaces() {
        for (int c = 0; c < 256; ++c) {
            table[c] = std::isspace(c) != 0;
            endsWord[c] = table[c] || c == '"';
            endsScan[c] = endsWord[c] || c == '\0';
            if (table[c] && c > ' ') lowSpaces = false;
        }
    }
    bool operator()(char c) const { return table[static_cast<unsigned char>(c)]; }
};

// The end of the plain word from `i` on. The byte after the line is its '\n' or the text's closing
// NUL, so a word is scanned without looking for the line's end at every byte.
std::size_t wordEnd(std::string_view line, std::size_t i, const Spaces& space) {
    const unsigned char* p = reinterpret_cast<const unsigned char*>(line.data());
    if constexpr (std::endian::native == std::endian::little) {
        // Eight bytes of the line at a time, up to the first that may end the word (one at or below
        // ' ', or a quote): from there the bytes are looked at one by one.
        constexpr std::uint64_t ones = 0x0101010101010101u, highs = 0x8080808080808080u;
        if (space.lowSpaces)
            while (i + 8 <= line.size()) {
                std::uint64_t x;
                std::memcpy(&x, p + i, 8);
                const std::uint64_t quotes = x ^ (ones * '"');
                const std::uint64_t stops = ((x - ones * 0x21) & ~x) | ((quotes - ones) & ~quotes);
                if (stops & highs) {
                    i += static_cast<std::size_t>(std::countr_zero(stops & highs)) / 8;
                    break;
                }
                i += 8;
            }
    }
    for (;;) {
        while (!space.endsScan[p[i]]) ++i;
        if (i >= line.size() || p[i] != 0) return i;
        ++i; // a NUL inside the word
    }
}

// Splits a line into words; "quoted text" (with \" inside) stays one word; '#' starts a comment.
// The line lies in a text, followed by its '\n' or by the text's end. A word with quotes is kept
// without them in `unquoted`, given room for the whole line first, so that it never moves while
// the line's words are read.
void tokenize(std::string_view line, std::vector<Token>& out, std::string& unquoted, const Spaces& space) {
    out.clear();
    unquoted.clear();
    if (unquoted.capacity() < line.size()) unquoted.reserve(line.size());
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && space(line[i])) ++i;
        if (i >= line.size() || line[i] == '#') break;
        Token t{{}, static_cast<int>(i) + 1};
        // Most words hold no quote: taken whole.
        const std::size_t end = wordEnd(line, i, space);
        if (end == line.size() || line[end] != '"') {
            t.text = line.substr(i, end - i);
            i = end;
            out.push_back(t);
            continue;
        }
        const std::size_t start = unquoted.size();
        bool quoted = false;
        while (i < line.size()) {
            // The bytes up to the next that means more than itself go over as they are.
            std::size_t run = i;
            if (quoted)
                while (run < line.size() && line[run] != '"' && line[run] != '\\') ++run;
            else
                while (run < line.size() && line[run] != '"' && !space(line[run])) ++run;
            unquoted.append(line.data() + i, run - i);
            i = run;
            if (i >= line.size()) break;
            if (line[i] == '"') {
                quoted = !quoted;
                ++i;
            } else if (quoted) { // a backslash: the byte after it stands for itself
                if (i + 1 < line.size()) ++i;
                unquoted += line[i++];
            } else {
                break; // a space ends the word
            }
        }
        if (quoted) throw ParseError{t.column, "unterminated quote"};
        t.text = std::string_view(unquoted).substr(start);
        out.push_back(t);
    }
}

// Most numbers in a library are short decimals ("12", "-3.5"): read as a whole number over a power
// of ten, both exact, their quotient is the nearest double, as from_chars gives it.
[[gnu::always_inline]] inline bool shortDecimal(std::string_view s, double& v) {
    static constexpr double tens[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    std::size_t i = !s.empty() && s[0] == '-' ? 1 : 0;
    const std::size_t first = i;
    std::uint64_t whole = 0;
    int digits = 0, decimals = 0;
    bool point = false;
    for (; i < s.size(); ++i) {
        const char c = s[i];
        if (c >= '0' && c <= '9') {
            whole = whole * 10 + static_cast<std::uint64_t>(c - '0');
            decimals += point;
            if (++digits > 15) return false;
        } else if (c == '.' && !point && i > first && i + 1 < s.size()) {
            point = true;
        } else {
            return false;
        }
    }
    if (digits == 0) return false;
    v = static_cast<double>(whole) / tens[decimals];
    if (first) v = -v;
    return true;
}

// The numbers that are not short decimals, and the refusals: kept out of line, so that the
// many short numbers are read without setting up what a refusal needs.
[[gnu::noinline]] double longNumber(std::string_view s, int column) {
    double v = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || p != s.data() + s.size() || !std::isfinite(v))
        throw ParseError{column, "not a number: '" + std::string(s) + "'"};
    return v;
}
[[noreturn, gnu::noinline, gnu::cold]] void outsideNumbers(std::string_view s, int column) {
    throw ParseError{column, "'" + std::string(s) + "' outside -1000000 to 1000000"};
}
[[noreturn, gnu::noinline, gnu::cold]] void notAFrame(std::string_view s, int column, bool whole) {
    if (!whole) throw ParseError{column, "not a whole number: '" + std::string(s) + "'"};
    throw ParseError{column, "'" + std::string(s) + "' outside 1-" + std::to_string(AssetLibrary::MaxFrames)};
}

inline double finiteNumber(std::string_view s, int column) {
    double v = 0;
    if (shortDecimal(s, v)) return v;
    return longNumber(s, column);
}

// Places, sizes, times and tones lie within a million either way, so that whatever draws or
// counts with them stays far inside the integer range.
double toNumber(std::string_view s, int column) {
    double v = finiteNumber(s, column);
    if (std::abs(v) > AssetLibrary::MaxNumber) outsideNumbers(s, column);
    return v;
}

// Frame numbers, counts and steps lie in 1-MaxFrames, so that sums of them stay far inside int.
int toFrame(std::string_view s, int column) {
    // Most are a few plain digits: their number is exact, and only its range is to be looked at.
    if (!s.empty() && s.size() <= 9) {
        int whole = 0;
        std::size_t i = 0;
        for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) whole = whole * 10 + (s[i] - '0');
        if (i == s.size()) {
            if (whole < 1 || whole > AssetLibrary::MaxFrames) notAFrame(s, column, true);
            return whole;
        }
    }
    double v = finiteNumber(s, column);
    if (v != std::floor(v)) notAFrame(s, column, false);
    if (v < 1 || v > AssetLibrary::MaxFrames) notAFrame(s, column, true);
    return static_cast<int>(v);
}

std::uint32_t toColour(std::string_view s, int column) {
    std::string_view h = s.starts_with('#') ? s.substr(1) : s.starts_with("0x") ? s.substr(2) : s;
    std::uint32_t v = 0;
    auto [p, ec] = std::from_chars(h.data(), h.data() + h.size(), v, 16);
    if (h.size() != 6 || ec != std::errc() || p != h.data() + h.size())
        throw ParseError{column, "not a colour (#rrggbb): '" + std::string(s) + "'"};
    return v;
}

// Gives each part between the separators in turn; an empty text has none, and one ending in a
// separator no empty last part.
template <class Part>
void eachPart(std::string_view s, char sep, Part&& part) {
    std::size_t at = 0;
    while (at < s.size()) {
        std::size_t end = std::min(s.find(sep, at), s.size());
        part(s.substr(at, end - at));
        at = end + 1;
    }
}

// Whether the text has just N parts (a place, a size, a box), kept in `parts`: read on many lines,
// so without a vector.
template <std::size_t N>
bool splitInto(std::string_view s, char sep, std::array<std::string_view, N>& parts) {
    std::size_t n = 0;
    eachPart(s, sep, [&](std::string_view p) {
        if (n < N) parts[n] = p;
        ++n;
    });
    return n == N;
}

// The option keys any line knows. A line's options are read once into the place of their key,
// so that each is then asked for by its key without a search.
enum class Key : unsigned char {
    frames, each, labels, stop, passive, stops, size, box, center, shape, fill, line, caption, font,
    textcolor, picture, opacity, x, y, at, scale, scaleX, scaleY, rotation, alpha, hidden, text,
    color, align, sound, file, ms, tone, voice, Count
};
constexpr std::string_view keyNames[] = {
    "frames", "each", "labels", "stop", "passive", "stops", "size", "box", "center", "shape", "fill", "line",
    "caption", "font", "textcolor", "picture", "opacity", "x", "y", "at", "scale", "scaleX", "scaleY",
    "rotation", "alpha", "hidden", "text", "color", "align", "sound", "file", "ms", "tone", "voice"};
constexpr std::size_t KeyCount = static_cast<std::size_t>(Key::Count);
static_assert(std::size(keyNames) == KeyCount && KeyCount <= 64);

// A key's slot in a table of 128, from its length and three of its letters: no two known keys
// share one (checked below), so a word's key is found with one look and one comparison.
constexpr unsigned keySlot(std::string_view k) {
    if (k.empty()) return 0;
    const unsigned second = k.size() > 1 ? static_cast<unsigned char>(k[1]) : 0u;
    return (static_cast<unsigned>(k.size()) * 2 + static_cast<unsigned char>(k[0]) * 5u + second * 3u +
            static_cast<unsigned char>(k.back())) & 127u;
}
struct KeySlots {
    unsigned char key[128];
    bool distinct = true;
    constexpr KeySlots() : key{} {
        for (auto& k : key) k = static_cast<unsigned char>(Key::Count);
        for (std::size_t i = 0; i < KeyCount; ++i) {
            unsigned slot = keySlot(keyNames[i]);
            if (key[slot] != static_cast<unsigned char>(Key::Count)) distinct = false;
            key[slot] = static_cast<unsigned char>(i);
        }
    }
};
constexpr KeySlots keySlots;
static_assert(keySlots.distinct, "two option keys share a slot: change keySlot");

// The known key the word is, or Key::Count.
inline Key keyOf(std::string_view k) {
    const unsigned char i = keySlots.key[keySlot(k)];
    if (i >= KeyCount || keyNames[i].size() != k.size()) return Key::Count;
    // Keys are a few letters: compared in place rather than by a call.
    for (std::size_t at = 0; at < k.size(); ++at)
        if (keyNames[i][at] != k[at]) return Key::Count;
    return static_cast<Key>(i);
}

// The key=value options of a line, from word `from` on; bare words are flags. A key given twice
// keeps its last value. A parse keeps one and reads each line's into it, so that its places are
// neither made nor copied line by line.
struct Options {
    struct Value {
        std::string_view key;
        Token token;
    };
    std::array<Token, KeyCount> tokens;
    std::uint64_t given = 0; // the known keys the line has
    std::uint64_t used = 0;  // those asked for
    std::vector<Value> unknown; // keys no line knows, each once
    static std::uint64_t bit(Key k) { return std::uint64_t{1} << static_cast<unsigned>(k); }

    void read(const std::vector<Token>& words, std::size_t from) {
        given = used = 0;
        if (!unknown.empty()) unknown.clear();
        for (std::size_t i = from; i < words.size(); ++i) {
            std::string_view word = words[i].text;
            std::size_t eq = 0;
            while (eq < word.size() && word[eq] != '=') ++eq;
            std::string_view key = word.substr(0, eq);
            Token value{eq == word.size() ? std::string_view() : word.substr(eq + 1), words[i].column};
            if (Key k = keyOf(key); k != Key::Count) {
                tokens[static_cast<std::size_t>(k)] = value;
                given |= bit(k);
            } else {
                addUnknown(key, value);
            }
        }
    }
    [[gnu::noinline]] void addUnknown(std::string_view key, Token value) {
        for (Value& v : unknown)
            if (v.key == key) {
                v.token = value;
                return;
            }
        unknown.push_back({key, value});
    }
    bool has(Key k) const { return given & bit(k); }
    const Token* get(Key k) {
        if (!(given & bit(k))) return nullptr;
        used |= bit(k);
        return &tokens[static_cast<std::size_t>(k)];
    }
    // The first unknown option in name order is the one named.
    void checkAllUsed() const {
        if (given == used && unknown.empty()) return;
        reportUnused();
    }
    [[noreturn, gnu::noinline, gnu::cold]] void reportUnused() const {
        std::string_view name;
        const Token* at = nullptr;
        auto consider = [&](std::string_view key, const Token& token) {
            if (!at || key < name) {
                name = key;
                at = &token;
            }
        };
        for (std::size_t i = 0; i < KeyCount; ++i)
            if ((given & ~used) >> i & 1) consider(keyNames[i], tokens[i]);
        for (const Value& v : unknown) consider(v.key, v.token);
        throw ParseError{at->column, "unknown option '" + std::string(name) + "'"};
    }
};

Graphic::Shape shapeKind(std::string_view s, int column) {
    if (is(s, "rect")) return Graphic::Shape::Rect;
    if (is(s, "ellipse")) return Graphic::Shape::Ellipse;
    if (is(s, "round")) return Graphic::Shape::RoundRect;
    if (is(s, "none")) return Graphic::Shape::None;
    throw ParseError{column, "unknown shape '" + std::string(s) + "' (rect, ellipse, round, none)"};
}

// A file named relative to a folder, in its normal form, given the folder's. A plain relative name
// (no empty, "." or ".." part) adds nothing to normalise, so it is joined as it stands.
std::string joinNormal(std::string_view normalFolder, std::string_view name) {
    // A name that first climbs out of the folder ("../kit/a.wav", the kit's sounds named from a
    // module) drops the folder's last parts, as long as a named part is left to drop and to keep.
    std::string_view folder = normalFolder;
    while (name.starts_with("../") && !folder.empty() && folder.front() == '/' && folder.back() != '/') {
        std::size_t slash = folder.rfind('/');
        if (slash == 0 || folder.substr(slash + 1) == "..") break;
        folder = folder.substr(0, slash);
        name.remove_prefix(3);
    }
    // Each part between its slashes is named: none is empty (a slash at either end, or two
    // together), "." or "..". Looked at in one pass: every picture and sound is joined so.
    bool plain = !name.empty();
    for (std::size_t i = 0, at = 0; plain && i <= name.size(); ++i) {
        if (i < name.size() && name[i] != '/') continue;
        std::string_view part = name.substr(at, i - at);
        plain = !part.empty() && part != "." && part != "..";
        at = i + 1;
    }
    if (plain && !folder.empty() && folder != "." && folder.back() != '/') {
        std::string path;
        path.reserve(folder.size() + 1 + name.size());
        path.append(folder).append(1, '/').append(name);
        return path;
    }
    return (std::filesystem::path(folder) / name).lexically_normal().string();
}

// Picture files are named relative to the library file's folder (here in its normal form).
thread_local std::string libraryFolder;

// Reads the look options shared by symbols and shapes.
void readLook(Options& o, Graphic& g) {
    if (auto t = o.get(Key::fill)) g.fill = toColour(t->text, t->column);
    if (auto t = o.get(Key::line)) g.line = toColour(t->text, t->column);
    if (auto t = o.get(Key::caption)) g.caption = std::string(t->text);
    if (auto t = o.get(Key::font)) g.fontSize = toNumber(t->text, t->column);
    if (auto t = o.get(Key::textcolor)) g.textColor = toColour(t->text, t->column);
    if (auto t = o.get(Key::picture)) {
        if (t->text.empty()) throw ParseError{t->column, "picture=FILE expected"};
        g.picture = joinNormal(libraryFolder, t->text);
    }
    if (auto t = o.get(Key::opacity)) g.fillAlpha = toNumber(t->text, t->column);
}

// "frames=A-B", "frames=A", "frames=A-" or "frames=label" (the label's stretch).
void readSpan(Options& o, const Symbol& s, Placement& p) {
    p.firstFrame = 1;
    p.lastFrame = s.frames;
    auto t = o.get(Key::frames);
    if (!t) return;
    std::string_view v = t->text;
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
        if (!start) throw ParseError{t->column, "unknown label '" + std::string(v) + "'"};
        auto next = s.labels.upper_bound(start);
        p.firstFrame = start;
        p.lastFrame = next == s.labels.end() ? s.frames : next->first - 1;
    }
    if (p.firstFrame < 1 || p.lastFrame > s.frames || p.firstFrame > p.lastFrame)
        throw ParseError{t->column, "frame span " + std::string(v) + " outside 1-" + std::to_string(s.frames)};
}

void readPlacement(Options& o, Placement& p) {
    if (auto t = o.get(Key::x)) p.x = toNumber(t->text, t->column);
    if (auto t = o.get(Key::y)) p.y = toNumber(t->text, t->column);
    if (auto t = o.get(Key::at)) {
        std::array<std::string_view, 2> xy;
        if (!splitInto(t->text, ',', xy)) throw ParseError{t->column, "at=X,Y expected"};
        p.x = toNumber(xy[0], t->column);
        p.y = toNumber(xy[1], t->column);
    }
    if (auto t = o.get(Key::scale)) p.scaleX = p.scaleY = toNumber(t->text, t->column);
    if (auto t = o.get(Key::scaleX)) p.scaleX = toNumber(t->text, t->column);
    if (auto t = o.get(Key::scaleY)) p.scaleY = toNumber(t->text, t->column);
    if (auto t = o.get(Key::rotation)) p.turn = Turn::of(toNumber(t->text, t->column));
    if (auto t = o.get(Key::alpha)) p.alpha = toNumber(t->text, t->column);
    if (o.get(Key::hidden)) p.visible = false;
}

void readBox(const std::vector<Token>& w, std::size_t at, Graphic& g) {
    if (w.size() < at + 4) throw ParseError{w.back().column, "X Y W H expected"};
    g.x = toNumber(w[at].text, w[at].column);
    g.y = toNumber(w[at + 1].text, w[at + 1].column);
    g.width = toNumber(w[at + 2].text, w[at + 2].column);
    g.height = toNumber(w[at + 3].text, w[at + 3].column);
}

void readSymbolHeader(const std::vector<Token>& w, Options& o, Symbol& s) {
    if (w.size() < 2) throw ParseError{w[0].column, "symbol needs a class name"};
    s.className = std::string(w[1].text);
    o.read(w, 2);
    if (auto t = o.get(Key::frames)) s.frames = toFrame(t->text, t->column);
    int each = 0;
    if (auto t = o.get(Key::each)) each = toFrame(t->text, t->column);
    if (auto t = o.get(Key::labels)) {
        s.labels.reserve(static_cast<std::size_t>(std::count(t->text.begin(), t->text.end(), ',')) + 1);
        std::size_t k = 0;
        eachPart(t->text, ',', [&](std::string_view part) {
            auto colon = part.find(':');
            if (colon != std::string::npos) {
                s.labels.set(toFrame(part.substr(0, colon), t->column), part.substr(colon + 1));
            } else {
                const long long frame = 1 + static_cast<long long>(k) * (each > 0 ? each : 1);
                if (frame > AssetLibrary::MaxFrames)
                    throw ParseError{t->column, "label '" + std::string(part) + "' past frame " +
                                                    std::to_string(AssetLibrary::MaxFrames)};
                s.labels.set(static_cast<int>(frame), part);
            }
            ++k;
        });
        if (!o.has(Key::frames) && !s.labels.empty()) {
            int last = s.labels.back().first;
            s.frames = std::max(s.frames, last + (each > 0 ? each : 1) - 1);
        }
    }
    // Stops mostly come in frame order, each once: put in order and made unique only when not.
    if (o.get(Key::stop)) s.stops.push_back(1);
    if (o.get(Key::passive)) s.passive = true;
    if (auto t = o.get(Key::stops)) {
        s.stops.reserve(s.stops.size() + static_cast<std::size_t>(std::count(t->text.begin(), t->text.end(), ',')) + 1);
        eachPart(t->text, ',', [&](std::string_view f) { s.stops.push_back(toFrame(f, t->column)); });
        if (!std::is_sorted(s.stops.begin(), s.stops.end(), std::less_equal<>())) {
            std::sort(s.stops.begin(), s.stops.end());
            s.stops.erase(std::unique(s.stops.begin(), s.stops.end()), s.stops.end());
        }
    }
    if (s.frames > AssetLibrary::MaxFrames)
        throw ParseError{w[1].column, "more than " + std::to_string(AssetLibrary::MaxFrames) + " frames"};
    for (int f : s.stops)
        if (f < 1 || f > s.frames) throw ParseError{w[1].column, "stop frame outside the frames"};
    for (auto& [f, l] : s.labels)
        if (f < 1 || f > s.frames) throw ParseError{w[1].column, "label '" + l + "' outside the frames"};

    // The symbol's own look, shown on every frame, lowest.
    Graphic g;
    bool hasLook = false;
    if (auto t = o.get(Key::size)) {
        std::array<std::string_view, 2> wh;
        if (!splitInto(t->text, 'x', wh)) throw ParseError{t->column, "size=WxH expected"};
        g.width = toNumber(wh[0], t->column);
        g.height = toNumber(wh[1], t->column);
        hasLook = true;
    }
    if (auto t = o.get(Key::box)) {
        std::array<std::string_view, 4> b;
        if (!splitInto(t->text, ',', b)) throw ParseError{t->column, "box=X,Y,W,H expected"};
        g.x = toNumber(b[0], t->column);
        g.y = toNumber(b[1], t->column);
        g.width = toNumber(b[2], t->column);
        g.height = toNumber(b[3], t->column);
        hasLook = true;
    }
    if (o.get(Key::center)) {
        g.x = -g.width / 2;
        g.y = -g.height / 2;
    }
    g.shape = Graphic::Shape::Rect;
    if (auto t = o.get(Key::shape)) g.shape = shapeKind(t->text, t->column);
    readLook(o, g);
    o.checkAllUsed();
    // Without a size or a box the look is not kept, nor its caption made.
    if (hasLook) {
        if (!o.has(Key::caption)) g.caption = s.labels.empty() ? s.className : s.className + " $label";
        Placement& p = s.placements.emplace_back();
        p.kind = Placement::Kind::Shape;
        p.graphic = std::move(g);
        p.firstFrame = 1;
        p.lastFrame = s.frames;
    }
}

void readChildLine(const std::vector<Token>& w, Options& o, Symbol& s, int line) {
    std::string_view kind = w[0].text;
    // Filled where it will stay (a line that fails takes its whole library with it).
    Placement& p = s.placements.emplace_back();
    p.line = line;
    if (is(kind, "child")) {
        if (w.size() < 3) throw ParseError{w[0].column, "child NAME CLASS expected"};
        p.kind = Placement::Kind::Child;
        if (!is(w[1].text, "-")) p.name = std::string(w[1].text);
        p.className = std::string(w[2].text);
        o.read(w, 3);
    } else if (is(kind, "shape")) {
        if (w.size() < 6) throw ParseError{w[0].column, "shape KIND X Y W H expected"};
        p.kind = Placement::Kind::Shape;
        p.graphic.shape = shapeKind(w[1].text, w[1].column);
        readBox(w, 2, p.graphic);
        o.read(w, 6);
        readLook(o, p.graphic);
    } else {
        if (w.size() < 6) throw ParseError{w[0].column, "text NAME X Y W H expected"};
        p.kind = Placement::Kind::Text;
        if (!is(w[1].text, "-")) p.name = std::string(w[1].text);
        Graphic box;
        readBox(w, 2, box);
        p.x = box.x;
        p.y = box.y;
        p.width = box.width;
        p.height = box.height;
        o.read(w, 6);
        if (auto t = o.get(Key::text)) p.text = t->text;
        if (auto t = o.get(Key::font)) p.fontSize = toNumber(t->text, t->column);
        if (auto t = o.get(Key::color)) p.textColor = toColour(t->text, t->column);
        if (auto t = o.get(Key::align)) {
            if (t->text == "left") p.align = 0;
            else if (t->text == "center") p.align = 1;
            else if (t->text == "right") p.align = 2;
            else throw ParseError{t->column, "align is left, center or right"};
        }
    }
    if (!is(kind, "text")) readPlacement(o, p);
    else if (o.get(Key::hidden)) p.visible = false;
    readSpan(o, s, p);
    o.checkAllUsed();
}

// "frame LABEL sound=CLASS" or "frame N sound=CLASS": the sound the frame says when it is shown.
void readFrameLine(const std::vector<Token>& w, Options& o, Symbol& s) {
    if (w.size() < 2) throw ParseError{w[0].column, "frame LABEL or frame N expected"};
    const Token& at = w[1];
    int frame = 0;
    if (std::isdigit(static_cast<unsigned char>(at.text[0]))) {
        frame = toFrame(at.text, at.column);
    } else {
        for (auto& [f, l] : s.labels)
            if (l == at.text && !frame) frame = f;
        if (!frame) throw ParseError{at.column, "unknown label '" + std::string(at.text) + "'"};
    }
    if (frame > s.frames) throw ParseError{at.column, "frame " + std::string(at.text) + " outside 1-" + std::to_string(s.frames)};
    o.read(w, 2);
    auto t = o.get(Key::sound);
    if (!t || t->text.empty()) throw ParseError{w[0].column, "sound=CLASS expected"};
    o.checkAllUsed();
    if (!s.sounds.set(frame, t->text, false))
        throw ParseError{at.column, "frame " + std::string(at.text) + " has a sound already"};
}

void readSound(const std::vector<Token>& w, Options& o, AssetLibrary& lib) {
    if (w.size() < 2) throw ParseError{w[0].column, "sound needs a class name"};
    SoundAsset a;
    a.className = w[1].text;
    o.read(w, 2);
    if (auto t = o.get(Key::file)) a.file = t->text;
    if (auto t = o.get(Key::ms)) a.milliseconds = toNumber(t->text, t->column);
    if (auto t = o.get(Key::tone)) a.toneHz = toNumber(t->text, t->column);
    if (o.get(Key::voice)) a.voice = true;
    o.checkAllUsed();
    // Looked up once, and the sound moved in.
    auto [at, added] = lib.sounds.try_emplace(a.className);
    if (!added) throw ParseError{w[1].column, "sound '" + a.className + "' defined twice"};
    at->second = std::move(a);
}

// How many child, shape and text lines follow, up to the first line that is none of those, a
// frame, blank or a comment: the places a symbol's placements take, made once rather than grown
// line by line. Every line looked at is the symbol's own, so a library is looked over once; a
// symbol of very many lines grows past the first few thousand as before.
std::size_t placementsAhead(std::string_view text, const std::vector<std::size_t>& ends, std::size_t line,
                            const Spaces& space) {
    constexpr std::size_t MaxAhead = 4096;
    std::size_t count = 0;
    for (; line < ends.size() && count < MaxAhead; ++line) {
        const std::size_t end = ends[line];
        std::size_t i = line ? ends[line - 1] + 1 : 0;
        while (i < end && space(text[i])) ++i;
        std::size_t word = i;
        while (word < end && !space(text[word])) ++word;
        std::string_view head = text.substr(i, word - i);
        const bool placed = is(head, "child") || is(head, "shape") || is(head, "text");
        if (!placed && !head.empty() && head[0] != '#' && !is(head, "frame")) break;
        count += placed;
    }
    return count;
}

} // namespace

void Symbol::makeMarks() const {
    marks_.assign(static_cast<std::size_t>(frames) + 1, 0);
    auto markIn = [&](int frame, unsigned char m) {
        if (frame >= 1 && frame <= frames) marks_[static_cast<std::size_t>(frame)] |= m;
    };
    for (const Placement& p : placements) {
        if (p.firstFrame >= 2) markIn(p.firstFrame, StepChanges);
        if (p.lastFrame + 1 >= 2) markIn(p.lastFrame + 1, StepChanges);
        if (p.exists(1) != p.exists(frames)) markIn(1, StepChanges);
    }
    for (int f : stops) markIn(f, Stops);
    for (const auto& [f, sound] : sounds) markIn(f, Says);
}

std::shared_ptr<AssetLibrary> AssetLibrary::parse(const std::string& text, const std::string& fileName,
                                                  std::string& error, Checked checked) {
    auto lib = std::make_shared<AssetLibrary>();
    const std::filesystem::path folder = std::filesystem::path(fileName).parent_path();
    lib->name = folder.filename().string();
    lib->folder = folder.string();
    libraryFolder = folder.lexically_normal().string();
    std::vector<Token> words;
    std::string unquoted; // the words of the line that held quotes
    Options options;
    const Spaces space;
    // Where each line ends (at its '\n' or the text's end), found once for the lines and for the
    // look ahead at a symbol's placements.
    std::vector<std::size_t> ends;
    ends.reserve(text.size() / 32 + 1);
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = std::min(text.find('\n', at), text.size());
        ends.push_back(end);
        at = end + 1;
    }
    int lineNo = 0;
    std::shared_ptr<Symbol> current;
    const auto file = std::make_shared<const std::string>(fileName);
    try {
        for (std::size_t n = 0; n < ends.size(); ++n) {
            const std::size_t start = n ? ends[n - 1] + 1 : 0;
            std::string_view line(text.data() + start, ends[n] - start);
            ++lineNo;
            tokenize(line, words, unquoted, space);
            if (words.empty()) continue;
            std::string_view head = words[0].text;
            if (is(head, "library")) {
                if (words.size() != 2) throw ParseError{words[0].column, "library NAME expected"};
                lib->name = words[1].text;
            } else if (is(head, "symbol")) {
                current = std::make_shared<Symbol>();
                // With room for the symbol's own look, which its header may place first.
                current->placements.reserve(placementsAhead(text, ends, n + 1, space) + 1);
                current->line = lineNo;
                current->file = file;
                readSymbolHeader(words, options, *current);
                current->library = lib->name;
                // Entered once, from its first line: the lines after it fill it in where it is.
                if (!lib->symbols.try_emplace(current->className, current).second)
                    throw ParseError{words[1].column, "symbol '" + current->className + "' defined twice"};
            } else if (is(head, "child") || is(head, "shape") || is(head, "text")) {
                if (!current) throw ParseError{words[0].column, std::string(head) + " outside a symbol"};
                readChildLine(words, options, *current, lineNo);
            } else if (is(head, "frame")) {
                if (!current) throw ParseError{words[0].column, "frame outside a symbol"};
                readFrameLine(words, options, *current);
            } else if (is(head, "sound")) {
                current.reset();
                readSound(words, options, *lib);
            } else {
                throw ParseError{words[0].column, "unknown line '" + std::string(head) + "'"};
            }
        }
    } catch (const ParseError& e) {
        error = fileName + ":" + std::to_string(lineNo) + ":" + std::to_string(e.column) + ": " + e.what;
        return nullptr;
    }
    if (checked == Checked::Whole) error = lib->checkStructure();
    return error.empty() ? lib : nullptr;
}

// A symbol made of itself would be made without end, one nested too deep overflows the stack, and
// one made of many copies of many copies grows past any memory: all are refused, naming the line.
std::string AssetLibrary::checkStructure() const {
    // Each symbol's state, by the symbol: open while its parts are visited, then done with the
    // objects one instance of it makes.
    struct Visit {
        bool done = false;
        long long made = 0;
    };
    // In name order, so that the same library always gives the same message.
    struct Named {
        std::uint64_t key; // the name's order key: most names are told apart by it alone
        const std::string* name;
        const Symbol* symbol;
    };
    std::vector<Named> ordered;
    ordered.reserve(symbols.size());
    for (auto& [name, s] : symbols) ordered.push_back({orderKey(name), &name, s.get()});
    std::sort(ordered.begin(), ordered.end(),
              [](const Named& a, const Named& b) { return a.key != b.key ? a.key < b.key : *a.name < *b.name; });
    // Each symbol's visit, found by the symbol; not yet visited while `seen` is false.
    struct Entry {
        const Symbol* symbol;
        bool seen = false;
        Visit visit;
    };
    std::vector<Entry> entries;
    entries.reserve(ordered.size());
    for (const Named& n : ordered) entries.push_back({n.symbol, false, Visit{}});
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return std::less<>()(a.symbol, b.symbol); });
    auto entryOf = [&](const Symbol* s) -> Entry& {
        return *std::lower_bound(entries.begin(), entries.end(), s,
                                 [](const Entry& e, const Symbol* key) { return std::less<>()(e.symbol, key); });
    };
    std::vector<std::pair<const Symbol*, const Placement*>> path;
    std::string error;

    auto visit = [&](auto& visit, const Symbol& s) -> long long {
        Entry& self = entryOf(&s);
        self.seen = true;
        self.visit = Visit{};
        long long count = 1;
        for (const Placement& p : s.placements) {
            long long child = 1;
            auto it = p.kind == Placement::Kind::Child ? symbols.find(p.className) : symbols.end();
            if (it != symbols.end()) {
                const Entry& sub = entryOf(it->second.get());
                path.emplace_back(&s, &p);
                if (path.size() > MaxDepth) {
                    error = *s.file + ":" + std::to_string(p.line) + ":1: symbols nest deeper than " +
                            std::to_string(MaxDepth) + " levels";
                    return -1;
                }
                if (sub.seen && !sub.visit.done) {
                    std::string cycle;
                    bool in = false;
                    for (auto& [sym, place] : path) {
                        in = in || sym->className == p.className;
                        if (in) cycle += sym->className + " -> ";
                    }
                    error = *s.file + ":" + std::to_string(p.line) + ":1: symbol cycle " + cycle + p.className;
                    return -1;
                }
                child = sub.seen ? sub.visit.made : visit(visit, *sub.symbol);
                path.pop_back();
                if (child < 0) return -1;
            }
            count += child;
            if (count > MaxObjects) {
                error = *s.file + ":" + std::to_string(s.line) + ":1: symbol '" + s.className + "' makes more than " +
                        std::to_string(MaxObjects) + " objects";
                return -1;
            }
        }
        self.visit = Visit{true, count};
        return count;
    };
    for (const Named& n : ordered)
        if (!entryOf(n.symbol).seen && visit(visit, *n.symbol) < 0) return error;
    return "";
}

std::vector<std::string> AssetLibrary::pictureFiles() const {
    // Many shapes show the same few pictures: each name is kept once where it lies, then the few
    // are put in order and copied.
    std::unordered_set<std::string_view> seen;
    std::vector<const std::string*> named;
    const std::string* last = nullptr;
    for (const auto& [name, symbol] : symbols)
        for (const auto& p : symbol->placements) {
            if (p.kind != Placement::Kind::Shape || p.graphic.picture.empty()) continue;
            const std::string& picture = p.graphic.picture;
            if (last && *last == picture) continue;
            last = &picture;
            if (seen.insert(picture).second) named.push_back(&picture);
        }
    std::sort(named.begin(), named.end(), [](const std::string* a, const std::string* b) { return *a < *b; });
    std::vector<std::string> files;
    files.reserve(named.size());
    for (const std::string* n : named) files.push_back(*n);
    return files;
}

std::vector<std::string> AssetLibrary::soundFiles() const {
    // Joined where they will be returned, then put in order and each kept once.
    std::vector<std::string> files;
    files.reserve(sounds.size());
    const std::string normalFolder = std::filesystem::path(folder).lexically_normal().string();
    for (const auto& [name, sound] : sounds)
        if (!sound.file.empty()) files.push_back(joinNormal(normalFolder, sound.file));
    std::sort(files.begin(), files.end());
    files.erase(std::unique(files.begin(), files.end()), files.end());
    return files;
}

bool AssetLibrary::fillIn(std::string& text, const Values& values, const std::string& fileName, std::string& error) {
    std::string out;
    out.reserve(text.size() + text.size() / 4);
    std::size_t next = 0;
    int lineNo = 0;
    while (next < text.size()) {
        std::size_t end = std::min(text.find('\n', next), text.size());
        std::string_view line(text.data() + next, end - next);
        ++lineNo;
        std::string filled;
        bool leftOut = false;
        for (std::size_t at = 0; at < line.size();) {
            std::size_t open = line.find('{', at);
            if (open == std::string_view::npos) {
                filled.append(line.substr(at));
                break;
            }
            std::size_t close = line.find('}', open);
            if (close == std::string_view::npos) {
                error = fileName + ":" + std::to_string(lineNo) + ":" + std::to_string(open + 1) + ": '{' without '}'";
                return false;
            }
            std::string_view name = line.substr(open + 1, close - open - 1);
            const bool mayBeEmpty = name.starts_with('?');
            if (mayBeEmpty) name.remove_prefix(1);
            auto value = values.find(name);
            if (value == values.end()) {
                error = fileName + ":" + std::to_string(lineNo) + ":" + std::to_string(open + 1) + ": no value for {" +
                        std::string(name) + "}";
                return false;
            }
            leftOut |= value->second.empty() && !mayBeEmpty;
            filled.append(line.substr(at, open - at)).append(value->second);
            at = close + 1;
        }
        if (!leftOut) out.append(filled);
        out.push_back('\n');
        next = end + 1;
    }
    text = std::move(out);
    return true;
}

std::shared_ptr<AssetLibrary> AssetLibrary::loadFile(const std::string& path, std::string& error, Checked checked,
                                                     const Values* values) {
    std::string text;
    if (!readSmallFile(path, MaxFileBytes, text, error)) return nullptr;
    if (values && !fillIn(text, *values, path, error)) return nullptr;
    return parse(text, path, error, checked);
}

} // namespace rt
