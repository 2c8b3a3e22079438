#include "shell/RewardsAA.hpp"

#include "runtime/Settings.hpp"
#include "runtime/Timer.hpp"
#include "shell/SWCClass.hpp"

namespace {

std::string setting(const std::string& key) {
    const auto& s = rt::settings();
    return s.has(key) ? s.get(key) : std::string();
}

using B = rt::AdNetworkBEvent;
using C = rt::AdNetworkCEvent;

} // namespace

RewardsAA::RewardsAA() {
    setName("mobileApps");
    int count = 0;
    NETWORK_A = ++count;
    NETWORK_B = ++count;
    NETWORK_C = ++count;
    networkMax = count;
    networkCount = 0;
    placement_ = setting("adverts.networkA.placement");
    checkInternet();
}

RewardsAA::~RewardsAA() = default;

SWCClass* RewardsAA::shell() const { return dynamic_cast<SWCClass*>(parent()); }

// --- set-up ------------------------------------------------------------------------------------------

void RewardsAA::checkInternet() {
    monitor = std::make_shared<rt::ReachabilityMonitor>(setting("adverts.reachabilityAddress"));
    monitor->addEventListener(rt::StatusEvent::STATUS, this, &RewardsAA::onMonitorStatus);
    try {
        monitor->start();
    } catch (const rt::AdvertError&) {
    }
}

void RewardsAA::onMonitorStatus(rt::StatusEvent& e) {
    if (!e.available) return;
    // Only the first time matters: the monitor keeps running, unheard.
    monitor->removeEventListener(rt::StatusEvent::STATUS, this, &RewardsAA::onMonitorStatus);
    addTimer();
    runTimerStep();
}

void RewardsAA::addTimer() {
    myTimer = std::make_shared<rt::Timer>(6000, networkMax);
    myTimer->addEventListener(rt::TimerEvent::TIMER, this, &RewardsAA::runTimerEvent);
    myTimer->start();
}

void RewardsAA::runTimerEvent(rt::TimerEvent&) { runTimerStep(); }

void RewardsAA::runTimerStep() {
    ++networkCount;
    initApp(networkCount);
    if (networkCount >= networkMax) initAppComplete = true;
}

void RewardsAA::initApp(int network) {
    if (initAppComplete || isAdDisableOn) return;
    if (network == NETWORK_A) {
        try {
            networkA = std::make_shared<rt::AdNetworkA>(setting("adverts.networkA.appId"),
                                                        std::vector<std::string>{placement_});
        } catch (const rt::AdvertError&) {
            networkA.reset();
            return;
        }
        rt::AdNetworkA::setVideosFollowRotation(true);
        networkA->addEventListener(rt::AdNetworkAEvent::STARTED, this, &RewardsAA::onAdStarted);
        networkA->addEventListener(rt::AdNetworkAEvent::FINISHED, this, &RewardsAA::onAdFinished);
    } else if (network == NETWORK_B) {
        if (!rt::AdNetworkB::isSupported()) return;
        networkB = std::make_shared<rt::AdNetworkB>();
        try {
            networkB->initialize(setting("adverts.networkB.publisherId"));
        } catch (const rt::AdvertError&) {
        }
        networkB->addEventListener(B::SCREEN_PRESENTED, this, &RewardsAA::onScreenPresented);
        networkB->addEventListener(B::SCREEN_DISMISSED, this, &RewardsAA::onScreenDismissed);
        networkB->addEventListener(B::LEAVE_APPLICATION, this, &RewardsAA::onLeaveApplication);
        networkB->addEventListener(B::REWARDED_VIDEO_STARTED, this, &RewardsAA::onRewardedVideoStarted);
        networkB->addEventListener(B::REWARDED_VIDEO_REWARDED, this, &RewardsAA::onRewardedVideoRewarded);
        networkB->addEventListener(B::REWARDED_VIDEO_CLOSED, this, &RewardsAA::onRewardedVideoClosed);
        networkB->setChildDirectedTreatment(true);
        if (isBannerOn) networkB->showSmartBanner(rt::AdNetworkB::HorizontalAlign::Center, rt::AdNetworkB::VerticalAlign::Top);
        preloadInterstitialAd();
    } else if (network == NETWORK_C) {
        networkC = std::make_shared<rt::AdNetworkC>();
        if (!networkC->isSupported()) return;
        networkC->addEventListener(C::INTERSTITIAL, this, &RewardsAA::handleInterstitialEvent);
        networkC->addEventListener(C::REWARD, this, &RewardsAA::handleRewardEvent);
        std::string set = networkC->isIOS() ? "adverts.networkC.ios." : "adverts.networkC.other.";
        cur_app_id = setting(set + "appId");
        cur_video_zone = setting(set + "interstitialZone");
        cur_reward_zone = setting(set + "rewardedZone");
        if (cur_reward_zone.empty()) {
            networkC->configure(cur_app_id, cur_video_zone);
            return;
        }
        networkC->configure(cur_app_id, cur_video_zone, cur_reward_zone);
        networkC->requestAd(cur_reward_zone);
        networkC->requestAd(cur_video_zone);
    }
}

void RewardsAA::preloadInterstitialAd() {
    preloadRewardedVideoAd();
    if (!networkB) return;
    try {
        networkB->loadInterstitial(setting("adverts.networkB.interstitialUnit"), false);
    } catch (const rt::AdvertError&) {
    }
}

void RewardsAA::preloadRewardedVideoAd() {
    if (!networkB) return;
    try {
        networkB->loadRewardedVideo(setting("adverts.networkB.rewardedUnit"), false);
    } catch (const rt::AdvertError&) {
    }
}

void RewardsAA::showInterstitialAd() {
    if (!networkB) return;
    try {
        networkB->loadInterstitial(setting("adverts.networkB.staticInterstitialUnit"), true);
    } catch (const rt::AdvertError&) {
    }
}

void RewardsAA::destroyAd() {
    isAdDisableOn = true;
    isBannerOn = false;
    if (!networkB) return;
    try {
        networkB->removeBanner();
    } catch (const rt::AdvertError&) {
    }
}

// --- rewarded videos -----------------------------------------------------------------------------------

bool RewardsAA::checkRewardVideoAvailable() {
    if (!initAppComplete) return false;
    if (interstitialRewardAd) return true;
    if (networkC && networkC->requestAd(cur_reward_zone)) return true;
    try {
        if (networkA && networkA->isAdAvailable(placement_)) return true;
    } catch (const rt::AdvertError&) {
    }
    return networkB && networkB->isRewardedVideoReady();
}

bool RewardsAA::callNetworkAReward() {
    try {
        return networkA && networkA->isAdAvailable(placement_) && networkA->playAd(placement_);
    } catch (const rt::AdvertError&) {
        return false;
    }
}

bool RewardsAA::callNetworkBReward() {
    return networkB && networkB->isRewardedVideoReady() && networkB->showPendingRewardedVideo();
}

bool RewardsAA::callNetworkCReward() {
    // The advert stays stored until its close event.
    if (interstitialRewardAd && interstitialRewardAd->show()) return true;
    if (networkC) networkC->requestAd(cur_reward_zone);
    return false;
}

bool RewardsAA::tryNetwork(int network) {
    if (network == NETWORK_A) return callNetworkAReward();
    if (network == NETWORK_B) return callNetworkBReward();
    return callNetworkCReward();
}

bool RewardsAA::showRewardVideo() {
    ++Adtype;
    if (!initAppComplete) return false;
    // The network tried first rotates; each has its own order of fallbacks.
    const int orders[3][3] = {{NETWORK_C, NETWORK_B, NETWORK_A},
                              {NETWORK_A, NETWORK_C, NETWORK_B},
                              {NETWORK_B, NETWORK_A, NETWORK_C}};
    for (int network : orders[Adtype % 3])
        if (tryNetwork(network)) return true;
    return false;
}

bool RewardsAA::showInterstitialVideo() {
    if (!initAppComplete) return false;
    if (!showingRewardVideoAsInterstitial && showRewardVideo()) {
        showingRewardVideoAsInterstitial = true;
        return true;
    }
    showingRewardVideoAsInterstitial = false;
    if (interstitialVideoAd && interstitialVideoAd->show()) return true;
    if (networkC) networkC->requestAd(cur_video_zone);
    try {
        if (networkA && networkA->isAdAvailable(placement_) && networkA->playAd(placement_)) return true;
    } catch (const rt::AdvertError&) {
    }
    if (networkB && networkB->showPendingInterstitial()) return true;
    showInterstitialAd();
    return false;
}

// --- network events ----------------------------------------------------------------------------------

void RewardsAA::onAdStarted(rt::AdNetworkAEvent&) {
    if (auto* s = shell()) s->callPause();
}

void RewardsAA::onAdFinished(rt::AdNetworkAEvent& e) {
    auto* s = shell();
    if (!s) return;
    if (e.successfulView && !showingRewardVideoAsInterstitial) {
        s->isAdComplete = true;
        s->takeFree();
        return;
    }
    if (e.successfulView) showingRewardVideoAsInterstitial = false;
    s->callUnPause();
}

void RewardsAA::onScreenPresented(rt::AdNetworkBEvent& e) {
    if (!e.isInterstitial()) return;
    if (auto* s = shell()) s->callPause();
}

void RewardsAA::onScreenDismissed(rt::AdNetworkBEvent& e) {
    if (!e.isInterstitial()) return;
    if (networkB && !networkB->isInterstitialReady()) preloadInterstitialAd();
    if (auto* s = shell()) s->callUnPause();
}

void RewardsAA::onLeaveApplication(rt::AdNetworkBEvent&) { destroyAd(); }

void RewardsAA::onRewardedVideoStarted(rt::AdNetworkBEvent&) {
    if (auto* s = shell()) s->callPause();
}

void RewardsAA::onRewardedVideoRewarded(rt::AdNetworkBEvent&) {
    if (showingRewardVideoAsInterstitial) {
        showingRewardVideoAsInterstitial = false;
        return;
    }
    if (auto* s = shell()) s->isAdComplete = true;
}

void RewardsAA::onRewardedVideoClosed(rt::AdNetworkBEvent&) {
    if (auto* s = shell()) {
        if (s->isAdComplete) s->takeFree();
        s->callUnPause();
    }
    if (networkB && !networkB->isRewardedVideoReady()) preloadRewardedVideoAd();
}

void RewardsAA::handleRewardEvent(rt::AdNetworkCEvent&) {
    if (showingRewardVideoAsInterstitial) {
        showingRewardVideoAsInterstitial = false;
        return;
    }
    if (auto* s = shell()) {
        s->isAdComplete = true;
        s->takeFree();
    }
}

void RewardsAA::handleInterstitialEvent(rt::AdNetworkCEvent& e) {
    std::string zone = e.ad ? e.ad->zone().identifier : e.zone ? e.zone->identifier : std::string();
    if (e.ad) {
        if (zone == cur_video_zone) interstitialVideoAd = e.ad;
        else if (zone == cur_reward_zone) interstitialRewardAd = e.ad;
    }
    if (e.kind != C::Kind::Close) return;
    if (zone == cur_video_zone) interstitialVideoAd.reset();
    else if (zone == cur_reward_zone) interstitialRewardAd.reset();
    if (networkC && (zone == cur_video_zone || zone == cur_reward_zone)) networkC->requestAd(zone);
    if (auto* s = shell()) s->callUnPause();
}
