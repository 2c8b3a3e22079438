/*
 * Provides a yes/no dialog, local notifications and network reachability to the program, and
 * reports back through events. One service is shared per run, held by NativeState together with
 * the flags that exist even before it is created. The dialog is built from ordinary display
 * objects on the runtime's overlay. Notifications are loaded from a JSON file at construction,
 * saved after each change and checked on every ENTER_FRAME event. Answers, reachability changes
 * and openings from a notification are posted to the runtime, whereas due notifications are
 * dispatched straight from the frame check.
 */
#include "runtime/NativeServices.hpp"

#include "PerRun.hpp"
#include "runtime/DisplayObject.hpp"
#include "runtime/FileWrite.hpp"
#include "runtime/MovieClip.hpp"
#include "runtime/Runtime.hpp"

#include <nlohmann/json.hpp>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>

namespace rt {

namespace {

struct NativeState {
    bool supported = true;
    bool reachable = true;
    std::shared_ptr<NativeServices> service;
};

NativeState& state() { return detail::perRun<NativeState>(); }

// An empty result means there is no data folder; loading and saving both take it as "no storage".
std::string notificationsPath() {
    const std::string& dir = runtime().options().dataDir;
    return dir.empty() ? std::string() : (std::filesystem::path(dir) / "notifications.json").string();
}

// The first showing at or after `now`; infinity when none is left.
double nextShowing(const LocalNotification& n, double now) {
    if (n.firstMs >= now) return n.firstMs;
    // Written as a negated comparison so that zero and negative intervals all mean a single
    // showing.
    if (!(n.intervalSeconds > 0)) return std::numeric_limits<double>::infinity();
    double interval = n.intervalSeconds * 1000.0;
    // Rounds up to a whole number of intervals. With a first showing at 1000, an interval of 10
    // seconds and now at 25000, 2.4 intervals become 3 and the result is 31000.
    return n.firstMs + std::ceil((now - n.firstMs) / interval) * interval;
}

std::shared_ptr<Sprite> box(const std::string& name, double x, double y, double w, double h, std::uint32_t fill,
                            const std::string& caption) {
    auto s = make<Sprite>();
    s->setName(name);
    s->x = x;
    s->y = y;
    Graphic g;
    g.shape = Graphic::Shape::RoundRect;
    g.width = w;
    g.height = h;
    g.fill = fill;
    g.caption = caption;
    g.fontSize = 18;
    s->editGraphics().push_back(g);
    return s;
}

std::shared_ptr<TextField> text(const std::string& name, double x, double y, double w, double size,
                                const std::string& value) {
    auto t = make<TextField>();
    t->setName(name);
    t->x = x;
    t->y = y;
    t->width = w;
    t->height = size + 10;
    t->fontSize = size;
    t->align = TextField::Align::Center;
    t->text = value;
    return t;
}

} // namespace

bool NativeServices::isSupported() { return state().supported; }
void NativeServices::setSupported(bool supported) { state().supported = supported; }

// Later calls return the same service. The support flag is tested first, so turning it off makes
// this throw even when a service already exists.
std::shared_ptr<NativeServices> NativeServices::create() {
    auto& s = state();
    if (!s.supported) throw std::runtime_error("native services are not supported on this device");
    if (!s.service) s.service = std::make_shared<NativeServices>();
    return s.service;
}

std::shared_ptr<NativeServices> NativeServices::current() { return state().service; }

// nextDue_ runs parallel to notifications_, index for index, and every change must keep the two in
// step. Showings that fell due before this start are not made up: a single one gets infinity, a
// repeating one its next turn.
NativeServices::NativeServices() {
    notifications_ = storedNotifications();
    double now = runtime().wallClockMs();
    for (const auto& n : notifications_) nextDue_.push_back(nextShowing(n, now));
    addEventListener(Event::ENTER_FRAME, *this, [this](Event&) { checkDue(); });
}

NativeServices::~NativeServices() = default;

// --- dialog --------------------------------------------------------------------------------------

void NativeServices::showDialog(const std::string& title, const std::string& message, const std::string& yesLabel,
                                const std::string& noLabel) {
    // A second dialog is dropped, not queued, and no answer event will come for it.
    if (dialog_) {
        Runtime::log("native dialog: one is already up; '" + title + "' not shown");
        return;
    }
    dialog_ = NativeDialog{title, message, yesLabel, noLabel};
    buildDialog();
}

// Needs dialog_ to be filled already, as the texts and button labels are read from it.
void NativeServices::buildDialog() {
    // A dimmed full-screen layer, so nothing beneath can be tapped while the dialog is up.
    auto root = make<Sprite>();
    root->setName("nativeDialog");
    Graphic shade;
    shade.shape = Graphic::Shape::Rect;
    shade.width = 800;
    shade.height = 480;
    shade.fill = 0x000000;
    shade.fillAlpha = 0.5;
    root->editGraphics().push_back(shade);

    // Centred on the 800 by 480 shade: 200 + 400 / 2 is 400, and 130 + 220 / 2 is 240.
    root->addChild(box("nativeDialogPanel", 200, 130, 400, 220, 0xF4F4F4, ""));
    root->addChild(text("nativeDialogTitle", 210, 150, 380, 22, dialog_->title));
    root->addChild(text("nativeDialogMessage", 210, 200, 380, 18, dialog_->message));
    auto yes = box("nativeDialogYes", 230, 270, 150, 56, 0x9BDB9B, dialog_->yesLabel);
    auto no = box("nativeDialogNo", 420, 270, 150, 56, 0xE8A0A0, dialog_->noLabel);
    for (auto& b : {yes, no}) b->buttonMode = b->useHandCursor = true;
    yes->addEventListener(MouseEvent::CLICK, *this, [this](Event&) { answer(true); });
    no->addEventListener(MouseEvent::CLICK, *this, [this](Event&) { answer(false); });
    root->addChild(yes);
    root->addChild(no);

    runtime().overlay()->addChild(root);
    dialogView_ = root;
}

void NativeServices::removeDialog() {
    if (!dialogView_) return;
    if (auto* parent = dialogView_->parent()) parent->removeChild(dialogView_.get());
    // The click that answers the dialog is still being dispatched through one of its buttons, so
    // the view is kept until the next tick.
    detail::releaseLater(std::move(dialogView_));
    dialogView_.reset();
}

// Returns false when no dialog is up, so a second answer has no effect. The label is copied out
// first because the reset destroys it.
bool NativeServices::answer(bool yes) {
    if (!dialog_) return false;
    std::string label = yes ? dialog_->yesLabel : dialog_->noLabel;
    int index = yes ? 0 : 1;
    dialog_.reset();
    removeDialog();
    // By the time this runs the dialog is already gone, so a listener may open the next one at
    // once.
    runtime().post(*this, [this, label, index] {
        DialogEvent event(DIALOG_ANSWER, label, index);
        dispatchEvent(event);
    });
    return true;
}

// --- notifications -------------------------------------------------------------------------------

double NativeServices::timeFromNow(double seconds) { return runtime().wallClockMs() + seconds * 1000.0; }

void NativeServices::scheduleRepeatingNotification(int id, double firstMs, double intervalSeconds,
                                                   const std::string& title, const std::string& text) {
    // NaN or infinity would spoil the due-time arithmetic, so such a schedule is refused and an
    // existing one with the same id is left as it was.
    if (!std::isfinite(firstMs) || !std::isfinite(intervalSeconds)) {
        Runtime::log("notifications: schedule " + std::to_string(id) + " refused: time is not a number");
        return;
    }
    LocalNotification n{id, firstMs, intervalSeconds, title, text};
    double due = nextShowing(n, runtime().wallClockMs());
    // An id is unique in the list: scheduling it again replaces the entry and its due time in
    // place.
    for (std::size_t i = 0; i < notifications_.size(); ++i) {
        if (notifications_[i].id == id) {
            notifications_[i] = n;
            nextDue_[i] = due;
            save();
            return;
        }
    }
    notifications_.push_back(n);
    nextDue_.push_back(due);
    save();
}

// Both lists lose the same index. An unknown id changes nothing and writes no file.
void NativeServices::cancelNotification(int id) {
    for (std::size_t i = 0; i < notifications_.size(); ++i) {
        if (notifications_[i].id == id) {
            notifications_.erase(notifications_.begin() + static_cast<std::ptrdiff_t>(i));
            nextDue_.erase(nextDue_.begin() + static_cast<std::ptrdiff_t>(i));
            save();
            return;
        }
    }
}

std::vector<LocalNotification> NativeServices::storedNotifications() {
    std::vector<LocalNotification> out;
    std::string path = notificationsPath();
    if (path.empty() || !std::filesystem::exists(path)) return out;
    // Loading is all or nothing. A missing field or a wrong type throws, and entries already read
    // are cleared too, so a fault in the third also drops the first two.
    try {
        std::ifstream in(path, std::ios::binary);
        auto list = nlohmann::json::parse(in);
        for (const auto& j : list.at("notifications")) {
            out.push_back({j.at("id").get<int>(), j.at("firstMs").get<double>(), j.at("intervalSeconds").get<double>(),
                           j.at("title").get<std::string>(), j.at("text").get<std::string>()});
        }
    } catch (const std::exception& e) {
        Runtime::log("notifications: " + path + " is unreadable (" + e.what() + "); starting with none");
        out.clear();
    }
    return out;
}

void NativeServices::save() const {
    std::string path = notificationsPath();
    if (path.empty()) return; // no data folder: kept for this run only
    nlohmann::json list = nlohmann::json::array();
    for (const auto& n : notifications_)
        list.push_back({{"id", n.id},
                        {"firstMs", n.firstMs},
                        {"intervalSeconds", n.intervalSeconds},
                        {"title", n.title},
                        {"text", n.text}});
    nlohmann::json root = {{"notifications", list}};
    // Written beside and renamed over, so a crash never leaves half a file.
    std::error_code ec;
    // The error code keeps this call from throwing; its value is not looked at, and only a failure
    // of the write below is logged.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    std::string error;
    // Bytes that are not valid UTF-8 in a title or text are replaced when dumped; by default the
    // library would throw on them.
    if (!replaceFile(path, root.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + '\n', error))
        Runtime::log("notifications: " + error);
}

void NativeServices::checkDue() {
    if (notifications_.empty()) return;
    double now = runtime().wallClockMs();
    std::vector<LocalNotification> due;
    for (std::size_t i = 0; i < notifications_.size(); ++i) {
        // A finished single notification has an infinite due time and never passes this test,
        // though it stays stored until cancelled. The extra millisecond below matters when now
        // falls exactly on a showing: with a first at 0, every 60 seconds and now at 180000, it
        // gives 240000 instead of 180000 again.
        if (now < nextDue_[i]) continue;
        due.push_back(notifications_[i]);
        // One showing however many were missed; the next one strictly later.
        nextDue_[i] = nextShowing(notifications_[i], now + 1);
    }
    // Handlers may schedule or cancel, so they run on copies.
    for (const auto& n : due) {
        NotificationEvent event(NOTIFICATION_RECEIVED, n.id, n.title, n.text);
        dispatchEvent(event);
    }
}

void NativeServices::openFromNotification(int id) {
    // An id that is not stored still raises the event, with an empty title and text.
    LocalNotification shown{id, 0, 0, "", ""};
    for (const auto& n : notifications_)
        if (n.id == id) shown = n;
    runtime().post(*this, [this, shown] {
        NotificationEvent event(RESUMED_FROM_NOTIFICATION, shown.id, shown.title, shown.text);
        dispatchEvent(event);
    });
}

// --- reachability --------------------------------------------------------------------------------

bool NativeServices::reachable() const { return state().reachable; }

// Only a real change raises an event. Without a service the flag is just stored, and one created
// later reads it through reachable().
void NativeServices::setReachable(bool reachable) {
    auto& s = state();
    if (s.reachable == reachable) return;
    s.reachable = reachable;
    if (auto service = s.service) {
        runtime().post(*service, [raw = service.get(), reachable] {
            NetworkChangedEvent event(NETWORK_CHANGED, reachable);
            raw->dispatchEvent(event);
        });
    }
}

} // namespace rt
