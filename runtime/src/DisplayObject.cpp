#include "runtime/DisplayObject.hpp"

#include "runtime/MovieClip.hpp"
#include "runtime/Renderer.hpp"
#include "runtime/Runtime.hpp"
#include "runtime/Stage.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <numbers>
#include <string_view>

namespace rt {

namespace {
unsigned long nextInstance = 1;
std::uint64_t changes = 0;
std::uint64_t looks = 0; // see lookChanges

// Most objects come and go unheard: then no event is made.
void dispatchSimple(DisplayObject& o, const char* type, bool bubbles) {
    if (!EventDispatcher::anyoneMayHear(type)) return;
    Event e(type, bubbles);
    o.dispatchEvent(e);
}

// One event serves the whole walk: it does not bubble and cannot be cancelled, so each object's
// listeners see it as new. An object nobody listens to is passed by.
void dispatchStageChange(DisplayObject& o, Event& e) {
    std::shared_ptr<DisplayObject> keep;
    if (o.hasEventListeners()) {
        keep = o.shared_from_this();
        o.dispatchEvent(e);
    }
    if (auto* c = o.asContainer()) {
        // Drawn parts that nobody listens to hear nothing; the common clip holds only those.
        bool inert = true;
        for (auto& k : c->children()) {
            auto* kc = k->asContainer();
            if (k->hasEventListeners() || (kc && kc->numChildren() > 0)) {
                inert = false;
                break;
            }
        }
        if (inert) return;
        auto kids = c->children();
        for (auto& k : kids) dispatchStageChange(*k, e);
    }
}

// The clips' pass keeps the order it started with when code moves things.
void treeWillChange() {
    if (auto* run = Runtime::current()) run->treeWillChange();
}

// A tree about to change keeps the place its clips had in the pass's order.
void treeChanging(DisplayObject& o) {
    if (auto* run = Runtime::current()) run->treeChanging(o);
}

void dispatchStageChange(DisplayObject& o, const char* type) {
    if (!EventDispatcher::anyoneMayHear(type)) return;
    Event e(type, false);
    dispatchStageChange(o, e);
}
} // namespace

namespace {
// "instance" and the number, written into text.
std::string_view instanceName(char (&text)[32], unsigned long number) {
    std::copy_n("instance", 8, text);
    auto end = std::to_chars(text + 8, text + sizeof text, number).ptr;
    return {text, static_cast<std::size_t>(end - text)};
}
} // namespace

void DisplayObject::nameInstance() const {
    char text[32];
    name_ = instanceName(text, instance_);
    instance_ = 0;
}

bool DisplayObject::isNamed(std::string_view n) const {
    // Asked of each child in turn by every lookup: most differ in their length or first letter,
    // told here without a call into the C library's compare.
    if (!instance_)
        return name_.size() == n.size() && (n.empty() || (name_[0] == n[0] && name_.compare(1, n.size() - 1, n.substr(1)) == 0));
    char text[32];
    return n == instanceName(text, instance_);
}

DisplayObject::DisplayObject() : instance_(nextInstance++) {
    // Made while code changes trees in a clips' pass: nothing made in the pass takes a turn in it,
    // so the place its clips had when the pass started is never asked for, and it need not be
    // looked for, nor its tree walked for it, each time what it holds changes.
    if (auto* run = Runtime::current()) placedAt_ = run->placingPass();
}

// A list that was built with it may not be kept: another object may come at its address.
DisplayObject::~DisplayObject() { lookChanged(); }

bool DisplayObject::setProperty(const std::string& prop, double v) {
    if (prop == "x") x = v;
    else if (prop == "y") y = v;
    else if (prop == "scaleX") scaleX = v;
    else if (prop == "scaleY") scaleY = v;
    else if (prop == "alpha") alpha = v;
    else if (prop == "rotation") setRotation(v);
    else return false;
    return true;
}

std::optional<double> DisplayObject::property(const std::string& prop) const {
    if (prop == "x") return x;
    if (prop == "y") return y;
    if (prop == "scaleX") return scaleX;
    if (prop == "scaleY") return scaleY;
    if (prop == "alpha") return alpha;
    if (prop == "rotation") return rotation_;
    return std::nullopt;
}

Stage* DisplayObject::stage() const {
    const DisplayObject* o = this;
    while (o->parent_) o = o->parent_;
    return const_cast<Stage*>(o->asStage());
}

bool DisplayObject::effectivelyVisible() const {
    for (const DisplayObject* o = this; o; o = o->parent())
        if (!o->visible) return false;
    return true;
}

DisplayObject* DisplayObject::root() {
    DisplayObject* o = this;
    while (o->parent_) o = o->parent_;
    return o;
}

Matrix DisplayObject::globalMatrix() const {
    Matrix m = localMatrix();
    for (const DisplayObject* p = parent_; p; p = p->parent_) m = p->localMatrix() * m;
    return m;
}

namespace {
// Bounds of the object's content in the space that `toSpace` maps its local space into.
std::optional<Rect> contentBounds(const DisplayObject& o, const Matrix& toSpace) {
    std::optional<Rect> out;
    if (auto own = o.ownBounds()) out = toSpace.mapRect(*own);
    if (auto* c = o.asContainer()) {
        for (auto& k : c->children()) {
            auto kb = contentBounds(*k, toSpace * k->localMatrix());
            if (kb) out = out ? out->united(*kb) : *kb;
        }
    }
    return out;
}
} // namespace

std::optional<Rect> DisplayObject::getBounds(const DisplayObject* space) const {
    Matrix toSpace = globalMatrix();
    if (space) toSpace = space->globalMatrix().inverted() * toSpace;
    return contentBounds(*this, toSpace);
}

bool DisplayObject::hitTestObject(const DisplayObject& other) const {
    auto a = getBounds();
    auto b = other.getBounds();
    return a && b && a->intersects(*b);
}

bool DisplayObject::hitTestPoint(double sx, double sy) const {
    auto a = getBounds();
    return a && a->contains(sx, sy);
}

bool DisplayObject::dispatchEvent(Event& event) {
    event.target_ = this;
    if (!event.bubbles()) {
        invokeListeners(event);
        return !event.isDefaultPrevented();
    }
    // Nobody on the way up listens to it: nothing can run, so nothing needs keeping alive.
    bool anyone = false;
    for (DisplayObject* o = this; o && !anyone; o = o->parent_) anyone = o->hasListenersFor(event.type());
    if (!anyone) return !event.isDefaultPrevented();
    // Keep the whole chain alive while handlers run: they may take objects off the tree.
    std::vector<std::shared_ptr<DisplayObject>> chain;
    for (DisplayObject* o = this; o; o = o->parent_) chain.push_back(o->shared_from_this());
    for (auto& o : chain) o->invokeListeners(event);
    return !event.isDefaultPrevented();
}

// ---- containers ---------------------------------------------------------------------------------

DisplayObjectContainer::DisplayObjectContainer() {
    kind_ = "Sprite";
    holdsChildren_ = true;
}

DisplayObjectContainer::~DisplayObjectContainer() {
    if (!children_.empty()) treeChanging(*this);
    for (auto& c : children_) c->parent_ = nullptr;
    holdsChildren_ = false; // what is left of it holds nothing
}

std::uint64_t treeChanges() { return changes; }
std::uint64_t lookChanges() { return looks; }
void lookChanged() { ++looks; }

void DisplayObjectContainer::childrenChanged() {
    treeChanging(*this);
    ++changes;
    childrenChangedAt_ = changes;
    heldBoxKnown_ = false;
    for (DisplayObject* o = this; o; o = o->parent_) o->heldChangedAt_ = changes;
    placeChanged();
}

void DisplayObject::holderBoxesStale() {
    inHeldBox_ = false;
    for (DisplayObjectContainer* p = parent_; p && p->heldBoxKnown_; p = p->parent_) p->heldBoxKnown_ = false;
}

void DisplayObjectContainer::workOutHeldBox() {
    HeldBoxTally tally;
    for (auto& k : children_) tally.takeWorkingOut(*k);
    tally.keepIn(*this);
}

void HeldBoxTally::takeWorkingOut(DisplayObject& k) {
    if (auto* kc = k.asContainer(); kc && !kc->heldBoxKnown_) kc->workOutHeldBox();
    take(k);
}

bool HeldBoxTally::take(const DisplayObject& k) {
    k.inHeldBox_ = true;
    if (open_) return true;
    // A drawn part's box is fixed; other kinds say whether theirs is kept.
    if (!k.fixedBox_ && !k.ownBoundsKept()) {
        open_ = true;
        return true;
    }
    // What the child shows in its own space: its drawing, and its children's.
    const std::optional<Rect> own = k.ownBox();
    Rect held;
    bool holds = false;
    if (auto* kc = k.asContainer()) {
        switch (kc->heldBox(held)) {
        case DisplayObjectContainer::Held::Unknown: return false;
        case DisplayObjectContainer::Held::Open: open_ = true; return true;
        case DisplayObjectContainer::Held::Empty: break;
        case DisplayObjectContainer::Held::Box: holds = true; break;
        }
    }
    if (own) add(k, *own);
    if (holds) add(k, held);
    return true;
}

void HeldBoxTally::add(const DisplayObject& k, const Rect& box) {
    const Rect r = k.localMatrix().mapRect(box);
    const double x0 = r.x, x1 = r.right(), y0 = r.y, y1 = r.bottom();
    if (empty_) l_ = x0, t_ = y0, r_ = x1, b_ = y1;
    l_ = std::min(l_, x0), t_ = std::min(t_, y0), r_ = std::max(r_, x1), b_ = std::max(b_, y1);
    empty_ = false;
}

void HeldBoxTally::keepIn(DisplayObjectContainer& c) const {
    c.heldBoxKnown_ = true;
    c.heldBoxOpen_ = open_;
    c.heldBoxEmpty_ = empty_;
    if (open_ || empty_) return;
    // Wider by far than the rounding of a walk that places the parts one by one, and than that of
    // the floats it is kept in. A box no number can tell is no box.
    const double far = std::max(std::max(-l_, r_), std::max(-t_, b_));
    if (!(far < 1e30) || !(l_ <= r_ && t_ <= b_)) {
        c.heldBoxOpen_ = true;
        return;
    }
    const double pad = 1e-6 * (far + 1);
    c.heldBox_[0] = static_cast<float>(l_ - pad), c.heldBox_[1] = static_cast<float>(t_ - pad);
    c.heldBox_[2] = static_cast<float>(r_ + pad), c.heldBox_[3] = static_cast<float>(b_ + pad);
}

void DisplayObjectContainer::insertChild(std::shared_ptr<DisplayObject> child, std::size_t index) {
    treeChanging(*child);
    childrenChanged();
    bool wasOnStage = child->isOnStage();
    child->parent_ = this;
    index = std::min(index, children_.size());
    children_.insert(children_.begin() + static_cast<long>(index), child);
    child->onParentChanged();
    dispatchSimple(*child, Event::ADDED, true);
    if (!wasOnStage && child->isOnStage()) dispatchStageChange(*child, Event::ADDED_TO_STAGE);
}

void DisplayObjectContainer::detach(std::size_t index) {
    auto child = children_[index];
    bool wasOnStage = child->isOnStage();
    dispatchSimple(*child, Event::REMOVED, true);
    if (wasOnStage) dispatchStageChange(*child, Event::REMOVED_FROM_STAGE);
    // Handlers may have moved it already.
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end()) return;
    childrenChanged();
    children_.erase(it);
    child->parent_ = nullptr;
    child->onParentChanged();
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::addChild(std::shared_ptr<DisplayObject> child) {
    return addChildAt(std::move(child), numChildren());
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::addChildAt(std::shared_ptr<DisplayObject> child, int index) {
    if (!child || child.get() == this) return child;
    if (auto* c = child->asContainer(); c && c->contains(this)) return child;
    if (child->parent_ == this) {
        setChildIndex(child, std::min(index, numChildren() - 1));
        return child;
    }
    treeWillChange();
    if (child->parent_) child->parent_->removeChild(child.get());
    insertChild(child, static_cast<std::size_t>(std::max(0, index)));
    return child;
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::removeChild(const std::shared_ptr<DisplayObject>& child) {
    return removeChild(child.get());
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::removeChild(DisplayObject* child) {
    auto it = std::find_if(children_.begin(), children_.end(), [&](const auto& c) { return c.get() == child; });
    if (it == children_.end()) return nullptr;
    treeWillChange();
    auto keep = *it;
    childRemovedByCode(child);
    detach(static_cast<std::size_t>(it - children_.begin()));
    return keep;
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::removeChildAt(int index) {
    auto c = getChildAt(index);
    return c ? removeChild(c.get()) : nullptr;
}

void DisplayObjectContainer::removeChildren() {
    while (!children_.empty()) removeChild(children_.back().get());
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::getChildAt(int index) const {
    if (index < 0 || index >= numChildren()) return nullptr;
    return children_[static_cast<std::size_t>(index)];
}

namespace {
const std::shared_ptr<DisplayObject>* childNamed(const DisplayObjectContainer& c, std::string_view n) {
    for (auto& k : c.children())
        if (k->isNamed(n)) return &k;
    return nullptr;
}
} // namespace

std::shared_ptr<DisplayObject> DisplayObjectContainer::getChildByName(const std::string& n) const {
    auto* k = childNamed(*this, n);
    return k ? *k : nullptr;
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::getByPath(const std::string& p) const {
    // Each part of "a.b.c" is looked up where it lies in the path, not copied out.
    const DisplayObjectContainer* at = this;
    std::string_view rest = p;
    while (true) {
        std::size_t dot = rest.find('.');
        if (!at) return nullptr;
        auto* found = childNamed(*at, rest.substr(0, dot));
        if (!found) return nullptr;
        if (dot == std::string_view::npos) return *found;
        at = (*found)->asContainer();
        rest.remove_prefix(dot + 1);
    }
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::findDescendant(const std::string& n) const {
    for (auto it = children_.rbegin(); it != children_.rend(); ++it) {
        if ((*it)->isNamed(n)) return *it;
        if (auto* c = (*it)->asContainer())
            if (auto f = c->findDescendant(n)) return f;
    }
    return nullptr;
}

int DisplayObjectContainer::getChildIndex(const DisplayObject* child) const {
    for (std::size_t i = 0; i < children_.size(); ++i)
        if (children_[i].get() == child) return static_cast<int>(i);
    return -1;
}

void DisplayObjectContainer::setChildIndex(const std::shared_ptr<DisplayObject>& child, int index) {
    int at = getChildIndex(child.get());
    if (at < 0) return;
    index = std::clamp(index, 0, numChildren() - 1);
    if (index != at) treeWillChange();
    childrenChanged();
    children_.erase(children_.begin() + at);
    children_.insert(children_.begin() + index, child);
}

bool DisplayObjectContainer::contains(const DisplayObject* object) const {
    for (const DisplayObject* o = object; o; o = o->parent()) {
        if (o == this) return true;
    }
    return false;
}

// ---- sprite and shape --------------------------------------------------------------------------

namespace {
std::optional<Rect> graphicsBounds(const std::vector<Graphic>& gs) {
    std::optional<Rect> out;
    for (auto& g : gs) {
        if (g.shape == Graphic::Shape::None && g.picture.empty()) continue;
        Rect r{g.x, g.y, g.width, g.height};
        out = out ? out->united(r) : r;
    }
    return out;
}
} // namespace

Sprite::Sprite() = default;

const std::vector<Graphic>& Sprite::graphics() const {
    static const std::vector<Graphic> none;
    return graphics_ ? *graphics_ : none;
}

std::vector<Graphic>& Sprite::editGraphics() {
    placeChanged();
    if (!graphics_) graphics_ = std::make_unique<std::vector<Graphic>>();
    return *graphics_;
}

std::optional<Rect> Sprite::ownBounds() const {
    if (!graphics_) return std::nullopt;
    return graphicsBounds(*graphics_);
}

void Sprite::drawContent(Renderer& r) const {
    for (auto& g : graphics()) r.drawGraphic(g, r.current, r.currentAlpha, g.caption);
}

Shape::Shape(Graphic g) : Shape(std::make_shared<const Graphic>(std::move(g))) {}

Shape::Shape(std::shared_ptr<const Graphic> g) : graphic_(std::move(g)) {
    kind_ = "Shape";
    mouseEnabled = false;
    if (graphic_->shape != Graphic::Shape::None || !graphic_->picture.empty())
        box_ = Rect{graphic_->x, graphic_->y, graphic_->width, graphic_->height};
    fixedBox_ = &box_;
    labelled_ = graphic_->caption.find("$label") != std::string::npos;
}

std::optional<Rect> Shape::ownBounds() const { return box_; }

void Shape::drawContent(Renderer& r) const {
    if (!labelled_) return r.drawGraphic(*graphic_, r.current, r.currentAlpha, graphic_->caption);
    std::string caption = graphic_->caption;
    // "$label" shows the label in force of the clip this shape belongs to.
    if (auto pos = caption.find("$label"); pos != std::string::npos) {
        std::string label;
        for (auto* p = parent(); p; p = p->parent()) {
            if (auto* clip = dynamic_cast<const MovieClip*>(p)) {
                label = clip->currentLabel();
                break;
            }
        }
        caption.replace(pos, 6, label);
    }
    r.drawGraphic(*graphic_, r.current, r.currentAlpha, caption);
}

} // namespace rt
