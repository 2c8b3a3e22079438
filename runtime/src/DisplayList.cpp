#include "runtime/DisplayList.hpp"

#include "runtime/DisplayObject.hpp"
#include "runtime/MovieClip.hpp"
#include "runtime/Renderer.hpp"

#include <algorithm>
#include <bit>
#include <limits>
#include <cmath>
#include <cstring>
#include <functional>
#include <string>

namespace rt {

namespace {

// Anti-aliased edges, outlines and whole-pixel rounding reach a little past a box.
constexpr double kPad = 2;

// Digests are built a word at a time, each step a bijection of the digest so far and of the word:
// two runs of words that differ in one word never end in the same digest. (std::hash of a double or
// a string hashes its bytes the slow way, and every draw digests a dozen words each frame.)
void mix(std::size_t& h, std::uint64_t v) {
    h = (h ^ v) * 0x9e3779b97f4a7c15ULL;
    h ^= h >> 32;
}
// 0 and -0 are one value.
void mix(std::size_t& h, double v) { mix(h, v == 0 ? std::uint64_t{0} : std::bit_cast<std::uint64_t>(v)); }
void mix(std::size_t& h, const std::string& s) {
    mix(h, std::uint64_t{s.size()});
    std::size_t i = 0;
    for (std::uint64_t w; i + 8 <= s.size(); i += 8) {
        std::memcpy(&w, s.data() + i, 8);
        mix(h, w);
    }
    if (i < s.size()) {
        std::uint64_t w = 0;
        std::memcpy(&w, s.data() + i, s.size() - i);
        mix(h, w);
    }
}
void mix(std::size_t& h, const Matrix& m) {
    for (double v : {m.a, m.b, m.c, m.d, m.tx, m.ty}) mix(h, v);
}

Rect padded(const Rect& r, double by) { return {r.x - by, r.y - by, r.width + 2 * by, r.height + 2 * by}; }

bool finite(const Rect& r) {
    return std::isfinite(r.x) && std::isfinite(r.y) && std::isfinite(r.width) && std::isfinite(r.height);
}

// Stands in for the backend while an object's content is listed: it digests every draw call and
// grows the box the calls may touch. Each call's digest takes its transform and opacity, so what
// the object draws is all in it (an object that draws nothing lists nothing).
class DigestRenderer : public Renderer {
public:
    explicit DigestRenderer(Renderer* measurer) : measurer_(measurer) {}
    void begin(const Matrix& m, double alpha) {
        current = m;
        currentAlpha = alpha;
        digest = 0;
        any = false;
        text = false;
    }
    void clear(std::uint32_t) override {}
    void drawGraphic(const Graphic& g, const Matrix& m, double alpha, const std::string& caption) override {
        mix(digest, static_cast<std::size_t>(g.shape));
        for (double v : {g.x, g.y, g.width, g.height, g.fillAlpha, g.fontSize, alpha}) mix(digest, v);
        for (std::uint32_t v : {g.fill, g.line, g.textColor}) mix(digest, static_cast<std::size_t>(v));
        mix(digest, g.picture);
        mix(digest, caption);
        mix(digest, m);
        Rect box{g.x, g.y, g.width, g.height};
        grow(m.mapRect(box));
        if (!caption.empty()) grow(textBox(caption, box, g.fontSize, g.textColor, 1, true, m));
    }
    void drawText(const std::string& text, double w, double h, double size, std::uint32_t rgb, int align,
                  const Matrix& m, double alpha) override {
        mix(digest, text);
        for (double v : {w, h, size, alpha}) mix(digest, v);
        mix(digest, static_cast<std::size_t>(rgb));
        mix(digest, static_cast<std::size_t>(align));
        mix(digest, m);
        grow(textBox(text, Rect{0, 0, w, h}, size, rgb, std::clamp(align, 0, 2), false, m));
    }
    void drawBitmap(const BitmapData& data, const Matrix& m, double alpha) override {
        mix(digest, reinterpret_cast<std::size_t>(&data));
        mix(digest, static_cast<std::size_t>(data.version()));
        mix(digest, alpha);
        mix(digest, m);
        grow(m.mapRect(Rect{0, 0, static_cast<double>(data.width()), static_cast<double>(data.height())}));
    }
    void drawGlow(const Rect&, const GlowFilter&, double) override {}
    void drawDarken(const Rect&, double) override {}

    std::size_t digest = 0;
    Rect bounds;
    bool any = false;
    bool text = false; // some call laid out text (its place needs the measurer)

private:
    Rect textBox(const std::string& text, const Rect& box, double size, std::uint32_t rgb, int align, bool centreV,
                 const Matrix& m) {
        if (text.empty()) return m.mapRect(box);
        this->text = true;
        return measurer_ ? measurer_->textExtent(text, box, size, rgb, align, centreV, m) : m.mapRect(box);
    }
    void grow(const Rect& r) {
        if (!finite(r)) return;
        bounds = any ? bounds.united(r) : r;
        any = true;
    }
    Renderer* measurer_;
};

// How far a glow's rings reach past its box (the backend draws them out to 0.75 of the blur).
double glowReach(const GlowFilter& g) { return std::max(g.blurX, g.blurY) * 0.75; }

} // namespace

void DisplayList::build(const DisplayObject& root, const Matrix& base, Renderer* measurer, bool append, double alpha) {
    if (!append) {
        items_.clear();
        // What the last frame measured becomes what this one looks up.
        std::sort(measuredNext_.begin(), measuredNext_.end(),
                  [](const Measured& x, const Measured& y) { return std::less<const DisplayObject*>{}(x.object, y.object); });
        std::swap(measured_, measuredNext_);
        measuredNext_.clear();
        built_.clear();
        open_.clear();
        boxed_.clear();
    }
    built_.push_back({&root, base, measurer, alpha});
    add(root, base, alpha, measurer);
    treeAt_ = treeChanges();
    lookAt_ = lookChanges();
}

bool DisplayList::unchanged(std::span<const DisplayObject* const> roots, const Matrix& base, const Renderer* measurer) const {
    if (built_.size() != roots.size() || treeAt_ != treeChanges() || lookAt_ != lookChanges()) return false;
    for (std::size_t i = 0; i < roots.size(); ++i) {
        const Built& b = built_[i];
        const Matrix& m = b.base;
        if (b.root != roots[i] || b.measurer != measurer || b.alpha != 1 || m.a != base.a || m.b != base.b ||
            m.c != base.c || m.d != base.d || m.tx != base.tx || m.ty != base.ty)
            return false;
    }
    // No object went since (that counts as a change of look): each one here is still alive.
    for (const Open& o : open_) {
        // Drawn at the same place and opacity as then, the same version draws what it drew.
        if (o.version) {
            if (o.object->drawingVersion() != o.version) return false;
            continue;
        }
        DigestRenderer digest(nullptr);
        digest.begin(o.matrix, o.alpha);
        o.object->drawContent(digest);
        if (digest.any != o.drew || digest.digest != o.digest) return false;
    }
    for (const Boxed& b : boxed_) {
        std::optional<Rect> now = b.object->getBounds(b.object);
        if (now.has_value() != b.box.has_value()) return false;
        if (now && (now->x != b.box->x || now->y != b.box->y || now->width != b.box->width || now->height != b.box->height))
            return false;
    }
    return true;
}

void DisplayList::add(const DisplayObject& o, const Matrix& base, double alpha, Renderer* measurer) {
    if (!o.visible || o.alpha <= 0) return;
    Matrix m = base * o.localMatrix();
    double a = alpha * o.alpha;
    bool needsBox = o.glow() || o.darken > 0;
    std::optional<Rect> local = needsBox ? o.getBounds(&o) : std::nullopt;
    if (needsBox) boxed_.push_back({&o, local});
    Rect box = local ? m.mapRect(*local) : Rect{};
    if (local && o.glow()) {
        const GlowFilter& g = *o.glow();
        DrawItem item{&o, DrawItem::Phase::Glow, m, a, box, padded(box, glowReach(g) + kPad), 0};
        mix(item.digest, box.x), mix(item.digest, box.y), mix(item.digest, box.width), mix(item.digest, box.height);
        for (double v : {g.alpha, g.blurX, g.blurY, g.strength, a}) mix(item.digest, v);
        mix(item.digest, static_cast<std::size_t>(g.color));
        mix(item.digest, static_cast<std::size_t>(g.inner));
        items_.push_back(item);
    }
    {
        // The digest pass never draws. Where text is laid out, its place comes from the measurer,
        // asked again only when the object's draws changed since the last frame.
        DigestRenderer digest(nullptr);
        digest.begin(m, a);
        o.drawContent(digest);
        if (!o.drawingKept()) open_.push_back({&o, m, a, digest.digest, digest.any, o.drawingVersion()});
        if (digest.any) {
            Rect bounds = digest.bounds;
            if (measurer && digest.text) {
                auto known = std::lower_bound(measured_.begin(), measured_.end(), &o,
                                              [](const Measured& e, const DisplayObject* p) { return std::less<const DisplayObject*>{}(e.object, p); });
                if (known != measured_.end() && known->object == &o && known->digest == digest.digest) {
                    bounds = known->bounds;
                } else {
                    DigestRenderer measuring(measurer);
                    measuring.begin(m, a);
                    o.drawContent(measuring);
                    bounds = measuring.bounds;
                }
                measuredNext_.push_back({&o, digest.digest, bounds});
            }
            items_.push_back({&o, DrawItem::Phase::Content, m, a, {}, padded(bounds, kPad), digest.digest});
        }
    }
    if (auto* c = o.asContainer())
        for (auto& k : c->children()) add(*k, m, a, measurer);
    if (local && o.darken > 0) {
        DrawItem item{&o, DrawItem::Phase::Darken, m, a, box, padded(box, kPad), 0};
        mix(item.digest, box.x), mix(item.digest, box.y), mix(item.digest, box.width), mix(item.digest, box.height);
        mix(item.digest, o.darken);
        items_.push_back(item);
    }
}

void DisplayList::draw(Renderer& r, const Rect* clip) const {
    for (const DrawItem& item : items_) {
        if (clip && !item.bounds.intersects(*clip)) continue;
        switch (item.phase) {
        case DrawItem::Phase::Glow:
            r.drawGlow(item.box, *item.object->glow(), item.alpha);
            break;
        case DrawItem::Phase::Content:
            r.current = item.matrix;
            r.currentAlpha = item.alpha;
            item.object->drawContent(r);
            break;
        case DrawItem::Phase::Darken:
            r.drawDarken(item.box, item.object->darken);
            break;
        }
    }
}

// ---- damage --------------------------------------------------------------------------------------

void DamageTracker::mark(const Rect& r) {
    if (finite(r) && r.width > 0 && r.height > 0) damage_.push_back(r);
}

void DamageTracker::markChange(const Seen& was, const Seen& now) {
    if (was.digest != now.digest || was.bounds.x != now.bounds.x || was.bounds.y != now.bounds.y ||
        was.bounds.width != now.bounds.width || was.bounds.height != now.bounds.height) {
        mark(was.bounds);
        mark(now.bounds);
    }
}

void DamageTracker::update(const DisplayList& now, const Rect& target) {
    damage_.clear();
    current_.clear();
    for (const DrawItem& item : now.items()) current_.push_back({item.object, item.phase, item.digest, item.bounds});

    // Most frames list the same draws in the same order as the last one: each is compared with its
    // own old self, and nothing came, went or changed depth. (A tree lists each object once.)
    bool sameDraws = !whole_ && previous_.size() == current_.size();
    for (std::size_t i = 0; sameDraws && i < current_.size(); ++i)
        sameDraws = previous_[i].object == current_[i].object && previous_[i].phase == current_[i].phase;
    if (whole_) {
        whole_ = false;
        damage_.push_back(target);
    } else if (sameDraws) {
        for (std::size_t i = 0; i < current_.size(); ++i) markChange(previous_[i], current_[i]);
    } else {
        // Old items by identity, for lookup.
        previousKeys_.clear();
        for (int i = 0; i < static_cast<int>(previous_.size()); ++i)
            previousKeys_.push_back({previous_[i].object, previous_[i].phase, i});
        auto less = [](const Key& x, const Key& y) {
            return x.object != y.object ? std::less<const DisplayObject*>{}(x.object, y.object) : x.phase < y.phase;
        };
        std::sort(previousKeys_.begin(), previousKeys_.end(), less);
        std::vector<char>& oldSeen = inOrder_;
        oldSeen.assign(previous_.size(), 0);
        matchedOld_.clear();
        matchedNew_.clear();
        for (int i = 0; i < static_cast<int>(current_.size()); ++i) {
            const Seen& s = current_[i];
            Key probe{s.object, s.phase, 0};
            auto it = std::lower_bound(previousKeys_.begin(), previousKeys_.end(), probe, less);
            if (it == previousKeys_.end() || it->object != s.object || it->phase != s.phase || oldSeen[it->index]) {
                mark(s.bounds); // came
                continue;
            }
            const Seen& was = previous_[it->index];
            oldSeen[it->index] = 1;
            markChange(was, s);
            matchedOld_.push_back(it->index);
            matchedNew_.push_back(i);
        }
        for (int i = 0; i < static_cast<int>(previous_.size()); ++i)
            if (!oldSeen[i]) mark(previous_[i].bounds); // went

        // Depth: items that kept their relative order form the longest increasing run of old
        // indices; every other matched item moved past something and is redrawn where it was and is.
        const int n = static_cast<int>(matchedOld_.size());
        tails_.clear();
        tailIndex_.clear();
        parents_.assign(n, -1);
        for (int i = 0; i < n; ++i) {
            int v = matchedOld_[i];
            auto pos = std::lower_bound(tails_.begin(), tails_.end(), v) - tails_.begin();
            if (pos == static_cast<long>(tails_.size())) {
                tails_.push_back(v);
                tailIndex_.push_back(i);
            } else {
                tails_[pos] = v;
                tailIndex_[pos] = i;
            }
            parents_[i] = pos > 0 ? tailIndex_[pos - 1] : -1;
        }
        std::vector<char>& kept = kept_;
        kept.assign(n, 0);
        for (int i = tailIndex_.empty() ? -1 : tailIndex_.back(); i >= 0; i = parents_[i]) kept[i] = 1;
        for (int i = 0; i < n; ++i)
            if (!kept[i]) {
                mark(previous_[matchedOld_[i]].bounds);
                mark(current_[matchedNew_[i]].bounds);
            }
    }
    std::swap(previous_, current_);
    merge(target);
}

void DamageTracker::gatherOnTiles(const Rect& target) {
    const double side = std::max(16.0, std::ceil(target.width / 50));
    const int cols = static_cast<int>(std::ceil(target.width / side)), rows = static_cast<int>(std::ceil(target.height / side));
    tiles_.assign(static_cast<std::size_t>(cols) * rows, 0);
    for (const Rect& r : damage_) {
        int c0 = static_cast<int>((r.x - target.x) / side), c1 = static_cast<int>(std::ceil((r.right() - target.x) / side));
        int r0 = static_cast<int>((r.y - target.y) / side), r1 = static_cast<int>(std::ceil((r.bottom() - target.y) / side));
        for (int y = std::max(0, r0); y < std::min(rows, r1); ++y)
            for (int x = std::max(0, c0); x < std::min(cols, c1); ++x) tiles_[static_cast<std::size_t>(y) * cols + x] = 1;
    }
    // Each row's runs of marked tiles, a run growing down while the row below has the same run.
    damage_.clear();
    std::vector<std::pair<int, int>> open; // index in damage_ and the run's first column, per run of the row above
    std::vector<std::pair<int, int>> next;
    for (int y = 0; y < rows; ++y) {
        next.clear();
        for (int x = 0; x < cols;) {
            if (!tiles_[static_cast<std::size_t>(y) * cols + x]) {
                ++x;
                continue;
            }
            int end = x;
            while (end < cols && tiles_[static_cast<std::size_t>(y) * cols + end]) ++end;
            Rect run{target.x + x * side, target.y + y * side, (end - x) * side, side};
            auto above = std::find_if(open.begin(), open.end(), [&](const auto& o) {
                const Rect& d = damage_[static_cast<std::size_t>(o.first)];
                return o.second == x && d.width == run.width;
            });
            if (above != open.end()) {
                damage_[static_cast<std::size_t>(above->first)].height += side;
                next.push_back(*above);
            } else {
                damage_.push_back(run);
                next.push_back({static_cast<int>(damage_.size()) - 1, x});
            }
            x = end;
        }
        std::swap(open, next);
    }
    // Whole pixels inside the target again.
    for (Rect& r : damage_) {
        r.width = std::min(r.right(), target.right()) - r.x;
        r.height = std::min(r.bottom(), target.bottom()) - r.y;
    }
}

void DamageTracker::merge(const Rect& target) {
    wholeDamage_ = false;
    // Whole pixels inside the target.
    for (Rect& r : damage_) {
        double l = std::max(target.x, std::floor(r.x)), t = std::max(target.y, std::floor(r.y));
        double rr = std::min(target.right(), std::ceil(r.right())), b = std::min(target.bottom(), std::ceil(r.bottom()));
        r = {l, t, std::max(0.0, rr - l), std::max(0.0, b - t)};
    }
    std::erase_if(damage_, [](const Rect& r) { return r.width <= 0 || r.height <= 0; });
    // A figure of many parts that moves marks many small pieces: they are gathered on a grid of
    // tiles first, so that merging them stays cheap and they need not become the whole target.
    if (damage_.size() > 64) gatherOnTiles(target);
    if (damage_.size() > 64) damage_.assign(1, target); // a new screen: not worth merging piece by piece
    // Rectangles that overlap, or whose union wastes little, become one.
    bool merged = true;
    while (merged) {
        merged = false;
        for (std::size_t i = 0; i < damage_.size() && !merged; ++i)
            for (std::size_t j = i + 1; j < damage_.size() && !merged; ++j) {
                Rect u = damage_[i].united(damage_[j]);
                double area = damage_[i].width * damage_[i].height + damage_[j].width * damage_[j].height;
                if (damage_[i].intersects(damage_[j]) || u.width * u.height <= area * 1.3) {
                    damage_[i] = u;
                    damage_.erase(damage_.begin() + static_cast<long>(j));
                    merged = true;
                }
            }
    }
    // Too many pieces: the pairs whose union adds least are merged until few are left.
    while (damage_.size() > 12) {
        std::size_t bi = 0, bj = 1;
        double best = std::numeric_limits<double>::max();
        for (std::size_t i = 0; i < damage_.size(); ++i)
            for (std::size_t j = i + 1; j < damage_.size(); ++j) {
                Rect u = damage_[i].united(damage_[j]);
                double added = u.width * u.height - damage_[i].width * damage_[i].height - damage_[j].width * damage_[j].height;
                if (added < best) {
                    best = added;
                    bi = i;
                    bj = j;
                }
            }
        damage_[bi] = damage_[bi].united(damage_[bj]);
        damage_.erase(damage_.begin() + static_cast<long>(bj));
    }
    // Most of the target: one redraw of the whole.
    double area = 0;
    for (const Rect& r : damage_) area += r.width * r.height;
    if (area > 0.6 * target.width * target.height) {
        damage_.assign(1, target);
        wholeDamage_ = true;
    } else if (damage_.size() == 1 && damage_[0].width >= target.width && damage_[0].height >= target.height) {
        wholeDamage_ = true;
    }
}

} // namespace rt
