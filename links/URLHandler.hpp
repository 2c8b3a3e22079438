// The links handler: opens this product's store page and the maker's site for the build's portal.
#pragma once
#include "links/GameURL.hpp"

#include <memory>
#include <optional>
#include <string>

// All state is class-wide, one set for the run. Portal keys: "GP", "APPS", "AZS", "ZGP", "PYG".
// Every main class creates one (which rebuilds the table) and calls setPortal("GP").
class URLHandler {
public:
    // Rebuilds the links table and PYGMore; keeps the portal and the current addresses.
    URLHandler();

    static std::string PORTAL; // "" until the first setPortal
    static std::string ZGPMore, PYGMore, GPMore, APPSMore, AZSMore;
    static std::string ZGPLogo, PYGLogo, CATEGORY;
    static std::string playmoregamesURL;
    static std::string mainsiteURL;
    // Addresses readied for opening; null until setPortal, or when made from an unset address.
    static std::optional<std::string> playmoregamesURLRequest;
    static std::optional<std::string> mainsiteURLRequest;
    static std::shared_ptr<GameURL> gameURLS;

    // Makes the key the current portal and picks its addresses.
    static void setPortal(const std::string& portalName);
    // Opens the product's page on the current portal, or the portal's more-games page.
    static void getGameLink(const std::string& gamename);
    // Opens the current portal's main site.
    static void openMainSiteURL();

    // Back to the values at the start of a run (read from the build's settings).
    static void resetForRun();
};
