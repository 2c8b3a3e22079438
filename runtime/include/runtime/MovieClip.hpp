#pragma once
#include "runtime/DisplayObject.hpp"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace rt {

struct Symbol;
struct Placement;

// A timeline clip: frames from 1, labels, frame scripts, and children that exist on frame spans.
// Its frames, labels and placed children come from the symbol of its class name.
class MovieClip : public Sprite {
public:
    // A clip of the library symbol with this class name (an unknown name is an asset miss and
    // gives an empty one-frame clip).
    explicit MovieClip(std::string symbolName = "");
    // A clip of a symbol already found; it goes by the symbol's name.
    explicit MovieClip(std::shared_ptr<const Symbol> symbol);
    ~MovieClip() override;

    void play();
    void stop();
    void gotoAndPlay(int frame);
    void gotoAndPlay(const std::string& label);
    void gotoAndStop(int frame);
    void gotoAndStop(const std::string& label);
    void nextFrame();
    void prevFrame();

    int currentFrame() const { return currentFrame_; }
    int totalFrames() const;
    // The label in force: the last label at or before the playhead ("" when none).
    std::string currentLabel() const;
    // The label on exactly the current frame, or "".
    std::string currentFrameLabel() const;
    bool isPlaying() const { return playing_; }
    bool hasLabel(const std::string& label) const;
    // Frame of a label, or 0.
    int frameOfLabel(const std::string& label) const;
    const std::shared_ptr<const Symbol>& symbol() const { return symbol_; }
    // The sound the library gives the current frame ("" when none). It plays once each time the
    // clip enters the frame or comes onto the stage on it, as soon as the clip is seen there.
    std::string frameSound() const;

    // Binds a script to a frame; it runs each time the playhead enters the frame.
    void addFrameScript(int frame, std::function<void()> script);
    // Highest frame that carries a script (0 when none), for checking classes against their symbols.
    int lastScriptFrame() const;

    // Advances the playhead one frame if playing (called by the frame loop, whose turn for the
    // clip holds it while its script runs).
    void advance();
    // True once the timeline took this child away (it is no longer advanced).
    bool removedByTimeline() const { return removedByTimeline_; }

    void initialize() override;
    std::string className() const override;

protected:
    void childRemovedByCode(DisplayObject* child) override;

private:
    void enterFrame(int frame, bool runScript);
    // The same, for a caller that holds the clip while a script may take it off the tree.
    void enterHeldFrame(int frame, bool runScript);
    void frameShown();
    void buildFrame(int frame, int previous);
    int resolveLabel(const std::string& label);
    void mayPlay();
    bool isPlacedHere(const std::shared_ptr<DisplayObject>& child, std::size_t upTo) const;

    // What a clip's turn reads every tick, first: it is one cache line of the clip's block (the
    // first line after the container's, see DisplayObject), the frame scripts' lookup included.
    std::shared_ptr<const Symbol> symbol_;
    int currentFrame_ = 1;
    bool playing_ = true;
    bool initialized_ = false;
    bool removedByTimeline_ = false;
    std::uint64_t collectedAt_ = 0;
    std::map<int, std::function<void()>> scripts_;
    std::string symbolName_;
    // Timeline children by placement index; an empty slot has none.
    std::vector<std::weak_ptr<DisplayObject>, PoolAllocator<std::weak_ptr<DisplayObject>>> placed_;
    std::size_t registryId_ = 0;
    std::size_t runningAt_ = SIZE_MAX; // place among the runtime's running clips
    std::size_t startTree_ = 0;        // its place in the order a pass started with (placedAt_)
    std::size_t startPlace_ = 0;
    friend class Playheads;
};

// A text field with settable text.
class TextField : public DisplayObject {
public:
    TextField();
    std::string text;
    double width = 100;
    double height = 24;
    double fontSize = 16;
    std::uint32_t textColor = 0x000000;
    enum class Align { Left, Center, Right } align = Align::Left;
    std::optional<Rect> ownBounds() const override { return Rect{0, 0, width, height}; }
    void drawContent(Renderer& r) const override;
    std::uint64_t drawingVersion() const override;

private:
    // What it drew when drawingVersion last looked, and the count of changes seen: a still frame
    // compares the fields instead of digesting the text again.
    struct Drawn {
        std::string text;
        double width = 0, height = 0, fontSize = 0;
        std::uint32_t textColor = 0;
        Align align = Align::Left;
        std::uint64_t version = 0;
    };
    mutable Drawn drawn_;
};

// Pixels in memory, 0xAARRGGBB.
class BitmapData {
public:
    BitmapData(int width, int height, bool transparent = true, std::uint32_t fill = 0xFFFFFFFF);
    int width() const { return width_; }
    int height() const { return height_; }
    // Renders the object, in its own coordinate space (its placement ignored), into the pixels.
    void draw(const DisplayObject& source);
    std::vector<std::uint32_t>& pixels() { return pixels_; }
    const std::vector<std::uint32_t>& pixels() const { return pixels_; }
    // Bumped on every change so renderers can refresh their copy.
    unsigned version() const { return version_; }

private:
    int width_;
    int height_;
    std::vector<std::uint32_t> pixels_;
    unsigned version_ = 0;
};

// Shows a BitmapData.
class Bitmap : public DisplayObject {
public:
    explicit Bitmap(std::shared_ptr<BitmapData> data = nullptr);
    std::shared_ptr<BitmapData> bitmapData;
    std::optional<Rect> ownBounds() const override;
    void drawContent(Renderer& r) const override;
};

} // namespace rt
