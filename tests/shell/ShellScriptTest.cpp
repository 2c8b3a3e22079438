#include "shell/ShellRun.hpp"

#include "runtime/LocalStore.hpp"

#include <fstream>

using shell_test::ShellRun;

namespace {

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);) out.push_back(l);
    return out;
}

std::size_t occurrences(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

// The record's price list as printed: the shipped levels' prices, then those of any level added.
std::string priceArray() {
    const std::vector<int> shipped{0, 80, 100, 150, 200, 300, 20, 40, 60};
    std::vector<int> prices = catalogue::prices();
    std::string out = R"("LevelPriceArray":[)";
    for (std::size_t slot = 0; slot < prices.size(); ++slot)
        out += (slot ? "," : "") + std::to_string(slot < shipped.size() ? shipped[slot] : prices[slot]);
    return out + "]";
}

} // namespace

TEST(ShellScript, FromAnEmptyDataFolderToTheFirstScreenAndAForcedSave) {
    ShellRun t(shell_test::before([](rt::Runtime&) {}));
    // The script starts where the program does: the shell is just up.
    std::ifstream file(PEMMY_TEST_DIR "/shell/first-start.script");
    std::stringstream script;
    script << file.rdbuf();
    t.out.str("");
    std::istringstream in(script.str());
    ASSERT_EQ(t.driver->runScript(in), 0) << t.err.str();
    auto out = lines(t.out.str());
    ASSERT_GE(out.size(), 7u) << t.out.str();
    EXPECT_NE(out[0].find(R"("gameState":"preloader")"), std::string::npos) << out[0];
    EXPECT_NE(out[1].find(R"("class":"Mc_Logo_Intro_Animation_85")"), std::string::npos) << out[1];
    EXPECT_NE(t.out.str().find(R"("name":"start2")"), std::string::npos);
    std::string tapped = out[out.size() - 3];
    EXPECT_NE(tapped.find(R"("loading":true)"), std::string::npos) << tapped;
    EXPECT_NE(tapped.find(R"("screen":"Welcome")"), std::string::npos) << tapped;
    EXPECT_NE(out[out.size() - 2].find(R"("module":"Welcome")"), std::string::npos) << out[out.size() - 2];
    const std::string& store = out.back();
    EXPECT_EQ(occurrences(store, R"("saved":true)"), shell_test::storedKeys()) << store;
    EXPECT_EQ(occurrences(store, R"("saved":false)"), 0u) << store;
    EXPECT_NE(store.find(R"("totalCoins":{"saved":true,"value":1000})"), std::string::npos) << store;
    EXPECT_NE(store.find(R"("FreeSpinEnd":{"saved":true,"value":null})"), std::string::npos) << store;
}

TEST(ShellScript, PrintsTheRecordByFieldName) {
    ShellRun t;
    std::string record = t.print("record");
    for (const std::string& field : std::vector<std::string>{R"("TotalCoins":1000)", priceArray(),
                              R"("Selected_Pemmy_Shoe":"default")", R"("isFree_grannyjuice":false)",
                              R"("Free_Spin_Start":null)", R"("IsGameActive":true)", R"("goingToUnlock":"")"})
        EXPECT_NE(record.find(field), std::string::npos) << field << "\n" << record;
    EXPECT_EQ(record.find("isStar_grannyjuice"), std::string::npos);
    // A first start fills the working copy; nothing is on disk until a forced write.
    EXPECT_EQ(occurrences(t.print("store"), R"("saved":false)"), shell_test::storedKeys());
    t.script("save copy"); // copied into the working copy, not written
    std::string copied = t.print("store");
    EXPECT_EQ(occurrences(copied, R"("saved":false)"), shell_test::storedKeys()) << copied;
    EXPECT_NE(copied.find(R"("isL8Paid":{"saved":false,"value":false})"), std::string::npos) << copied;
    t.script("save shoe"); // a forced write takes everything to disk
    std::string saved = t.print("store");
    EXPECT_EQ(occurrences(saved, R"("saved":true)"), shell_test::storedKeys()) << saved;
}

// `print store` tells a value on disk from a newer one in the working copy, and still lists a key
// the working copy dropped while the disk holds it.
TEST(ShellScript, PrintStoreComparesTheWorkingCopyWithTheDisk) {
    ShellRun t;
    t.script("save forced");
    t.record().TotalCoins = 990;
    t.script("save copy");
    t.record().store()->remove("isL8Paid");
    const std::string store = t.print("store");
    for (const char* entry : {R"("totalCoins":{"saved":false,"value":990})", R"("isL8Paid":{"saved":false,"value":null})",
                              R"("isL3Paid":{"saved":true,"value":false})"})
        EXPECT_NE(store.find(entry), std::string::npos) << entry << "\n" << store;
    EXPECT_EQ(occurrences(store, R"("saved":false)"), 2u) << store;
    EXPECT_EQ(occurrences(store, R"("saved":true)"), shell_test::storedKeys() - 2) << store;
}
