// Driver commands for the platform services: the native dialog, adverts, reachability, and prints
// of what the services recorded.
#include "app/Driver.hpp"

#include "runtime/Adverts.hpp"
#include "runtime/Analytics.hpp"
#include "runtime/Links.hpp"
#include "runtime/NativeServices.hpp"

#include <nlohmann/json.hpp>

#include <ostream>

namespace app {

namespace {

using Args = Driver::Args;

// Matches one argument, exactly and with case, against the allowed words. A missing argument
// matches nothing and so ends in the same error as a wrong one; arguments after `index` are not
// looked at, so a caller that cares about extras checks the count itself.
std::string oneOf(const Args& args, std::size_t index, const std::string& command,
                  std::initializer_list<const char*> choices) {
    // Grows as the choices are tried, so by the time the loop ends without a match it names them
    // all: {"yes", "no"} for `dialog` gives "dialog: expected yes|no".
    std::string expected;
    for (const char* c : choices) {
        if (index < args.size() && args[index] == c) return c;
        expected += expected.empty() ? c : std::string("|") + c;
    }
    throw DriverError(command + ": expected " + expected);
}

// Indent -1 keeps a record on one line, so a reader can take the output line by line. Text that is
// not valid UTF-8 gets replacement characters; with the default handler dump would throw and the
// print would break off.
void printLine(Driver& driver, const nlohmann::json& line) {
    driver.out() << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
}

// Without a letter the mode goes to all three networks, with one to that network alone, and the
// others keep what they had: after `ads off`, `ads on B` leaves A and C without adverts.
void setAds(const Args& args) {
    if (args.empty() || args.size() > 2) throw DriverError("ads: expected on|off|fail [A|B|C]");
    std::string mode = oneOf(args, 0, "ads", {"on", "off", "fail"});
    auto& settings = rt::advertSettings();
    // Pointers into the shared settings, so that the loop below changes the settings themselves
    // and not copies.
    std::vector<rt::AdNetworkBehaviour*> networks{&settings.a, &settings.b, &settings.c};
    if (args.size() == 2) {
        std::string which = oneOf(args, 1, "ads", {"A", "B", "C"});
        networks = {which == "A" ? &settings.a : which == "B" ? &settings.b : &settings.c};
    }
    // Every flag is written on each call, so nothing of an earlier mode lingers. `fail` keeps
    // `fill` true and sets both failure flags; `on` leaves only `fill` true; `off` clears all
    // three.
    for (auto* n : networks) {
        n->fill = mode != "off";
        n->failLoads = mode == "fail";
        n->throws = mode == "fail";
    }
}

} // namespace

// The commands change service state directly and raise DriverError when there is nothing to act
// on; the prints only read, writing one line for each entry and nothing at all for an empty list.
void addServiceCommands(Driver& driver) {
    driver.addCommand("dialog", "dialog yes|no: answer the native yes/no dialog", [](Driver&, const Args& args) {
        bool yes = oneOf(args, 0, "dialog", {"yes", "no"}) == "yes";
        auto service = rt::NativeServices::current();
        // No current service and a service that does not take the answer end in the same error, so
        // a script cannot go on believing it answered something.
        if (!service || !service->answer(yes)) throw DriverError("dialog: no dialog is shown");
    });
    driver.addCommand("ads", "ads on|off|fail [A|B|C]: adverts to give, none, or failing loads and calls",
                      [](Driver&, const Args& args) { setAds(args); });
    driver.addCommand("advert", "advert finish|close: end the advert on screen watched, or closed early",
                      [](Driver&, const Args& args) {
                          bool watched = oneOf(args, 0, "advert", {"finish", "close"}) == "finish";
                          if (!rt::endAdvert(watched)) throw DriverError("advert: no advert is shown");
                      });
    driver.addCommand("reachable", "reachable yes|no: the network (and the advert address) up or down",
                      [](Driver&, const Args& args) {
                          bool up = oneOf(args, 0, "reachable", {"yes", "no"}) == "yes";
                          // Both switches move together, so the services and the adverts agree on
                          // whether the network is up.
                          rt::NativeServices::setReachable(up);
                          rt::advertSettings().addressReachable = up;
                      });

    driver.addPrint("links", "links: each outside link asked for: url, opened, and the reason when refused",
                    [](Driver& d, const Args&) {
        for (const auto& link : rt::Links::history()) {
            nlohmann::json line = {{"url", link.url}, {"opened", link.opened}};
            if (!link.opened) line["reason"] = link.reason;
            printLine(d, line);
        }
    });
    driver.addPrint("notifications", "notifications: the scheduled notifications: id, firstMs, intervalSeconds, title, text",
                    [](Driver& d, const Args&) {
        auto service = rt::NativeServices::current();
        // With no service current, the list comes from the stored notifications, so the print
        // works then too.
        auto list = service ? service->notifications() : rt::NativeServices::storedNotifications();
        for (const auto& n : list)
            printLine(d, {{"id", n.id},
                          {"firstMs", n.firstMs},
                          {"intervalSeconds", n.intervalSeconds},
                          {"title", n.title},
                          {"text", n.text}});
    });
    driver.addPrint("analytics", "analytics: the analytics lines sent in this run",
                    [](Driver& d, const Args&) {
        // Written as they are, not through printLine: these lines are already text and would
        // otherwise come out quoted and escaped as JSON strings.
        for (const auto& line : rt::Analytics::sentThisRun()) d.out() << line << '\n';
    });
    driver.addPrint("adverts", "adverts: every advert request: id, network, action, kind, unit, childDirected, outcome, atMs",
                    [](Driver& d, const Args&) {
        for (const auto& r : rt::advertLog().requests())
            printLine(d, {{"id", r.id},
                          {"network", r.network},
                          {"action", r.action},
                          {"kind", r.kind},
                          {"unit", r.unit},
                          {"childDirected", r.childDirected},
                          {"outcome", r.outcome},
                          {"atMs", r.atMs}});
    });
}

} // namespace app
