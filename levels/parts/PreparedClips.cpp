#include "levels/parts/PreparedClips.hpp"

#include "runtime/MovieClip.hpp"
#include "runtime/Runtime.hpp"

#include <vector>

std::shared_ptr<rt::MovieClip> PreparedClips::make(const std::string& className, const std::string& name) {
    auto c = rt::runtime().classes().createAs<rt::MovieClip>(className);
    if (c) c->setName(name);
    return c;
}

std::shared_ptr<rt::MovieClip> PreparedClips::prepare(const std::string& label, const std::string& className) {
    auto c = rt::runtime().classes().createAs<rt::MovieClip>(className);
    if (!c) return nullptr;
    keep(label, c);
    return c;
}

void PreparedClips::keep(const std::string& label, std::shared_ptr<rt::MovieClip> c) {
    auto& slot = clips_[label];
    if (slot) {
        auto it = labelsOf_.find(slot.get());
        if (--it->second == 0) labelsOf_.erase(it);
    }
    slot = std::move(c);
    ++labelsOf_[slot.get()];
}

void PreparedClips::prepareFresh(const std::string& label, const std::string& className) {
    freshClips_[label] = className;
}

void PreparedClips::prepareDragImage(const std::string& name, const std::string& className, bool fresh) {
    if (fresh) {
        freshDragImages_[name] = className;
        return;
    }
    if (auto c = make(className, name)) dragImages_[name] = c;
}

void PreparedClips::prepareAll(std::span<const Entry> clips, std::span<const Entry> dragImages) {
    for (const auto& p : clips) {
        if (p.fresh) prepareFresh(p.label, p.className);
        else prepare(p.label, p.className);
    }
    for (const auto& d : dragImages) prepareDragImage(d.label, d.className, d.fresh);
}

std::shared_ptr<rt::MovieClip> PreparedClips::clip(const std::string& label) {
    if (auto it = freshClips_.find(label); it != freshClips_.end()) return prepare(label, it->second);
    if (auto it = clips_.find(label); it != clips_.end()) return it->second;
    rt::runtime().reportMiss("instance", scene_.className() + " clip " + label);
    return nullptr;
}

std::shared_ptr<rt::MovieClip> PreparedClips::dragImage(const std::string& name) {
    if (auto it = freshDragImages_.find(name); it != freshDragImages_.end()) {
        auto c = make(it->second, name);
        if (c) dragImages_[name] = c;
        return c;
    }
    auto it = dragImages_.find(name);
    return it == dragImages_.end() ? nullptr : it->second;
}

std::shared_ptr<rt::MovieClip> PreparedClips::show(const std::string& who, const std::string& label) {
    auto& ch = character(who);
    auto c = clip(label);
    if (!c) return nullptr;
    if (ch.holder) {
        // The holder gives up whatever prepared clip it shows.
        std::vector<std::shared_ptr<rt::DisplayObject>> shown;
        for (auto& k : ch.holder->children())
            if (k != c && labelsOf_.count(k.get())) shown.push_back(k);
        if (ch.shown && ch.shown->parent() == ch.holder.get() && ch.shown != c) shown.push_back(ch.shown);
        for (auto& k : shown) ch.holder->removeChild(k);
        ch.holder->addChild(c);
    }
    ch.shown = c;
    ch.label = label;
    return c;
}

std::string PreparedClips::posture(const std::string& who, bool byLabel) const {
    auto it = characters_.find(who);
    if (it == characters_.end()) return "";
    const auto& ch = it->second;
    if (byLabel) return ch.label;
    if (ch.shown && ch.holder && ch.shown->parent() == ch.holder.get()) return ch.label;
    return "";
}
