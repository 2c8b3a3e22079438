#pragma once
#include "runtime/EventDispatcher.hpp"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace rt {

class Sprite;

// The network's reachability changed.
class NetworkChangedEvent : public Event {
public:
    NetworkChangedEvent(std::string type, bool reachable) : Event(std::move(type)), reachable(reachable) {}
    bool reachable;
};

// The player answered the yes/no dialog.
class DialogEvent : public Event {
public:
    DialogEvent(std::string type, std::string label, int index)
        : Event(std::move(type)), label(std::move(label)), index(index) {}
    std::string label; // the label of the button chosen
    int index;         // 0 for the yes button, 1 for the no button
    bool yes() const { return index == 0; }
};

// A local notification became due while the program runs, or brought the program to the front.
class NotificationEvent : public Event {
public:
    NotificationEvent(std::string type, int id, std::string title, std::string text)
        : Event(std::move(type)), id(id), title(std::move(title)), text(std::move(text)) {}
    int id;
    std::string title;
    std::string text;
};

// A repeating local notification as the service keeps it.
struct LocalNotification {
    int id = 0;
    double firstMs = 0;          // first showing, wall clock ms since the epoch
    double intervalSeconds = 0;  // between two showings
    std::string title;
    std::string text;
};

// The yes/no dialog on screen.
struct NativeDialog {
    std::string title;
    std::string message;
    std::string yesLabel;
    std::string noLabel;
};

// The native mobile services: modal yes/no dialogs, repeating local notifications (kept in
// <dataDir>/notifications.json) and network reachability. One service object per run.
class NativeServices : public EventDispatcher {
public:
    static constexpr const char* NETWORK_CHANGED = "networkChanged";
    static constexpr const char* DIALOG_ANSWER = "dialogAnswer";
    static constexpr const char* NOTIFICATION_RECEIVED = "notificationReceived";
    static constexpr const char* RESUMED_FROM_NOTIFICATION = "resumedFromNotification";

    // Whether the device offers the services (true unless a test says otherwise).
    static bool isSupported();
    static void setSupported(bool supported);
    // The run's service, made on the first call; every later call gives the same object.
    static std::shared_ptr<NativeServices> create();
    // The run's service if it was made, else null.
    static std::shared_ptr<NativeServices> current();

    NativeServices();
    ~NativeServices() override;

    // --- modal yes/no dialog -----------------------------------------------------------------
    // Shows the dialog above everything; the answer comes as DIALOG_ANSWER on a later tick.
    // Ignored while a dialog is up (it is modal).
    void showDialog(const std::string& title, const std::string& message, const std::string& yesLabel,
                    const std::string& noLabel);
    bool dialogShown() const { return dialog_.has_value(); }
    const std::optional<NativeDialog>& dialog() const { return dialog_; }
    // Answers the dialog as if its button was tapped; false when none is up.
    bool answer(bool yes);

    // --- local notifications -----------------------------------------------------------------
    // The wall-clock time `seconds` from now, in the form the scheduling call takes.
    static double timeFromNow(double seconds);
    // Schedules a repeating notification; one under the same id is replaced.
    void scheduleRepeatingNotification(int id, double firstMs, double intervalSeconds, const std::string& title,
                                       const std::string& text);
    void cancelNotification(int id);
    const std::vector<LocalNotification>& notifications() const { return notifications_; }
    // What the notification file holds (empty when there is none or no data folder).
    static std::vector<LocalNotification> storedNotifications();
    // The program was brought to the front by a tap on a notification (raises the event later).
    void openFromNotification(int id);

    // --- reachability ------------------------------------------------------------------------
    bool reachable() const;
    // Sets the network's reachability; a change raises NETWORK_CHANGED on a later tick.
    static void setReachable(bool reachable);

private:
    void buildDialog();
    void removeDialog();
    void save() const;
    void checkDue();

    std::optional<NativeDialog> dialog_;
    std::shared_ptr<Sprite> dialogView_;
    std::vector<LocalNotification> notifications_;
    std::vector<double> nextDue_; // beside notifications_
};

} // namespace rt
