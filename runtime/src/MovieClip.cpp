/*
 * Plays a symbol's timeline: it keeps the children that the current frame calls for and runs the
 * scripts, stops and sounds tied to frames. initialize() resolves the symbol, registers the clip
 * and builds frame 1; after that, advance() and the goto methods funnel into enterHeldFrame(),
 * which moves currentFrame_, lets buildFrame() add or detach children, then applies stops and
 * scripts. placed_ ties each placement to the object made for it, so objects live on across frames
 * that share a placement. Text fields and bitmaps, which createPlaced() or code can make, follow
 * at the end.
 */
#include "runtime/MovieClip.hpp"

#include "runtime/AssetLibrary.hpp"
#include "runtime/Renderer.hpp"
#include "runtime/Runtime.hpp"

#include <algorithm>
#include <cmath>

namespace rt {

MovieClip::MovieClip(std::string symbolName) : symbolName_(std::move(symbolName)) {
    clip_ = this;
    // A symbol's clip goes by the symbol's name, read from it rather than kept twice.
    kind_ = symbolName_.empty() ? "MovieClip" : nullptr;
}

// The name is read from the symbol when asked for: half the names placed are too long to copy
// without an allocation.
MovieClip::MovieClip(std::shared_ptr<const Symbol> symbol) : symbol_(std::move(symbol)) {
    clip_ = this;
    kind_ = symbol_ ? nullptr : "MovieClip";
}

MovieClip::~MovieClip() {
    clip_ = nullptr; // the rest of it is taken down as a plain container
    // The id stays zero until initialize() has run, so a clip that was never initialized has
    // nothing to unregister. The runtime is tested as well, since a clip may be destroyed when
    // none is current.
    if (registryId_)
        if (auto* run = Runtime::current()) run->playheads().unregisterClip(this);
}

// An explicitly set className_ wins, then the fixed kind_. kind_ is null only for clips made from
// a symbol or a symbol name; the former have an empty symbolName_ and read the name from the
// symbol.
std::string MovieClip::className() const {
    if (!className_.empty()) return className_;
    if (kind_) return kind_;
    return symbolName_.empty() && symbol_ ? symbol_->className : symbolName_;
}

// Runs once; later calls return at the flag. The frame 1 script comes last, so it finds the
// children built and may override the symbol's own stop with play().
void MovieClip::initialize() {
    if (initialized_) return;
    initialized_ = true;
    auto& run = runtime();
    // A failed lookup is reported and leaves symbol_ null. The clip then counts as having one
    // frame and places no children.
    if (!symbolName_.empty() && !symbol_) {
        symbol_ = run.libraries().findSymbol(symbolName_);
        if (!symbol_) run.reportMiss("class", symbolName_);
    }
    if (symbol_ && symbol_->passive) {
        // Drawn over things to tap, it must never take their taps.
        mouseEnabled = false;
        mouseChildren = false;
    }
    // Must come before mayPlay() below, which ignores a clip whose id is still zero.
    registryId_ = run.playheads().registerClip();
    if (symbol_ && !symbol_->sounds.empty())
        addEventListener(Event::ADDED_TO_STAGE, *this, [this](Event&) { frameShown(); });
    currentFrame_ = 1;
    // A previous frame of 0 tells buildFrame() that nothing has been placed yet, so its shortcut
    // for unchanged frames is skipped.
    buildFrame(1, 0);
    frameShown();
    if (symbol_ && symbol_->stopsAt(1)) playing_ = false;
    if (playing_) mayPlay();
    if (auto it = scripts_.find(1); it != scripts_.end()) {
        auto script = it->second;
        script();
    }
}

void MovieClip::mayPlay() {
    if (registryId_ && runningAt_ == SIZE_MAX && !removedByTimeline_ && totalFrames() > 1)
        if (auto* run = Runtime::current()) run->playheads().clipMayPlay(this);
}

int MovieClip::totalFrames() const { return symbol_ ? symbol_->frames : 1; }

// The label at or before the current frame. With labels at frames 1 and 10 and the clip on frame
// 7, upper_bound lands on 10 and the entry before it, frame 1, gives the name. Ahead of the first
// label the result is empty.
std::string MovieClip::currentLabel() const {
    if (!symbol_ || symbol_->labels.empty()) return "";
    auto it = symbol_->labels.upper_bound(currentFrame_);
    if (it == symbol_->labels.begin()) return "";
    return std::prev(it)->second;
}

std::string MovieClip::currentFrameLabel() const {
    if (!symbol_) return "";
    auto it = symbol_->labels.find(currentFrame_);
    return it == symbol_->labels.end() ? "" : it->second;
}

bool MovieClip::hasLabel(const std::string& label) const { return frameOfLabel(label) > 0; }

// Frames count from 1, so 0 can mean "no such label". If a label occurs twice, the lowest frame
// wins, because the map is walked in frame order.
int MovieClip::frameOfLabel(const std::string& label) const {
    if (!symbol_) return 0;
    for (auto& [frame, l] : symbol_->labels)
        if (l == label) return frame;
    return 0;
}

int MovieClip::resolveLabel(const std::string& label) {
    int f = frameOfLabel(label);
    if (f == 0) runtime().reportMiss("label", className() + " \"" + label + "\"");
    return f;
}

void MovieClip::addFrameScript(int frame, std::function<void()> script) { scripts_[frame] = std::move(script); }

int MovieClip::lastScriptFrame() const { return scripts_.empty() ? 0 : scripts_.rbegin()->first; }

void MovieClip::play() {
    playing_ = true;
    mayPlay();
}
void MovieClip::stop() { playing_ = false; }

// The frame is clamped: with 12 frames, 99 becomes 12 and 0 becomes 1. Going to the current frame
// neither rebuilds it nor runs its script again. playing_ is set before the frame is entered, so a
// stop on the target frame still takes effect.
void MovieClip::gotoAndPlay(int frame) {
    playing_ = true;
    mayPlay();
    frame = std::clamp(frame, 1, totalFrames());
    if (frame != currentFrame_) enterFrame(frame, true);
}

void MovieClip::gotoAndStop(int frame) {
    playing_ = false;
    frame = std::clamp(frame, 1, totalFrames());
    if (frame != currentFrame_) enterFrame(frame, true);
}

// An unknown label is reported and changes nothing, neither the frame nor whether the clip plays.
void MovieClip::gotoAndPlay(const std::string& label) {
    if (int f = resolveLabel(label)) gotoAndPlay(f);
}

void MovieClip::gotoAndStop(const std::string& label) {
    if (int f = resolveLabel(label)) gotoAndStop(f);
}

void MovieClip::nextFrame() { gotoAndStop(std::min(currentFrame_ + 1, totalFrames())); }
void MovieClip::prevFrame() { gotoAndStop(std::max(currentFrame_ - 1, 1)); }

// One tick of playback, wrapping from the last frame to 1. It calls enterHeldFrame() directly, so
// the caller must keep the clip alive while the frame's script runs.
void MovieClip::advance() {
    if (!playing_ || removedByTimeline_) return;
    int total = totalFrames();
    if (total <= 1) return;
    enterHeldFrame(currentFrame_ >= total ? 1 : currentFrame_ + 1, true);
}

void MovieClip::enterFrame(int frame, bool runScript) {
    auto keep = weak_from_this().lock(); // a script may take this clip off the tree
    enterHeldFrame(frame, runScript);
}

void MovieClip::enterHeldFrame(int frame, bool runScript) {
    int previous = currentFrame_;
    currentFrame_ = frame;
    buildFrame(frame, previous);
    frameShown();
    if (!runScript) return;
    // The symbol's stop is applied before the script, so a script that calls play() has the last
    // word. Nothing follows the script, so one that jumps to another frame is not overridden
    // afterwards.
    if (symbol_ && symbol_->stopsAt(frame)) playing_ = false;
    if (auto it = scripts_.find(frame); it != scripts_.end()) {
        auto script = it->second; // the script may rebind scripts
        script();
    }
}

void MovieClip::frameShown() {
    if (symbol_ && symbol_->saysAt(currentFrame_)) runtime().frameSoundDue(*this);
}

std::string MovieClip::frameSound() const {
    if (!symbol_) return "";
    auto it = symbol_->sounds.find(currentFrame_);
    return it == symbol_->sounds.end() ? "" : it->second;
}

namespace {
// Whether a weak pointer was set and not reset since, told without reaching the count it shares.
bool isSet(const std::weak_ptr<DisplayObject>& w) {
    // An expired pointer still counts as set, because it keeps its control block; lock() in
    // buildFrame() then sorts it out.
    return w.owner_before(std::weak_ptr<DisplayObject>{}) || std::weak_ptr<DisplayObject>{}.owner_before(w);
}

std::shared_ptr<DisplayObject> createPlaced(const std::shared_ptr<const Symbol>& symbol, std::size_t i) {
    const Placement& p = symbol->placements[i];
    std::shared_ptr<DisplayObject> o;
    switch (p.kind) {
    case Placement::Kind::Child:
        o = runtime().classes().create(p.className, symbol->classOf(i));
        break;
    case Placement::Kind::Shape:
        // The symbol is kept as long as its drawn parts are.
        o = make<Shape>(std::shared_ptr<const Graphic>(symbol, &p.graphic));
        break;
    case Placement::Kind::Text: {
        auto t = make<TextField>();
        t->text = p.text;
        t->width = p.width;
        t->height = p.height;
        t->fontSize = p.fontSize;
        t->textColor = p.textColor;
        t->align = static_cast<TextField::Align>(p.align);
        o = std::move(t);
        break;
    }
    }
    if (!o) return nullptr;
    if (!p.name.empty()) o->setName(p.name);
    o->place(p.x, p.y, p.scaleX, p.scaleY, p.turn);
    o->alpha = p.alpha;
    o->visible = p.visible;
    return o;
}
} // namespace

// Works on the difference between two frames: placements that end lose their object, those that
// start get one, and those that span both keep theirs with whatever state it has gathered.
void MovieClip::buildFrame(int frame, int previous) {
    if (!symbol_) return;
    const auto& placements = symbol_->placements;
    // From one frame to the next, nothing comes or goes unless some placement starts or ends.
    if (previous > 0) {
        // A step is one frame forward or the wrap from last to first, such as 12 to 1, and the
        // symbol can answer for it directly. Other jumps compare each placement at both frames.
        bool step = frame == previous + 1 || (frame == 1 && previous == symbol_->frames);
        if (step ? !symbol_->stepChanges(frame)
                 : std::none_of(placements.begin(), placements.end(),
                                [&](const Placement& p) { return p.exists(frame) != p.exists(previous); }))
            return;
    }
    placed_.resize(placements.size());
    if (previous == 0) {
        std::size_t arriving = 0;
        for (const Placement& p : placements) arriving += p.exists(frame);
        children_.reserve(children_.size() + arriving);
    }
    for (std::size_t i = 0; i < placements.size(); ++i) {
        const Placement& p = placements[i];
        bool now = p.exists(frame);
        bool before = previous > 0 && p.exists(previous);
        // A placement that stays, or stays away with nothing made for it, has nothing to do: its
        // object, if any, is not reached.
        if (now ? before : !isSet(placed_[i])) continue;
        std::shared_ptr<DisplayObject> present = placed_[i].lock();
        // An object that code has moved to another parent no longer belongs to this timeline and
        // must not be detached from there.
        if (present && present->parent() != this) present = nullptr;
        if (present && !now) {
            if (auto* clip = present->asMovieClip()) clip->removedByTimeline_ = true;
            placed_[i].reset();
            detach(static_cast<std::size_t>(getChildIndex(present.get())));
        } else if (!present && now && !before) {
            auto child = createPlaced(symbol_, i);
            if (!child) continue;
            // Depth: just above the timeline children of lower placements.
            std::size_t at = 0;
            // Searched from the top down. If placements 0, 1 and 3 are shown and 2 arrives, the
            // child of 3 is passed over, the child of 1 matches at index 1, and the new one goes
            // in at 2. With no match it goes to the bottom.
            for (std::size_t k = children_.size(); k-- > 0;) {
                if (isPlacedHere(children_[k], i)) {
                    at = k + 1;
                    break;
                }
            }
            // The bookkeeping is done before insertChild(), since child is moved into that call.
            placed_[i] = child;
            child->madeBy_ = this;
            child->madeFor_ = i;
            insertChild(std::move(child), at);
        }
    }
}

bool MovieClip::isPlacedHere(const std::shared_ptr<DisplayObject>& child, std::size_t upTo) const {
    // Made here for a placement up to that one, and still what that placement shows.
    if (child->madeBy_ != this || child->madeFor_ > upTo) return false;
    const auto& shown = placed_[child->madeFor_];
    return !shown.owner_before(child) && !child.owner_before(shown) && !shown.expired();
}

// Forgets the object, so the timeline will not touch it again. The placement makes a new one only
// when a later frame change starts it anew, not while it merely continues.
void MovieClip::childRemovedByCode(DisplayObject* child) {
    if (child->madeBy_ != this || child->madeFor_ >= placed_.size()) return;
    auto& shown = placed_[child->madeFor_];
    if (shown.lock().get() == child) shown.reset();
}

// ---- text and bitmaps ---------------------------------------------------------------------------

TextField::TextField() {
    kind_ = "TextField";
    // Labels inside buttons should not take the button's presses.
    mouseEnabled = false;
}

void TextField::drawContent(Renderer& r) const {
    r.drawText(text, width, height, fontSize, textColor, static_cast<int>(align), r.current, r.currentAlpha);
}

// Changes are found by comparing the public fields with the copy from the last call, so setting
// them needs no notification. Version 0 means no copy has been taken yet.
std::uint64_t TextField::drawingVersion() const {
    // NaN is unequal to itself; without this test a NaN size would raise the version on every
    // call.
    auto same = [](double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); };
    Drawn& d = drawn_;
    if (d.version == 0 || d.text != text || !same(d.width, width) || !same(d.height, height) ||
        !same(d.fontSize, fontSize) || d.textColor != textColor || d.align != align) {
        d.text = text;
        d.width = width;
        d.height = height;
        d.fontSize = fontSize;
        d.textColor = textColor;
        d.align = align;
        ++d.version;
    }
    return d.version;
}

// The width is widened before multiplying, so the pixel count is not computed in int: 50000 by
// 50000 would already overflow it.
BitmapData::BitmapData(int width, int height, bool /*transparent*/, std::uint32_t fill)
    : width_(width), height_(height), pixels_(static_cast<std::size_t>(width) * height, fill) {}

void BitmapData::draw(const DisplayObject& source) {
    if (auto& f = runtime().snapshotRenderer()) f(*this, source);
    ++version_;
}

Bitmap::Bitmap(std::shared_ptr<BitmapData> data) : bitmapData(std::move(data)) { kind_ = "Bitmap"; }

std::optional<Rect> Bitmap::ownBounds() const {
    if (!bitmapData) return std::nullopt;
    return Rect{0, 0, static_cast<double>(bitmapData->width()), static_cast<double>(bitmapData->height())};
}

void Bitmap::drawContent(Renderer& r) const {
    if (bitmapData) r.drawBitmap(*bitmapData, r.current, r.currentAlpha);
}

} // namespace rt
