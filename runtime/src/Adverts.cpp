#include "runtime/Adverts.hpp"

#include "PerRun.hpp"
#include "runtime/DisplayObject.hpp"
#include "runtime/MovieClip.hpp"
#include "runtime/Runtime.hpp"

#include <algorithm>
#include <cmath>
#include <functional>

namespace rt {

namespace {

class AdvertScreen;

struct AdvertState {
    AdvertSettings settings;
    AdvertLog log;
    std::shared_ptr<AdvertScreen> showing;
    bool followRotation = false;
};

AdvertState& state() { return detail::perRun<AdvertState>(); }

bool hasFill(const AdNetworkBehaviour& network) { return network.fill; }

std::string loadOutcome(const AdNetworkBehaviour& network, const std::string& unit) {
    if (unit.empty()) return "invalid";
    if (!hasFill(network)) return "noFill";
    if (network.failLoads) return "failed";
    return "filled";
}

std::size_t logRequest(const std::string& network, const std::string& action, const std::string& kind,
                       const std::string& unit, bool childDirected, const std::string& outcome) {
    return state().log.add({0, network, action, kind, unit, childDirected, outcome, runtime().nowMs()});
}

// Posts an event to the dispatcher for the next tick, unless the dispatcher is gone by then.
template <class E, class... Args>
void postEvent(EventDispatcher& target, Args... args) {
    runtime().post(target, [&target, args...] {
        E event(args...);
        target.dispatchEvent(event);
    });
}

// The full-screen advert: runs for its time on the run's clock unless closed first.
class AdvertScreen : public Lifetime {
public:
    std::string network, kind, unit;
    double seconds = 0;
    double startMs = 0;
    std::size_t logId = 0;
    std::weak_ptr<char> ownerAlive;
    std::function<void(bool)> onEnd;
    std::shared_ptr<Sprite> view;
    std::shared_ptr<TextField> countdown;

    double secondsLeft() const { return std::max(0.0, seconds - (runtime().nowMs() - startMs) / 1000.0); }

    void build() {
        view = make<Sprite>();
        view->setName("advertOverlay");
        Graphic back;
        back.shape = Graphic::Shape::Rect;
        back.width = 800;
        back.height = 480;
        back.fill = 0x1C1C2A;
        back.textColor = 0xFFFFFF;
        back.fontSize = 24;
        back.caption = "Advert: network " + network + (kind == "interstitial" ? " interstitial" : " rewarded video");
        view->editGraphics().push_back(back);

        countdown = make<TextField>();
        countdown->setName("advertCountdown");
        countdown->y = 330;
        countdown->width = 800;
        countdown->height = 44;
        countdown->fontSize = 32;
        countdown->textColor = 0xFFFFFF;
        countdown->align = TextField::Align::Center;
        view->addChild(countdown);

        auto close = make<Sprite>();
        close->setName("advertClose");
        close->x = 736;
        close->y = 16;
        close->buttonMode = close->useHandCursor = true;
        Graphic cross;
        cross.shape = Graphic::Shape::RoundRect;
        cross.width = 48;
        cross.height = 48;
        cross.fill = 0xDDDDDD;
        cross.caption = "X";
        cross.fontSize = 24;
        close->editGraphics().push_back(cross);
        close->addEventListener(MouseEvent::CLICK, *this, [this](Event&) { end(false); });
        view->addChild(close);

        view->addEventListener(Event::ENTER_FRAME, *this, [this](Event&) { step(); });
        showCountdown();
    }

    void showCountdown() { countdown->text = std::to_string(static_cast<int>(std::ceil(secondsLeft() - 1e-6))); }

    void step() {
        if (secondsLeft() <= 1e-6)
            end(true);
        else
            showCountdown();
    }

    void end(bool watched) {
        auto& st = state();
        if (st.showing.get() != this) return;
        auto self = std::move(st.showing);
        st.showing.reset();
        if (auto* parent = view->parent()) parent->removeChild(view.get());
        st.log.setOutcome(logId, watched ? "watched" : "closed");
        auto callback = std::move(onEnd);
        bool ownerThere = !ownerAlive.expired();
        // Ending may run inside this screen's own handlers, so it goes away on the next tick.
        detail::releaseLater(std::move(self));
        if (ownerThere && callback) callback(watched);
    }
};

// Puts an advert on screen; false when one shows already.
bool startAdvert(const Lifetime& owner, const std::string& network, const std::string& kind, const std::string& unit,
                 bool childDirected, std::function<void(bool watched)> onEnd) {
    auto& st = state();
    if (st.showing) return false;
    auto screen = std::make_shared<AdvertScreen>();
    screen->network = network;
    screen->kind = kind;
    screen->unit = unit;
    screen->seconds = kind == "interstitial" ? st.settings.interstitialSeconds : st.settings.videoSeconds;
    screen->startMs = runtime().nowMs();
    screen->ownerAlive = owner.lifetimeToken();
    screen->onEnd = std::move(onEnd);
    screen->logId = logRequest(network, "show", kind, unit, childDirected, "showing");
    screen->build();
    runtime().overlay()->addChild(screen->view);
    st.showing = std::move(screen);
    return true;
}

} // namespace

AdvertSettings& advertSettings() { return state().settings; }
AdvertLog& advertLog() { return state().log; }

std::size_t AdvertLog::add(AdvertRequest request) {
    request.id = nextId_++;
    requests_.push_back(std::move(request));
    return requests_.back().id;
}

void AdvertLog::setOutcome(std::size_t id, const std::string& outcome) {
    for (auto& r : requests_)
        if (r.id == id) r.outcome = outcome;
}

std::optional<ShowingAdvert> showingAdvert() {
    auto& s = state().showing;
    if (!s) return std::nullopt;
    return ShowingAdvert{s->network, s->kind, s->unit, s->secondsLeft()};
}

bool endAdvert(bool watched) {
    auto screen = state().showing;
    if (!screen) return false;
    screen->end(watched);
    return true;
}

// --- network A -------------------------------------------------------------------------------------

AdNetworkA::AdNetworkA(std::string appId, std::vector<std::string> placementIds)
    : appId_(std::move(appId)), placements_(std::move(placementIds)) {
    const auto& behaviour = state().settings.a;
    if (!behaviour.supported) throw AdvertError("network A: not supported on this device");
    if (behaviour.throws) throw AdvertError("network A: could not be created");
    if (appId_.empty()) throw AdvertError("network A: no application identifier");
    for (const auto& p : placements_) logRequest("A", "load", "rewardedVideo", p, true, loadOutcome(behaviour, p));
    runtime().post(*this, [this] {
        auto alive = lifetimeToken();
        AdNetworkAEvent initialized(AdNetworkAEvent::INITIALIZED, "");
        dispatchEvent(initialized);
        for (auto placements = placements_; const auto& p : placements) {
            if (alive.expired() || loadOutcome(state().settings.a, p) != "filled") continue;
            AdNetworkAEvent playable(AdNetworkAEvent::PLAYABLE, p);
            dispatchEvent(playable);
        }
    });
}

AdNetworkA::~AdNetworkA() = default;

void AdNetworkA::setVideosFollowRotation(bool on) { state().followRotation = on; }
bool AdNetworkA::videosFollowRotation() { return state().followRotation; }

bool AdNetworkA::isAdAvailable(const std::string& placementId) const {
    const auto& behaviour = state().settings.a;
    if (behaviour.throws) throw AdvertError("network A: availability unknown");
    if (showing_ || std::find(placements_.begin(), placements_.end(), placementId) == placements_.end()) return false;
    return loadOutcome(behaviour, placementId) == "filled";
}

bool AdNetworkA::playAd(const std::string& placementId) {
    if (state().settings.a.throws) throw AdvertError("network A: cannot play");
    if (!isAdAvailable(placementId)) return false;
    bool started = startAdvert(*this, "A", "rewardedVideo", placementId, true, [this, placementId](bool watched) {
        showing_ = false;
        postEvent<AdNetworkAEvent>(*this, std::string(AdNetworkAEvent::FINISHED), placementId, watched);
    });
    if (!started) return false;
    showing_ = true;
    postEvent<AdNetworkAEvent>(*this, std::string(AdNetworkAEvent::STARTED), placementId, false);
    return true;
}

// --- network B -------------------------------------------------------------------------------------

using BType = AdNetworkBEvent::AdType;

bool AdNetworkB::isSupported() { return state().settings.b.supported; }

AdNetworkB::~AdNetworkB() = default;

void AdNetworkB::initialize(const std::string& publisherId) {
    const auto& behaviour = state().settings.b;
    if (!behaviour.supported) throw AdvertError("network B: not supported on this device");
    if (behaviour.throws) throw AdvertError("network B: initialisation failed");
    if (publisherId.empty()) throw AdvertError("network B: no publisher identifier");
    initialized_ = true;
    publisherId_ = publisherId;
}

void AdNetworkB::showSmartBanner(HorizontalAlign, VerticalAlign) {
    if (!initialized_ || bannerWanted_) return;
    bannerWanted_ = true;
    std::size_t id = logRequest("B", "load", "banner", publisherId_, childDirected_, "pending");
    runtime().post(*this, [this, id] {
        auto& st = state();
        std::string outcome = loadOutcome(st.settings.b, publisherId_);
        st.log.setOutcome(id, outcome);
        if (!bannerWanted_) return; // removed while it loaded
        if (outcome != "filled") {
            AdNetworkBEvent failed(AdNetworkBEvent::FAILED_TO_RECEIVE, BType::Banner, publisherId_, outcome);
            dispatchEvent(failed);
            return;
        }
        bannerShown_ = true;
        AdNetworkBEvent received(AdNetworkBEvent::RECEIVED, BType::Banner, publisherId_);
        dispatchEvent(received);
    });
}

void AdNetworkB::removeBanner() {
    if (state().settings.b.throws) throw AdvertError("network B: cannot remove the banner");
    bannerWanted_ = false;
    bannerShown_ = false;
}

bool AdNetworkB::followBanner() {
    if (!bannerShown_) return false;
    postEvent<AdNetworkBEvent>(*this, std::string(AdNetworkBEvent::LEAVE_APPLICATION), BType::Banner, publisherId_,
                               std::string());
    return true;
}

void AdNetworkB::load(Slot slot, const std::string& unitId, bool showWhenLoaded) {
    if (state().settings.b.throws) throw AdvertError("network B: the load could not be made");
    if (!initialized_) return;
    bool interstitial = slot == Slot::Interstitial;
    BType type = interstitial ? BType::Interstitial : BType::RewardedVideo;
    std::size_t id =
        logRequest("B", "load", interstitial ? "interstitial" : "rewardedVideo", unitId, childDirected_, "pending");
    runtime().post(*this, [this, id, interstitial, type, unitId, showWhenLoaded] {
        auto& st = state();
        std::string outcome = loadOutcome(st.settings.b, unitId);
        st.log.setOutcome(id, outcome);
        if (outcome != "filled") {
            AdNetworkBEvent failed(AdNetworkBEvent::FAILED_TO_RECEIVE, type, unitId, outcome);
            dispatchEvent(failed);
            return;
        }
        (interstitial ? interstitialReady_ : rewardedReady_) = true;
        (interstitial ? interstitialUnit_ : rewardedUnit_) = unitId;
        auto alive = lifetimeToken();
        AdNetworkBEvent received(AdNetworkBEvent::RECEIVED, type, unitId);
        dispatchEvent(received);
        if (alive.expired() || !showWhenLoaded) return;
        if (interstitial)
            showPendingInterstitial();
        else
            showPendingRewardedVideo();
    });
}

void AdNetworkB::loadInterstitial(const std::string& unitId, bool showWhenLoaded) {
    load(Slot::Interstitial, unitId, showWhenLoaded);
}

void AdNetworkB::loadRewardedVideo(const std::string& unitId, bool showWhenLoaded) {
    load(Slot::RewardedVideo, unitId, showWhenLoaded);
}

bool AdNetworkB::isInterstitialReady() const {
    return initialized_ && interstitialReady_ && hasFill(state().settings.b);
}

bool AdNetworkB::isRewardedVideoReady() const { return initialized_ && rewardedReady_ && hasFill(state().settings.b); }

bool AdNetworkB::showPendingInterstitial() {
    if (!isInterstitialReady()) return false;
    std::string unit = interstitialUnit_;
    bool started = startAdvert(*this, "B", "interstitial", unit, childDirected_, [this, unit](bool) {
        postEvent<AdNetworkBEvent>(*this, std::string(AdNetworkBEvent::SCREEN_DISMISSED), BType::Interstitial, unit,
                                   std::string());
    });
    if (!started) return false;
    interstitialReady_ = false;
    postEvent<AdNetworkBEvent>(*this, std::string(AdNetworkBEvent::SCREEN_PRESENTED), BType::Interstitial, unit,
                               std::string());
    return true;
}

bool AdNetworkB::showPendingRewardedVideo() {
    if (!isRewardedVideoReady()) return false;
    std::string unit = rewardedUnit_;
    bool started = startAdvert(*this, "B", "rewardedVideo", unit, childDirected_, [this, unit](bool watched) {
        if (watched)
            postEvent<AdNetworkBEvent>(*this, std::string(AdNetworkBEvent::REWARDED_VIDEO_REWARDED),
                                       BType::RewardedVideo, unit, std::string());
        postEvent<AdNetworkBEvent>(*this, std::string(AdNetworkBEvent::REWARDED_VIDEO_CLOSED), BType::RewardedVideo,
                                   unit, std::string());
    });
    if (!started) return false;
    rewardedReady_ = false;
    postEvent<AdNetworkBEvent>(*this, std::string(AdNetworkBEvent::REWARDED_VIDEO_OPENED), BType::RewardedVideo, unit,
                               std::string());
    postEvent<AdNetworkBEvent>(*this, std::string(AdNetworkBEvent::REWARDED_VIDEO_STARTED), BType::RewardedVideo, unit,
                               std::string());
    return true;
}

// --- network C -------------------------------------------------------------------------------------

using CKind = AdNetworkCEvent::Kind;

NetworkCAd::NetworkCAd(AdNetworkC& network, NetworkCZone zone, bool rewarded)
    : network_(&network), networkAlive_(network.lifetimeToken()), zone_(std::move(zone)), rewarded_(rewarded) {}

bool NetworkCAd::show() {
    if (shown_ || networkAlive_.expired()) return false;
    if (!network_->showAd(shared_from_this())) return false;
    shown_ = true;
    return true;
}

AdNetworkC::~AdNetworkC() = default;

bool AdNetworkC::isSupported() const { return state().settings.c.supported; }

void AdNetworkC::configure(const std::string& appId, const std::string& interstitialZoneId,
                           const std::string& rewardedZoneId) {
    appId_ = appId;
    zones_.clear();
    held_.clear();
    configured_ = isSupported() && !appId.empty() && !interstitialZoneId.empty();
    if (!configured_) return;
    zones_.push_back({interstitialZoneId, false, false, {}});
    if (!rewardedZoneId.empty()) zones_.push_back({rewardedZoneId, true, false, {}});
}

AdNetworkC::Zone* AdNetworkC::findZone(const std::string& id) {
    auto it = std::find_if(zones_.begin(), zones_.end(), [&](const Zone& z) { return z.id == id; });
    return it == zones_.end() ? nullptr : &*it;
}

bool AdNetworkC::requestAd(const std::string& zoneId) {
    Zone* zone = configured_ ? findZone(zoneId) : nullptr;
    if (!zone) return false;
    if (zone->pending) return true;
    if (auto loaded = zone->loaded.lock(); loaded && !loaded->shown()) return true;
    std::string kind = zone->rewarded ? "rewardedVideo" : "interstitial";
    const auto& behaviour = state().settings.c;
    if (!hasFill(behaviour)) {
        logRequest("C", "load", kind, zoneId, true, "noFill");
        return false;
    }
    zone->pending = true;
    std::size_t id = logRequest("C", "load", kind, zoneId, true, "pending");
    runtime().post(*this, [this, id, zoneId] {
        Zone* zone = findZone(zoneId);
        if (!zone) return; // configured anew meanwhile
        zone->pending = false;
        auto& st = state();
        std::string outcome = loadOutcome(st.settings.c, zoneId);
        st.log.setOutcome(id, outcome);
        if (outcome != "filled") {
            AdNetworkCEvent notFilled(AdNetworkCEvent::INTERSTITIAL, CKind::RequestNotFilled, nullptr, NetworkCZone{zoneId});
            dispatchEvent(notFilled);
            return;
        }
        auto ad = std::make_shared<NetworkCAd>(*this, NetworkCZone{zoneId}, zone->rewarded);
        zone->loaded = ad;
        held_.push_back(ad);
        AdNetworkCEvent filled(AdNetworkCEvent::INTERSTITIAL, CKind::RequestFilled, ad, NetworkCZone{zoneId});
        dispatchEvent(filled);
    });
    return true;
}

bool AdNetworkC::showAd(const std::shared_ptr<NetworkCAd>& ad) {
    if (!hasFill(state().settings.c)) return false;
    NetworkCZone zone = ad->zone();
    std::string kind = ad->rewarded() ? "rewardedVideo" : "interstitial";
    bool started = startAdvert(*this, "C", kind, zone.identifier, true, [this, ad, zone](bool watched) {
        if (watched && ad->rewarded())
            postEvent<AdNetworkCEvent>(*this, std::string(AdNetworkCEvent::REWARD), CKind::Reward, ad,
                                       std::optional<NetworkCZone>(zone));
        postEvent<AdNetworkCEvent>(*this, std::string(AdNetworkCEvent::INTERSTITIAL), CKind::Close, ad,
                                   std::optional<NetworkCZone>(zone));
    });
    if (!started) return false;
    std::erase(held_, ad);
    postEvent<AdNetworkCEvent>(*this, std::string(AdNetworkCEvent::INTERSTITIAL), CKind::Open, ad, std::optional<NetworkCZone>(zone));
    return true;
}

// --- reachability monitor --------------------------------------------------------------------------

ReachabilityMonitor::ReachabilityMonitor(std::string address) : address_(std::move(address)) {}

ReachabilityMonitor::~ReachabilityMonitor() = default;

void ReachabilityMonitor::start() {
    if (state().settings.monitorThrows) throw AdvertError("reachability monitor: could not start");
    if (running_) return;
    running_ = true;
    reported_.reset();
    frameKey_ = addEventListener(Event::ENTER_FRAME, *this, [this](Event&) { poll(); });
}

void ReachabilityMonitor::stop() {
    if (!running_) return;
    running_ = false;
    removeEventListener(Event::ENTER_FRAME, frameKey_);
}

void ReachabilityMonitor::poll() {
    bool now = state().settings.addressReachable;
    if (reported_ && *reported_ == now) return;
    reported_ = now;
    StatusEvent event(StatusEvent::STATUS, now);
    dispatchEvent(event);
}

} // namespace rt
