// The advert manager: sets the three networks up once the web is reachable, and shows their adverts.
#pragma once
#include "runtime/Adverts.hpp"
#include "runtime/DisplayObject.hpp"

#include <memory>
#include <string>

namespace rt {
class Timer;
class TimerEvent;
} // namespace rt

class SWCClass;

// A display object without a picture, a child of the shell, which it calls back as its parent.
class RewardsAA : public rt::Sprite {
public:
    RewardsAA();
    ~RewardsAA() override;

    int NETWORK_A = 0, NETWORK_B = 0, NETWORK_C = 0;
    int networkMax = 0;
    int networkCount = 0;
    bool initAppComplete = false;
    bool isAdDisableOn = false;
    bool isBannerOn = true;
    int Adtype = 0;
    // The rewarded video now shown was asked for as an interstitial: it pays nothing.
    bool showingRewardVideoAsInterstitial = false;
    std::shared_ptr<rt::NetworkCAd> interstitialVideoAd;
    std::shared_ptr<rt::NetworkCAd> interstitialRewardAd;
    std::string cur_app_id, cur_video_zone, cur_reward_zone;

    std::shared_ptr<rt::ReachabilityMonitor> monitor;
    std::shared_ptr<rt::Timer> myTimer;
    std::shared_ptr<rt::AdNetworkA> networkA;
    std::shared_ptr<rt::AdNetworkB> networkB;
    std::shared_ptr<rt::AdNetworkC> networkC;

    // Some network has a rewarded video.
    bool checkRewardVideoAvailable();
    // Shows a rewarded video, rotating the network tried first; true when one began.
    bool showRewardVideo();
    // Shows an interstitial through the fixed chain; true when something shows.
    bool showInterstitialVideo();
    // No further set-up and no banner.
    void destroyAd();
    void setVisibilityBannerAd() {}
    void toggleAdVisibility() {}

private:
    void checkInternet();
    void onMonitorStatus(rt::StatusEvent& e);
    void addTimer();
    void runTimerEvent(rt::TimerEvent& e);
    void runTimerStep();
    void initApp(int network);
    void preloadInterstitialAd();
    void preloadRewardedVideoAd();
    void showInterstitialAd();
    bool callNetworkAReward();
    bool callNetworkBReward();
    bool callNetworkCReward();
    bool tryNetwork(int network);
    SWCClass* shell() const;

    void onAdStarted(rt::AdNetworkAEvent& e);
    void onAdFinished(rt::AdNetworkAEvent& e);
    void onScreenPresented(rt::AdNetworkBEvent& e);
    void onScreenDismissed(rt::AdNetworkBEvent& e);
    void onLeaveApplication(rt::AdNetworkBEvent& e);
    void onRewardedVideoStarted(rt::AdNetworkBEvent& e);
    void onRewardedVideoRewarded(rt::AdNetworkBEvent& e);
    void onRewardedVideoClosed(rt::AdNetworkBEvent& e);
    void handleRewardEvent(rt::AdNetworkCEvent& e);
    void handleInterstitialEvent(rt::AdNetworkCEvent& e);

    std::string placement_;
};
