#pragma once
#include "runtime/EventDispatcher.hpp"

#include <cstddef>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace rt {

// Stand-ins for the three advert networks and the reachability monitor. Events come on a later tick,
// in the order a real network sends them (a reward always before its close). A video (5 s) or an
// interstitial (3 s) is a full-screen overlay with a countdown and a close control "advertClose":
// running out counts as watched, closing early as not watched. What the networks hold is set per run
// through advertSettings(); every request is logged in advertLog().

// An error a network call throws.
class AdvertError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// How one network behaves in this run.
struct AdNetworkBehaviour {
    bool supported = true;  // works on this device (network A: its creation fails otherwise)
    bool fill = true;       // has adverts to give: loads are filled and loaded adverts can show
    bool failLoads = false; // loads are made but fail on the way (reported later)
    bool throws = false;    // the calls that can throw, throw AdvertError
};

// The advert settings of the run, for the driver and tests.
struct AdvertSettings {
    AdNetworkBehaviour a, b, c;
    bool addressReachable = true;  // the status the reachability monitor sees for its address
    bool monitorThrows = false;    // the monitor's start throws
    double videoSeconds = 5;
    double interstitialSeconds = 3;
};
AdvertSettings& advertSettings();

// One request to a network: a load, or a show with how it ended.
struct AdvertRequest {
    std::size_t id = 0;
    std::string network;        // "A", "B" or "C"
    std::string action;         // "load" or "show"
    std::string kind;           // "rewardedVideo", "interstitial" or "banner"
    std::string unit;           // placement, unit or zone
    bool childDirected = false; // the request was marked as directed at children
    // load: "pending", "filled", "noFill", "failed" or "invalid"; show: "showing", "watched" or "closed"
    std::string outcome;
    double atMs = 0;            // run clock when made
};

// Every request of the run, oldest first.
class AdvertLog {
public:
    std::size_t add(AdvertRequest request);
    void setOutcome(std::size_t id, const std::string& outcome);
    const std::vector<AdvertRequest>& requests() const { return requests_; }
    void clear() { requests_.clear(); }

private:
    std::vector<AdvertRequest> requests_;
    std::size_t nextId_ = 1;
};
AdvertLog& advertLog();

// The advert on screen.
struct ShowingAdvert {
    std::string network;
    std::string kind;
    std::string unit;
    double secondsLeft = 0;
};
std::optional<ShowingAdvert> showingAdvert();
// Ends the advert on screen, watched to the end or closed early; false when none shows.
bool endAdvert(bool watched);

// --- network A: rewarded videos from placements --------------------------------------------------

class AdNetworkAEvent : public Event {
public:
    static constexpr const char* STARTED = "adStarted";
    static constexpr const char* FINISHED = "adFinished";
    static constexpr const char* PLAYABLE = "adPlayable";
    static constexpr const char* INITIALIZED = "adInitialized";
    AdNetworkAEvent(std::string type, std::string placementId, bool successfulView = false)
        : Event(std::move(type)), placementId(std::move(placementId)), successfulView(successfulView) {}
    std::string placementId;
    bool successfulView; // FINISHED: watched to the end
};

class AdNetworkA : public EventDispatcher {
public:
    // Throws AdvertError when the network cannot be created on this device.
    AdNetworkA(std::string appId, std::vector<std::string> placementIds);
    ~AdNetworkA() override;
    // Whether videos follow the device's rotation (one setting for the whole network).
    static void setVideosFollowRotation(bool on);
    static bool videosFollowRotation();
    // Whether an advert is ready for the placement; may throw AdvertError.
    bool isAdAvailable(const std::string& placementId) const;
    // Plays the placement's advert; false when none is ready; may throw AdvertError.
    bool playAd(const std::string& placementId);
    const std::string& appId() const { return appId_; }

private:
    std::string appId_;
    std::vector<std::string> placements_;
    bool showing_ = false;
};

// --- network B: banner, interstitials and rewarded videos ----------------------------------------

class AdNetworkBEvent : public Event {
public:
    static constexpr const char* SCREEN_PRESENTED = "screenPresented";
    static constexpr const char* SCREEN_DISMISSED = "screenDismissed";
    static constexpr const char* LEAVE_APPLICATION = "leaveApplication";
    static constexpr const char* RECEIVED = "received";
    static constexpr const char* FAILED_TO_RECEIVE = "failedToReceive";
    static constexpr const char* REWARDED_VIDEO_OPENED = "rewardedVideoOpened";
    static constexpr const char* REWARDED_VIDEO_STARTED = "rewardedVideoStarted";
    static constexpr const char* REWARDED_VIDEO_REWARDED = "rewardedVideoRewarded";
    static constexpr const char* REWARDED_VIDEO_CLOSED = "rewardedVideoClosed";
    enum class AdType { Banner, Interstitial, RewardedVideo };
    AdNetworkBEvent(std::string type, AdType adType, std::string unitId = "", std::string error = "")
        : Event(std::move(type)), adType(adType), unitId(std::move(unitId)), error(std::move(error)) {}
    AdType adType;
    std::string unitId;
    std::string error; // FAILED_TO_RECEIVE: why
    bool isInterstitial() const { return adType == AdType::Interstitial; }
};

class AdNetworkB : public EventDispatcher {
public:
    enum class HorizontalAlign { Left, Center, Right };
    enum class VerticalAlign { Top, Middle, Bottom };

    static bool isSupported();
    AdNetworkB() = default;
    ~AdNetworkB() override;

    // Must come first: before it, nothing is requested and nothing is ready. May throw AdvertError.
    void initialize(const std::string& publisherId);
    bool initialized() const { return initialized_; }
    // Marks every later request as directed at children.
    void setChildDirectedTreatment(bool on) { childDirected_ = on; }
    bool childDirectedTreatment() const { return childDirected_; }

    // A banner whose width follows the screen's.
    void showSmartBanner(HorizontalAlign horizontal, VerticalAlign vertical);
    // May throw AdvertError.
    void removeBanner();
    bool bannerShown() const { return bannerShown_; }
    // The player follows the banner out of the program (LEAVE_APPLICATION later); false with no banner.
    bool followBanner();

    // Loads an interstitial of the unit, shown as soon as it is loaded when asked; may throw AdvertError.
    void loadInterstitial(const std::string& unitId, bool showWhenLoaded);
    bool isInterstitialReady() const;
    // Shows the loaded interstitial; false when none is ready.
    bool showPendingInterstitial();

    // Loads a rewarded video of the unit; may throw AdvertError.
    void loadRewardedVideo(const std::string& unitId, bool showWhenLoaded = false);
    bool isRewardedVideoReady() const;
    // Shows the loaded rewarded video; false when none is ready.
    bool showPendingRewardedVideo();

private:
    enum class Slot { Interstitial, RewardedVideo };
    void load(Slot slot, const std::string& unitId, bool showWhenLoaded);
    bool canShowNow() const;

    bool initialized_ = false;
    std::string publisherId_;
    bool childDirected_ = false;
    bool bannerWanted_ = false;
    bool bannerShown_ = false;
    bool interstitialReady_ = false;
    std::string interstitialUnit_;
    bool rewardedReady_ = false;
    std::string rewardedUnit_;
};

// --- network C: interstitials and rewarded videos from zones -------------------------------------

struct NetworkCZone {
    std::string identifier;
};

class AdNetworkC;

// A loaded advert of network C; it can be shown once.
class NetworkCAd : public std::enable_shared_from_this<NetworkCAd> {
public:
    NetworkCAd(AdNetworkC& network, NetworkCZone zone, bool rewarded);
    const NetworkCZone& zone() const { return zone_; }
    bool rewarded() const { return rewarded_; }
    // Shows the advert; false when it was shown before, the network is gone or has nothing to show.
    bool show();
    bool shown() const { return shown_; }

private:
    AdNetworkC* network_;
    std::weak_ptr<char> networkAlive_;
    NetworkCZone zone_;
    bool rewarded_;
    bool shown_ = false;
};

class AdNetworkCEvent : public Event {
public:
    static constexpr const char* INTERSTITIAL = "interstitialEvent";
    static constexpr const char* REWARD = "rewardEvent";
    enum class Kind { RequestFilled, RequestNotFilled, Open, Click, Expiring, Close, Reward };
    AdNetworkCEvent(std::string type, Kind kind, std::shared_ptr<NetworkCAd> ad, std::optional<NetworkCZone> zone)
        : Event(std::move(type)), kind(kind), ad(std::move(ad)), zone(std::move(zone)) {}
    Kind kind;
    std::shared_ptr<NetworkCAd> ad;    // null for a request that was not filled
    std::optional<NetworkCZone> zone;  // the zone, when the event concerns one
};

class AdNetworkC : public EventDispatcher {
public:
    AdNetworkC() = default;
    ~AdNetworkC() override;
    bool isSupported() const;
    bool isIOS() const { return false; }
    // Sets the application and its zones; with no rewarded zone, the interstitial zone alone.
    void configure(const std::string& appId, const std::string& interstitialZoneId,
                   const std::string& rewardedZoneId = "");
    // Requests an advert for a configured zone. True when one is loaded, on its way, or now asked for
    // (an INTERSTITIAL event of kind RequestFilled or RequestNotFilled follows); false when the network
    // has none to give or the zone is not configured.
    bool requestAd(const std::string& zoneId);

private:
    friend class NetworkCAd;
    bool showAd(const std::shared_ptr<NetworkCAd>& ad);
    struct Zone {
        std::string id;
        bool rewarded = false;
        bool pending = false;
        std::weak_ptr<NetworkCAd> loaded;
    };
    Zone* findZone(const std::string& id);

    bool configured_ = false;
    std::string appId_;
    std::vector<Zone> zones_;
    std::vector<std::shared_ptr<NetworkCAd>> held_; // loaded adverts until shown or the network goes
};

// --- reachability monitor ------------------------------------------------------------------------

class StatusEvent : public Event {
public:
    static constexpr const char* STATUS = "status";
    StatusEvent(std::string type, bool available) : Event(std::move(type)), available(available) {}
    bool available; // the address can be reached
};

// Watches whether a web address can be reached; reports the first status after start and then
// every change, as STATUS events.
class ReachabilityMonitor : public EventDispatcher {
public:
    explicit ReachabilityMonitor(std::string address);
    ~ReachabilityMonitor() override;
    // May throw AdvertError.
    void start();
    void stop();
    bool running() const { return running_; }
    // The status last reported (false before the first).
    bool available() const { return reported_.value_or(false); }
    const std::string& address() const { return address_; }

private:
    void poll();
    std::string address_;
    bool running_ = false;
    std::optional<bool> reported_;
    ListenerKey frameKey_;
};

} // namespace rt
