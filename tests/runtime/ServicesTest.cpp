/*
 * Runs the runtime's adverts, native dialogs and notifications, settings, links, analytics and
 * driver commands against a real Runtime, without a window or network of its own. A test makes a
 * ServicesRun first, since the services act on the current run through free functions such as
 * rt::advertSettings() and rt::showingAdvert() rather than through a handle. It then calls a
 * service, moves the run on tick by tick, and compares the strings that a Recorder collected from
 * the events. Ticks matter throughout: most results are raised by a call but delivered on a later
 * tick, so a check placed before frames() tests something different from one after it. Tests about
 * stored data add a TempDir as the run's data folder.
 */
#include "app/Driver.hpp"
#include "support/FreshFolder.hpp"
#include "runtime/Adverts.hpp"
#include "runtime/Analytics.hpp"
#include "runtime/Links.hpp"
#include "runtime/MovieClip.hpp"
#include "runtime/NativeServices.hpp"
#include "runtime/Runtime.hpp"
#include "runtime/Settings.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// A data folder of its own for each test, removed afterwards.
struct TempDir {
    // mkdtemp replaces the six X's in place, so it needs the writable buffer of pattern, which
    // afterwards holds the real folder name. On failure path stays empty and the test is marked as
    // failed, though the constructor cannot stop it.
    TempDir() {
        std::string pattern = (fs::temp_directory_path() / "pemmy-services-XXXXXX").string();
        path = mkdtemp(pattern.data()) ? pattern : "";
        if (path.empty()) ADD_FAILURE() << "cannot make a temporary folder";
    }
    // The error_code overload keeps a failed removal from throwing out of the destructor. Declare
    // a TempDir before the ServicesRun that uses it: locals are destroyed in reverse order, so the
    // run is then gone before its folder.
    ~TempDir() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
    std::string file(const std::string& name) const { return (fs::path(path) / name).string(); }
    std::string path;
};

// Strict mode is on for all tests here, so that a missing asset ends a test instead of being noted
// and passed over.
rt::RuntimeOptions optionsWith(const std::string& dataDir) {
    rt::RuntimeOptions o;
    o.strict = true;
    o.dataDir = dataDir;
    return o;
}

// Owns the run whose time the test controls. Nothing moves on between calls to frames(), which
// lets a test check the state before and after one exact tick.
struct ServicesRun {
    explicit ServicesRun(const std::string& dataDir) : run(optionsWith(dataDir)) {}
    void frames(int n) {
        for (int i = 0; i < n; ++i) run.tickFrame();
    }
    // Both pointer events are only queued; the single tick that follows handles press and release
    // together. A tap therefore also costs one tick of advert or dialog time.
    void tap(double x, double y) {
        run.queuePointer(rt::Runtime::PointerKind::Down, x, y);
        run.queuePointer(rt::Runtime::PointerKind::Up, x, y);
        frames(1);
    }
    rt::Runtime run;
};

// The switch has no default, so a compiler that warns about unhandled enumerators points here when
// a kind is added. The last return is reached only by a value that has no case.
std::string cKind(rt::AdNetworkCEvent::Kind k) {
    using K = rt::AdNetworkCEvent::Kind;
    switch (k) {
    case K::RequestFilled: return "requestFilled";
    case K::RequestNotFilled: return "requestNotFilled";
    case K::Open: return "open";
    case K::Click: return "click";
    case K::Expiring: return "expiring";
    case K::Close: return "close";
    case K::Reward: return "reward";
    }
    return "?";
}

// Records the events that reach a listener, with what matters of each.
struct Recorder : rt::Lifetime {
    std::vector<std::string> seen;
    // The recorder is passed as the listener's owner and the lambda holds a pointer to it, so it
    // must stay where it is while it listens. Several dispatchers may feed one recorder; seen then
    // holds their events in order of delivery.
    void listen(rt::EventDispatcher& d, std::initializer_list<const char*> types) {
        for (const char* t : types) d.addEventListener(t, *this, [this](rt::Event& e) { seen.push_back(describe(e)); });
    }
    // Turns an event into one comparable string by trying the event classes in turn. A dialog
    // answer with label "NO!" and index 1 becomes "dialogAnswer:NO!:1". Network C is described by
    // kind and not by type, because its INTERSTITIAL type covers load results as well as opening
    // and closing.
    static std::string describe(rt::Event& e) {
        if (auto* a = dynamic_cast<rt::AdNetworkAEvent*>(&e))
            return e.type() == rt::AdNetworkAEvent::FINISHED ? e.type() + (a->successfulView ? ":watched" : ":unwatched")
                                                             : e.type();
        if (auto* b = dynamic_cast<rt::AdNetworkBEvent*>(&e)) return e.type() + (b->error.empty() ? "" : ":" + b->error);
        if (auto* c = dynamic_cast<rt::AdNetworkCEvent*>(&e)) return cKind(c->kind);
        if (auto* s = dynamic_cast<rt::StatusEvent*>(&e)) return std::string(s->available ? "available" : "unavailable");
        if (auto* d = dynamic_cast<rt::DialogEvent*>(&e)) return e.type() + ":" + d->label + ":" + std::to_string(d->index);
        if (auto* n = dynamic_cast<rt::NotificationEvent*>(&e)) return e.type() + ":" + std::to_string(n->id);
        return e.type();
    }
};

} // namespace

// --- adverts -------------------------------------------------------------------------------------

namespace {

enum class Network { A, BVideo, BInterstitial, CVideo, CInterstitial };

// Loads an advert of the network and shows it; the recorder sees only the events of the show.
struct ShownAdvert {
    // The network objects live here and not inside show(), because they must still exist when the
    // events of the show are delivered on later ticks. One call to show() fills just the member of
    // its own network.
    std::unique_ptr<rt::AdNetworkA> a;
    std::unique_ptr<rt::AdNetworkB> b;
    std::unique_ptr<rt::AdNetworkC> c;
    std::shared_ptr<rt::NetworkCAd> cAd;

    // Returns whether the network agreed to show. Each branch requests, ticks once so that the
    // load can complete, and only then attaches the recorder, which keeps load events out of
    // r.seen. There is no tick after the show call, so the caller can check that nothing was
    // delivered inside it.
    bool show(Network n, ServicesRun& s, Recorder& r) {
        using BE = rt::AdNetworkBEvent;
        switch (n) {
        case Network::A:
            a = std::make_unique<rt::AdNetworkA>("app", std::vector<std::string>{"place"});
            s.frames(1);
            r.listen(*a, {rt::AdNetworkAEvent::STARTED, rt::AdNetworkAEvent::FINISHED});
            return a->playAd("place");
        case Network::BVideo:
        case Network::BInterstitial: {
            b = std::make_unique<rt::AdNetworkB>();
            b->initialize("publisher");
            b->setChildDirectedTreatment(true);
            bool video = n == Network::BVideo;
            // The same publisher object serves both formats; the choice made here must match the
            // show call below, as each format has its own pending advert.
            video ? b->loadRewardedVideo("unit") : b->loadInterstitial("unit", false);
            s.frames(1);
            r.listen(*b, {BE::SCREEN_PRESENTED, BE::SCREEN_DISMISSED, BE::REWARDED_VIDEO_OPENED,
                          BE::REWARDED_VIDEO_STARTED, BE::REWARDED_VIDEO_REWARDED, BE::REWARDED_VIDEO_CLOSED});
            return video ? b->showPendingRewardedVideo() : b->showPendingInterstitial();
        }
        case Network::CVideo:
        case Network::CInterstitial: {
            c = std::make_unique<rt::AdNetworkC>();
            c->configure("app", "zoneI", "zoneR");
            // Used only as the owner of the load listener, and destroyed when show() returns. What
            // the listener found stays in cAd, which belongs to the struct.
            Recorder loads;
            c->addEventListener(rt::AdNetworkCEvent::INTERSTITIAL, loads,
                                [this](rt::Event& e) { cAd = static_cast<rt::AdNetworkCEvent&>(e).ad; });
            // The zones follow the order given to configure: interstitial first, rewarded second.
            // A refused request returns at once, without spending a tick.
            if (!c->requestAd(n == Network::CVideo ? "zoneR" : "zoneI")) return false;
            s.frames(1);
            r.listen(*c, {rt::AdNetworkCEvent::INTERSTITIAL, rt::AdNetworkCEvent::REWARD});
            // cAd is still null if the tick brought no event, so it is tested before it is used.
            return cAd && cAd->show();
        }
        }
        return false;
    }
};

} // namespace

// Runs each network and format to its end twice, once by time and once by the close control. For a
// rewarded video of B or C an early close drops the reward event, while A sends the same event
// with a different flag. Interstitials give the same events either way, so for them the outcome in
// the advert log is what tells the two endings apart.
TEST(ServicesAdverts, EachNetworkDeliversItsEventsInOrderWatchedOrClosedEarly) {
    struct Case {
        Network network;
        bool watched;
        std::vector<std::string> events;
    };
    const std::vector<Case> cases = {
        {Network::A, true, {"adStarted", "adFinished:watched"}},
        {Network::A, false, {"adStarted", "adFinished:unwatched"}},
        {Network::BVideo, true,
         {"rewardedVideoOpened", "rewardedVideoStarted", "rewardedVideoRewarded", "rewardedVideoClosed"}},
        {Network::BVideo, false, {"rewardedVideoOpened", "rewardedVideoStarted", "rewardedVideoClosed"}},
        {Network::BInterstitial, true, {"screenPresented", "screenDismissed"}},
        {Network::BInterstitial, false, {"screenPresented", "screenDismissed"}},
        {Network::CVideo, true, {"open", "reward", "close"}},
        {Network::CVideo, false, {"open", "close"}},
        {Network::CInterstitial, true, {"open", "close"}},
        {Network::CInterstitial, false, {"open", "close"}},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE("case " + std::to_string(i));
        const auto& c = cases[i];
        // A new run for each case gives it an empty overlay and its own clock. It is declared
        // first so that it outlives the recorder and the networks.
        ServicesRun s("");
        Recorder r;
        ShownAdvert shown;
        ASSERT_TRUE(shown.show(c.network, s, r));
        EXPECT_TRUE(r.seen.empty()) << "events come on a later tick, never inside the call";
        auto showing = rt::showingAdvert();
        ASSERT_TRUE(showing);
        // Network A has a single format, which counts as a video here and so lasts 5 seconds,
        // against 3 for an interstitial.
        bool video = c.network == Network::A || c.network == Network::BVideo || c.network == Network::CVideo;
        EXPECT_EQ(showing->secondsLeft, video ? 5.0 : 3.0);
        ASSERT_TRUE(s.run.overlay()->findDescendant("advertClose"));

        // The run makes 24 ticks a second: 5 seconds take 5 * 24 + 1 = 121 ticks and 3 seconds
        // take 73, the last one being a spare. secondsLeft is read once, before the ticks reduce
        // it.
        if (c.watched)
            s.frames(static_cast<int>(showing->secondsLeft * 24) + 1); // runs out on the run's clock
        else
            s.tap(760, 40); // the close control
        // The end of the advert raises its closing events for a later tick, so they need these
        // ticks before the list is compared.
        s.frames(2);
        EXPECT_EQ(r.seen, c.events);
        EXPECT_FALSE(rt::showingAdvert());
        EXPECT_EQ(s.run.overlay()->numChildren(), 0);
        const auto& log = rt::advertLog().requests();
        ASSERT_FALSE(log.empty());
        EXPECT_EQ(log.back().action, "show");
        EXPECT_EQ(log.back().outcome, c.watched ? "watched" : "closed");
        // Goes over the load requests as well as the show. B was told to treat the audience as
        // children in show(); A and C got no such call, and their requests must carry the mark all
        // the same.
        for (const auto& request : log) EXPECT_TRUE(request.childDirected) << request.network << " " << request.action;
    }
}

// Pins the length of a video to the tick and checks that a second show is refused without
// disturbing the first.
TEST(ServicesAdverts, AVideoRunsItsFullTimeAndOneShowsAtATime) {
    ServicesRun s("");
    Recorder r;
    ShownAdvert first;
    ASSERT_TRUE(first.show(Network::A, s, r));
    ShownAdvert second;
    Recorder r2;
    EXPECT_FALSE(second.show(Network::BVideo, s, r2)) << "a second advert over the first";
    // The refused show above already spent one tick on its load, so this makes 1 + 118 = 119 ticks
    // since the video began, one short of the 120 that are 5 seconds. A change to the ticks inside
    // ShownAdvert::show shifts this count.
    s.frames(5 * 24 - 2);
    ASSERT_TRUE(rt::showingAdvert()) << "ended before its 5 seconds";
    auto countdown = std::dynamic_pointer_cast<rt::TextField>(s.run.overlay()->findDescendant("advertCountdown"));
    ASSERT_TRUE(countdown);
    // After 119 ticks about 0.04 seconds are left, so "1" shows that the countdown rounds up and
    // does not reach 0 while the advert is still there.
    EXPECT_EQ(countdown->text, "1");
    s.frames(2);
    EXPECT_FALSE(rt::showingAdvert());
    s.frames(1);
    EXPECT_EQ(r.seen, (std::vector<std::string>{"adStarted", "adFinished:watched"}));
}

// Switches fill off after B has loaded a video, so that both a fresh request and an advert already
// in hand are covered.
TEST(ServicesAdverts, NoFillMeansNothingToShowAndLoadsReportIt) {
    ServicesRun s("");
    Recorder r;
    rt::AdNetworkA a("app", {"place"});
    rt::AdNetworkB b;
    b.initialize("publisher");
    b.loadRewardedVideo("unit");
    s.frames(1);
    ASSERT_TRUE(b.isRewardedVideoReady());

    for (auto* n : {&rt::advertSettings().a, &rt::advertSettings().b, &rt::advertSettings().c}) n->fill = false;
    EXPECT_FALSE(a.isAdAvailable("place"));
    EXPECT_FALSE(a.playAd("place"));
    EXPECT_FALSE(b.isRewardedVideoReady()) << "a network without fill has nothing to show, loaded or not";
    EXPECT_FALSE(b.showPendingRewardedVideo());
    // Attached after the first load has finished, so its success is not recorded; a RECEIVED in
    // the list could only come from the interstitial below.
    r.listen(b, {rt::AdNetworkBEvent::FAILED_TO_RECEIVE, rt::AdNetworkBEvent::RECEIVED});
    b.loadInterstitial("unit", true);
    rt::AdNetworkC c;
    c.configure("app", "zoneI", "zoneR");
    r.listen(c, {rt::AdNetworkCEvent::INTERSTITIAL});
    // C refuses on the spot and raises no event, whereas B accepts the call and reports later.
    // That is why the list below has one entry for two failed requests.
    EXPECT_FALSE(c.requestAd("zoneR"));
    s.frames(1);
    EXPECT_EQ(r.seen, (std::vector<std::string>{"failedToReceive:noFill"}));
    EXPECT_FALSE(rt::showingAdvert());
}

// Differs from a lack of fill in that C's request is accepted and its failure comes as an event. B
// asked before C, and the two failures are expected in that order after one tick.
TEST(ServicesAdverts, LoadFailuresArriveLater) {
    ServicesRun s("");
    for (auto* n : {&rt::advertSettings().a, &rt::advertSettings().b, &rt::advertSettings().c}) n->failLoads = true;
    Recorder r;
    rt::AdNetworkA a("app", {"place"});
    EXPECT_FALSE(a.isAdAvailable("place"));
    rt::AdNetworkB b;
    b.initialize("publisher");
    r.listen(b, {rt::AdNetworkBEvent::FAILED_TO_RECEIVE, rt::AdNetworkBEvent::RECEIVED});
    b.loadRewardedVideo("unit");
    rt::AdNetworkC c;
    c.configure("app", "zoneI", "zoneR");
    r.listen(c, {rt::AdNetworkCEvent::INTERSTITIAL});
    EXPECT_TRUE(c.requestAd("zoneR")) << "the request goes out; it fails on the way";
    EXPECT_TRUE(r.seen.empty());
    s.frames(1);
    EXPECT_EQ(r.seen, (std::vector<std::string>{"failedToReceive:failed", "requestNotFilled"}));
    EXPECT_FALSE(b.isRewardedVideoReady());
    // An empty unit is no request at all.
    rt::advertSettings().b.failLoads = false;
    // The failure switch of B is off by now, so the reason can only be the unit itself. It is
    // reported as "invalid", apart from the "failed" of a load that went wrong.
    b.loadInterstitial("", true);
    s.frames(1);
    EXPECT_EQ(r.seen.back(), "failedToReceive:invalid");
}

// The objects are made before the switches are set, because construction and initialize throw too;
// the later calls then have something to be made on.
TEST(ServicesAdverts, CallsThatCanThrowDoSoWhenSet) {
    ServicesRun s("");
    auto& settings = rt::advertSettings();
    rt::AdNetworkA a("app", {"place"});
    rt::AdNetworkB b;
    b.initialize("publisher");
    rt::ReachabilityMonitor monitor("https://ads.example.com/ping");
    settings.a.throws = settings.b.throws = settings.monitorThrows = true;
    EXPECT_THROW(rt::AdNetworkA("app", {"place"}), rt::AdvertError);
    EXPECT_THROW(a.isAdAvailable("place"), rt::AdvertError);
    EXPECT_THROW(a.playAd("place"), rt::AdvertError);
    EXPECT_THROW(rt::AdNetworkB().initialize("publisher"), rt::AdvertError);
    EXPECT_THROW(b.loadRewardedVideo("unit"), rt::AdvertError);
    EXPECT_THROW(b.loadInterstitial("unit", false), rt::AdvertError);
    EXPECT_THROW(b.removeBanner(), rt::AdvertError);
    EXPECT_THROW(monitor.start(), rt::AdvertError);
    // With throws cleared again, the exception that follows can only be due to the network being
    // unsupported.
    settings.a.supported = false;
    settings.a.throws = false;
    EXPECT_THROW(rt::AdNetworkA("app", {"place"}), rt::AdvertError) << "creation fails where unsupported";
    s.frames(1);
    EXPECT_FALSE(rt::showingAdvert());
}

TEST(ServicesAdverts, MonitorReportsTheFirstStatusAndEveryChange) {
    ServicesRun s("");
    rt::ReachabilityMonitor monitor("https://ads.example.com/ping");
    Recorder r;
    r.listen(monitor, {rt::StatusEvent::STATUS});
    // Set before start() so that the first report is "unavailable". Two ticks pass in each state,
    // yet each state may appear once in the list, which shows that an unchanged status is not
    // repeated.
    rt::advertSettings().addressReachable = false;
    monitor.start();
    s.frames(2);
    rt::advertSettings().addressReachable = true;
    s.frames(2);
    EXPECT_TRUE(monitor.available());
    monitor.stop();
    // This change comes after stop(), so it must leave no third entry.
    rt::advertSettings().addressReachable = false;
    s.frames(2);
    EXPECT_EQ(r.seen, (std::vector<std::string>{"unavailable", "available"}));
}

TEST(ServicesAdverts, BannerOfNetworkBAndLeavingThroughIt) {
    ServicesRun s("");
    rt::AdNetworkB b;
    b.initialize("publisher");
    b.setChildDirectedTreatment(true);
    b.showSmartBanner(rt::AdNetworkB::HorizontalAlign::Center, rt::AdNetworkB::VerticalAlign::Top);
    // The banner appears only once its load has had a tick, so bannerShown() is asked after it.
    s.frames(1);
    ASSERT_TRUE(b.bannerShown());
    Recorder r;
    r.listen(b, {rt::AdNetworkBEvent::LEAVE_APPLICATION});
    EXPECT_TRUE(b.followBanner());
    s.frames(1);
    EXPECT_EQ(r.seen, (std::vector<std::string>{"leaveApplication"}));
    b.removeBanner();
    EXPECT_FALSE(b.followBanner());
}

// --- native services -----------------------------------------------------------------------------

TEST(ServicesNative, DialogIsAnsweredOnALaterTickByButtonOrDriver) {
    ServicesRun s("");
    auto service = rt::NativeServices::create();
    EXPECT_EQ(rt::NativeServices::create(), service) << "one service per run";
    Recorder r;
    r.listen(*service, {rt::NativeServices::DIALOG_ANSWER});

    service->showDialog("Do you really want to exit?", "Yes or no?", "YES!", "NO!");
    ASSERT_TRUE(service->dialogShown());
    // No tick separates the two calls: the second is dropped because a dialog is already up, not
    // because of timing.
    service->showDialog("second", "", "a", "b");
    EXPECT_EQ(service->dialog()->title, "Do you really want to exit?") << "the modal dialog stays";
    auto no = s.run.overlay()->findDescendant("nativeDialogNo");
    ASSERT_TRUE(no);
    // The tap point is taken from the control's own bounds, 10 units in from its corner, so the
    // test does not depend on the dialog's layout.
    auto bounds = no->getBounds();
    s.tap(bounds->x + 10, bounds->y + 10);
    EXPECT_FALSE(service->dialogShown());
    EXPECT_TRUE(r.seen.empty()) << "the answer comes after the tap's tick";
    s.frames(1);
    EXPECT_EQ(r.seen, (std::vector<std::string>{"dialogAnswer:NO!:1"}));

    service->showDialog("Do you really want to exit?", "Yes or no?", "YES!", "NO!");
    std::ostringstream out, err;
    app::Driver driver(s.run, out, err);
    // The driver's answer closes the dialog at once, and the repeated command fails before any
    // tick has passed. The event still waits for the tick below. The yes button has index 0 and
    // the no button index 1.
    driver.runLine("dialog yes");
    EXPECT_THROW(driver.runLine("dialog yes"), app::DriverError) << "no dialog is up any more";
    s.frames(1);
    EXPECT_EQ(r.seen.back(), "dialogAnswer:YES!:0");
    EXPECT_EQ(s.run.overlay()->numChildren(), 0);
}

// Uses three runs on one folder: the first schedules, the second reads the schedule back, lets it
// come due and cancels, the third looks at what is stored. Each run ends with its scope, so what
// passes between them goes through the files.
TEST(ServicesNative, NotificationsArePersistedReplacedAndCancelled) {
    TempDir dir;
    {
        ServicesRun s(dir.path);
        s.run.setWallClock(1'000'000);
        auto service = rt::NativeServices::create();
        // timeFromNow takes seconds and gives wall-clock milliseconds: 1,000,000 + 86,400 * 1000 =
        // 87,400,000. The interval stays in seconds, and 0 means that the notification does not
        // repeat.
        service->scheduleRepeatingNotification(2, rt::NativeServices::timeFromNow(86400), 86400, "Title", "first");
        service->scheduleRepeatingNotification(2, rt::NativeServices::timeFromNow(86400), 86400, "Title", "again");
        service->scheduleRepeatingNotification(5, rt::NativeServices::timeFromNow(10), 0, "Other", "once");
    }
    {
        ServicesRun s(dir.path);
        s.run.setWallClock(1'000'000);
        auto service = rt::NativeServices::create();
        ASSERT_EQ(service->notifications().size(), 2u) << "a schedule under the same id replaces the earlier";
        const auto& daily = service->notifications()[0];
        EXPECT_EQ(daily.id, 2);
        EXPECT_EQ(daily.text, "again");
        EXPECT_EQ(daily.firstMs, 1'000'000 + 86'400'000.0);
        EXPECT_EQ(daily.intervalSeconds, 86400);

        // Due while the program runs: one event each time a showing comes round.
        Recorder r;
        r.listen(*service, {rt::NativeServices::NOTIFICATION_RECEIVED});
        // One day on, the clock stands at 87,400,000, exactly when id 2 is due; id 5 was due at
        // 1,010,000. Both are reported, with id 2 first although it is due later. After another
        // day id 2 comes round again and id 5 does not.
        s.run.moveWallClock(86'400'000);
        s.frames(2);
        s.run.moveWallClock(86'400'000);
        s.frames(2);
        EXPECT_EQ(r.seen, (std::vector<std::string>{"notificationReceived:2", "notificationReceived:5",
                                                    "notificationReceived:2"}));

        service->cancelNotification(2);
        // Cancelling an id that was never scheduled must leave the others alone.
        service->cancelNotification(99);
    }
    // The lambda returns the list by value, so it can be read after the run has ended. Id 5 is
    // still stored although its one showing has passed.
    auto stored = [&] {
        ServicesRun s(dir.path);
        return rt::NativeServices::storedNotifications();
    }();
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].id, 5);
}

TEST(ServicesNative, ReachabilityChangesRaiseOneEventEach) {
    ServicesRun s("");
    auto service = rt::NativeServices::create();
    Recorder r;
    r.listen(*service, {rt::NativeServices::NETWORK_CHANGED});
    std::ostringstream out, err;
    app::Driver driver(s.run, out, err);
    // The command sets both the service's view of the network and the address that the advert
    // monitor watches. Giving it twice raises one event, because the second changes nothing.
    driver.runLine("reachable no");
    driver.runLine("reachable no");
    s.frames(1);
    EXPECT_FALSE(service->reachable());
    EXPECT_FALSE(rt::advertSettings().addressReachable);
    driver.runLine("reachable yes");
    s.frames(1);
    EXPECT_EQ(r.seen, (std::vector<std::string>{"networkChanged", "networkChanged"}));
    EXPECT_TRUE(service->reachable());
}

// --- settings ------------------------------------------------------------------------------------

TEST(ServicesSettings, MissingOrMalformedFilesAreErrorsNamingTheFile) {
    TempDir dir;
    struct Case {
        const char* name;
        const char* content; // null: no file
        const char* expect;
    };
    // Nested far past any real settings: read naively, it overflows the stack.
    std::string nested;
    // Builds a document that is valid apart from its depth, 100,000 objects inside each other, so
    // the refusal must come from the depth limit and not from the syntax.
    for (int i = 0; i < 100000; ++i) nested += "{\"a\":";
    nested += "1" + std::string(100000, '}');
    // deep.json points into nested, which must stay unchanged while the table is used. Three cases
    // have null content, but only missing.json is truly absent: the other two are made just below.
    const Case cases[] = {
        {"missing.json", nullptr, "cannot be read"},
        {"deep.json", nested.c_str(), "nested deeper than 64 levels"},
        {"huge.json", "{\"n\": 1e999}", "not valid JSON"},
        {"broken.json", "{\"platform\": ", "not valid JSON"},
        {"list.json", "[1, 2]", "one JSON object"},
        {"nulls.json", "{\"links\": {\"home\": null}}", "links.home"},
        {"big.json", nullptr, "larger than 1048576 bytes"},
        {"folder.json", nullptr, "not a regular file"},
    };
    // The wrapping adds 9 characters to MaxFileBytes, so the file is just over the limit. The
    // temporary stream closes at the end of the statement, so the whole text is on disk before it
    // is loaded.
    std::ofstream(dir.file("big.json")) << "{\"a\": \"" << std::string(rt::Settings::MaxFileBytes, 'x') << "\"}";
    std::filesystem::create_directories(dir.file("folder.json"));
    for (const auto& c : cases) {
        std::string path = dir.file(c.name);
        if (c.content) std::ofstream(path) << c.content;
        try {
            rt::Settings::load(path);
            // Reached only if load() returned, which is a failure for each of these files. An
            // exception of another type is not caught here and fails the test as well.
            ADD_FAILURE() << c.name << " loaded";
        } catch (const rt::SettingsError& e) {
            EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.expect), std::string::npos) << e.what();
        }
    }
    // A dot in a key steps into a nested object, and a number is handed out as text, so 3 is read
    // as "3". A key that is not there throws instead of giving a default.
    std::ofstream(dir.file("ok.json")) << R"({"a": {"b": "x", "n": 3}, "empty": ""})";
    auto s = rt::Settings::load(dir.file("ok.json"));
    EXPECT_EQ(s.get("a.b"), "x");
    EXPECT_EQ(s.get("a.n"), "3");
    EXPECT_EQ(s.get("empty"), "");
    EXPECT_THROW(s.get("a.c"), rt::SettingsError);
}

TEST(ServicesSettings, TheBuildsFileHoldsEveryKeyTheGameReads) {
    auto s = rt::Settings::load(rt::Settings::defaultPath());
    EXPECT_EQ(s.get("platform"), "android");
    // EXPECT and not ASSERT, so that one run names all the missing keys.
    for (const char* key :
         {"product.title", "analytics.startScreen", "analytics.screenPrefix", "analytics.account.android",
          "links.product.GP", "links.product.ZGP", "links.moreGames.ZGP", "links.moreGames.GP",
          "links.moreGames.APPS", "links.moreGames.AZS", "links.home.ZGP", "links.home.PYG", "links.pygBase",
          "links.category", "adverts.reachabilityAddress", "adverts.networkA.appId", "adverts.networkA.placement",
          "adverts.networkB.publisherId", "adverts.networkB.interstitialUnit", "adverts.networkB.rewardedUnit",
          "adverts.networkB.staticInterstitialUnit", "adverts.networkC.other.appId",
          "adverts.networkC.other.interstitialZone", "adverts.networkC.other.rewardedZone",
          "adverts.networkC.ios.appId"})
        EXPECT_TRUE(s.has(key)) << key;
    for (const char* key : {"links.product.GP", "links.home.PYG", "adverts.reachabilityAddress"})
        EXPECT_TRUE(rt::Links::isWebAddress(s.get(key))) << key;
}

// --- links and analytics -------------------------------------------------------------------------

TEST(ServicesLinks, OnlyWebAddressesAreOpenedAndEveryRequestIsRecorded) {
    ServicesRun s("");
    // The scheme is matched without regard to case, and a host must follow it. A space or a line
    // break anywhere in the address refuses it, even where the part before it would pass alone.
    const std::pair<const char*, bool> cases[] = {
        {"https://www.pemmy.example.org/", true},
        {"HTTP://store.example.com/apps?id=1", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"market://details?id=x", false},
        {"https://", false},
        {"http:///path", false},
        {"https://exa mple.com/", false},
        {"https://example.com/\n--flag", false},
        {"", false},
    };
    for (const auto& [url, web] : cases) EXPECT_EQ(rt::Links::openURL(url), web) << url;
    const auto& history = rt::Links::history();
    // Refused addresses are recorded too, in the order they were asked for, which is why the
    // indexes below match the table.
    ASSERT_EQ(history.size(), std::size(cases));
    EXPECT_TRUE(history[0].opened);
    EXPECT_EQ(history[2].reason, "not a web address");

    std::ostringstream out, err;
    app::Driver driver(s.run, out, err);
    driver.runLine("print links");
    std::istringstream lines(out.str());
    std::string first;
    std::getline(lines, first);
    // The log prints one JSON object on a line, oldest first. An opened address has no reason
    // field, so the whole line can be compared.
    EXPECT_EQ(first, R"({"opened":true,"url":"https://www.pemmy.example.org/"})");
}

TEST(ServicesLinks, TheBrowserLauncherIsFoundOnlyAsAProgramOnThePath) {
    namespace fs = std::filesystem;
    const std::string dir = testing_support::freshFolder("launcher");
    for (const char* f : {"none", "plain", "folder", "program"}) fs::create_directories(dir + "/" + f);
    std::ofstream(dir + "/plain/xdg-open") << "#!/bin/sh\n"; // not executable
    fs::create_directories(dir + "/folder/xdg-open");
    std::ofstream(dir + "/program/xdg-open") << "#!/bin/sh\n";
    fs::permissions(dir + "/program/xdg-open", fs::perms::owner_all);
    EXPECT_EQ(rt::Links::browserLauncher(""), "");
    // Covers three ways to be passed over: no such file, a file without execute permission, and a
    // folder with the right name.
    EXPECT_EQ(rt::Links::browserLauncher(dir + "/none:" + dir + "/plain:" + dir + "/folder"), "");
    // The empty entries at the front and the unsuitable file in plain do not end the search; the
    // first real program is returned with its full path.
    EXPECT_EQ(rt::Links::browserLauncher("::" + dir + "/plain:" + dir + "/program"), dir + "/program/xdg-open");
}

TEST(ServicesAnalytics, ScreenViewsAreAppendedToTheLocalLog) {
    TempDir dir;
    ServicesRun s(dir.path);
    rt::Analytics analytics("ACCOUNT-1");
    analytics.sendScreenView("start");
    analytics.sendScreenView("second");
    // Read while the analytics object is still alive, so each view must have reached the file when
    // it was sent and not at shutdown.
    std::ifstream in(dir.file("analytics.log"));
    std::string line;
    int n = 0;
    while (std::getline(in, line)) {
        ++n;
        EXPECT_NE(line.find("\"account\":\"ACCOUNT-1\""), std::string::npos) << line;
    }
    EXPECT_EQ(n, 2);
    std::ostringstream out, err;
    app::Driver driver(s.run, out, err);
    driver.runLine("print analytics");
    EXPECT_NE(out.str().find("\"screenView\":\"second\""), std::string::npos);
}

// A log that reached its limit keeps its newest whole lines, and goes on from there.
TEST(ServicesAnalytics, TheLocalLogKeepsItsNewestLinesWithinItsLimit) {
    TempDir dir;
    ServicesRun s(dir.path);
    std::string old;
    // Fills the log to its limit or just over it with numbered lines, so that the first new view
    // already forces a cut and the numbers show which lines survived.
    for (int i = 0; old.size() < rt::Analytics::MaxLogBytes; ++i) old += "{\"old\":" + std::to_string(i) + "}\n";
    std::ofstream(dir.file("analytics.log"), std::ios::binary) << old;
    rt::Analytics analytics("ACCOUNT-1");
    for (int i = 0; i < 3; ++i) analytics.sendScreenView("new" + std::to_string(i));
    std::ifstream in(dir.file("analytics.log"), std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), {});
    EXPECT_LT(text.size(), rt::Analytics::MaxLogBytes);
    // The lower bound makes sure that a cut keeps a good part of the log rather than emptying it.
    EXPECT_GT(text.size(), rt::Analytics::MaxLogBytes / 4);
    // rfind with position 0 can match only at the very start, so this tests that the text begins
    // with a whole old line and not with the rest of a split one.
    EXPECT_EQ(text.rfind("{\"old\":", 0), 0u) << "starts on a whole line: " << text.substr(0, 40);
    // Searches back from the closing brace of the last line to its opening one, which gives that
    // line with its line break.
    std::string newestOld = old.substr(old.rfind('{', old.size() - 2));
    EXPECT_NE(text.find(newestOld), std::string::npos);
    EXPECT_EQ(text.find("{\"old\":0}\n"), std::string::npos);
    EXPECT_NE(text.find("\"screenView\":\"new2\""), std::string::npos);
    EXPECT_EQ(text.back(), '\n');
}

// --- driver ----------------------------------------------------------------------------------------

TEST(ServicesDriver, AdvertsAreSetEndedAndPrinted) {
    ServicesRun s("");
    std::ostringstream out, err;
    app::Driver driver(s.run, out, err);
    driver.runLine("ads off B");
    EXPECT_FALSE(rt::advertSettings().b.fill);
    EXPECT_TRUE(rt::advertSettings().a.fill);
    // Without a network name the command applies to all of them, and it sets both failing loads
    // and throwing calls.
    driver.runLine("ads fail");
    EXPECT_TRUE(rt::advertSettings().c.failLoads);
    EXPECT_TRUE(rt::advertSettings().a.throws);
    // Has to undo the failing loads as well, or the show of network C further down would have no
    // advert.
    driver.runLine("ads on");
    EXPECT_FALSE(rt::advertSettings().a.throws);
    EXPECT_TRUE(rt::advertSettings().b.fill);
    EXPECT_THROW(driver.runLine("ads maybe"), app::DriverError);
    EXPECT_THROW(driver.runLine("advert finish"), app::DriverError) << "no advert shows";

    Recorder r;
    ShownAdvert shown;
    ASSERT_TRUE(shown.show(Network::CVideo, s, r));
    // Ends the advert as if watched to its end, so the reward is sent without waiting out the 5
    // seconds. One tick is then enough to deliver all three events.
    driver.runLine("advert finish");
    s.frames(1);
    EXPECT_EQ(r.seen, (std::vector<std::string>{"open", "reward", "close"}));
    driver.runLine("print adverts");
    std::string text = out.str();
    // The load is the first request of the run and is made before its first tick, hence id 1 and a
    // time of 0.0; the driver commands above do not move the clock.
    EXPECT_NE(text.find(R"("action":"load","atMs":0.0,"childDirected":true,"id":1,"kind":"rewardedVideo")"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find(R"("outcome":"watched")"), std::string::npos) << text;
}
