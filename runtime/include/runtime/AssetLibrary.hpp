#pragma once
#include "runtime/Geometry.hpp"
#include "runtime/Graphic.hpp"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace rt {

class DisplayObject;
struct Symbol;

// What a class name was found to be (a C++ class or a symbol), kept while the classes and the
// loaded libraries stay as they were when it was found.
struct ClassHandle {
    std::uint64_t classesAt = 0;
    std::uint64_t symbolsAt = 0;
    const std::function<std::shared_ptr<DisplayObject>()>* factory = nullptr;
    std::weak_ptr<const Symbol> symbol;
};

// One thing placed on a span of a symbol's frames: a child clip, a drawn shape or a text field.
struct Placement {
    enum class Kind { Child, Shape, Text };
    Kind kind = Kind::Child;
    std::string name;        // instance name ("" for unnamed)
    std::string className;   // for children: symbol or C++ class
    double x = 0, y = 0, scaleX = 1, scaleY = 1, alpha = 1;
    Turn turn;               // its rotation, worked out once for every object placed
    bool visible = true;
    int firstFrame = 1;
    int lastFrame = 1;
    Graphic graphic;         // for shapes
    std::string text;        // for text fields
    double width = 0, height = 0, fontSize = 16;
    std::uint32_t textColor = 0;
    int align = 0;
    int line = 0;            // where it was placed
    bool exists(int frame) const { return frame >= firstFrame && frame <= lastFrame; }
};

// Names by frame (a symbol's labels, the sounds its frames say), in frame order: filled once as
// its library is read, then only read, so kept side by side rather than a node each.
class FrameNames {
public:
    using value_type = std::pair<int, std::string>;
    using const_iterator = std::vector<value_type>::const_iterator;
    bool empty() const { return names_.empty(); }
    std::size_t size() const { return names_.size(); }
    const_iterator begin() const { return names_.begin(); }
    const_iterator end() const { return names_.end(); }
    const value_type& back() const { return names_.back(); }
    // The first name after the frame.
    const_iterator upper_bound(int frame) const {
        return std::upper_bound(names_.begin(), names_.end(), frame,
                                [](int f, const value_type& n) { return f < n.first; });
    }
    const_iterator find(int frame) const {
        auto it = lowerBound(frame);
        return it != names_.end() && it->first == frame ? it : names_.end();
    }
    const std::string& at(int frame) const {
        auto it = find(frame);
        if (it == names_.end()) throw std::out_of_range("no name for that frame");
        return it->second;
    }
    void reserve(std::size_t n) { names_.reserve(n); }
    // Names the frame, in place of any name it had (or, not replacing, false when it had one).
    // Names mostly come in frame order: each goes in at the end without a search.
    bool set(int frame, std::string_view name, bool replace = true) {
        if (names_.empty() || names_.back().first < frame) {
            names_.emplace_back(frame, name);
            return true;
        }
        auto it = names_.begin() + (lowerBound(frame) - names_.cbegin());
        if (it == names_.end() || it->first != frame) names_.emplace(it, frame, name);
        else if (!replace) return false;
        else it->second = name;
        return true;
    }

private:
    const_iterator lowerBound(int frame) const {
        return std::lower_bound(names_.begin(), names_.end(), frame,
                                [](const value_type& n, int f) { return n.first < f; });
    }
    std::vector<value_type> names_;
};

struct Symbol {
    std::string className;
    std::string library;
    int frames = 1;
    FrameNames labels;                   // frame -> label
    std::vector<Placement> placements;   // in depth order, lowest first
    std::vector<int> stops;              // frames on which the timeline itself stops, in order, each once
    FrameNames sounds;                   // frame -> sound class it says when shown
    bool passive = false;                // its clips take no presses (a pointing hand, a decoration)
    int line = 0;                        // where it was defined
    std::shared_ptr<const std::string> file; // the file it was defined in, one for all its symbols
    // Whether anything placed comes or goes on the step to a frame from the one before it (the
    // first frame: from the last). Made when a clip of the symbol first steps.
    bool stepChanges(int frame) const { return mark(frame) & StepChanges; }
    // Whether the timeline stops on the frame, and whether the frame says a sound: asked on every
    // frame a clip enters, read from the same marks.
    bool stopsAt(int frame) const { return !stops.empty() && (mark(frame) & Stops); }
    bool saysAt(int frame) const { return !sounds.empty() && (mark(frame) & Says); }
    // Where the class of a placed child was last found: its clips place the same children again
    // and again.
    ClassHandle& classOf(std::size_t placement) const {
        if (classes_.size() != placements.size()) classes_.resize(placements.size());
        return classes_[placement];
    }

private:
    enum : unsigned char { StepChanges = 1, Stops = 2, Says = 4 };
    // A frame's marks, for frames 1 to frames; made when first asked for.
    unsigned char mark(int frame) const {
        if (frame < 1 || frame > frames) return 0;
        if (marks_.empty()) makeMarks();
        return marks_[static_cast<std::size_t>(frame)];
    }
    void makeMarks() const;
    mutable std::vector<unsigned char> marks_;
    mutable std::vector<ClassHandle> classes_;
};

struct SoundAsset {
    std::string className;
    std::string file;        // audio file relative to the library folder, or ""
    double milliseconds = 400;
    double toneHz = 660;
    bool voice = false;      // a voice line: it waits while another one is said
};

// A module's assets: symbols and sounds by class name, parsed from one text file.
class AssetLibrary {
public:
    // Parses the text; on failure returns null and sets error to "file:line:column: what". A part
    // of a library split over files is checked whole once merged (checkStructure), not alone.
    enum class Checked { Whole, AsPart };
    static std::shared_ptr<AssetLibrary> parse(const std::string& text, const std::string& fileName,
                                               std::string& error, Checked checked = Checked::Whole);
    // Reads and parses a library file: a regular file of at most MaxFileBytes. With values, it is a
    // shared library, filled in first (fillIn).
    using Values = std::map<std::string, std::string, std::less<>>;
    static std::shared_ptr<AssetLibrary> loadFile(const std::string& path, std::string& error,
                                                  Checked checked = Checked::Whole, const Values* values = nullptr);
    // Puts each value in place of its {name}: a line where a {name} stands empty is left out (a
    // part that module does not have), a {?name} may stand empty. A name without a value is an
    // error ("file:line:column: what"); lines keep their numbers.
    static bool fillIn(std::string& text, const Values& values, const std::string& fileName, std::string& error);
    // "" when every symbol can be made: no symbol contains itself, none nests deeper than MaxDepth
    // or makes more than MaxObjects objects; else "file:line:column: what".
    std::string checkStructure() const;

    static constexpr double MaxNumber = 1000000;
    static constexpr int MaxFrames = 100000;
    static constexpr long long MaxObjects = 10000;
    static constexpr std::size_t MaxDepth = 100;
    static constexpr std::size_t MaxFileBytes = 8 << 20;

    // Every picture file the symbols name, as paths (in name order, each once).
    std::vector<std::string> pictureFiles() const;
    // Every sound file the sounds name, as paths.
    std::vector<std::string> soundFiles() const;

    std::string name;
    std::string folder;
    std::unordered_map<std::string, std::shared_ptr<const Symbol>> symbols;
    std::unordered_map<std::string, SoundAsset> sounds;
};

} // namespace rt
