#include <gtest/gtest.h>

#include <functional>

#include "TallixpTestSupport.h"
#include "tallixp/app/KeyMap.h"

using namespace tallixp;
using namespace tallixp::testing;

namespace {
// A panel that echoes the action text as its command and can run a nested key on the way.
class EchoPanel : public KeyPanel {
public:
    // Nothing in this class raises the flag by itself, so finding it true after a point key shows
    // that KeyToAction set it.
    bool point = false;
    std::vector<std::string> actions;
    std::function<void()> duringAction;

    bool PointIs() const override { return point; }
    void PointIs(bool value) override { point = value; }
    std::string Action(int index, const std::string& text) override {
        EXPECT_EQ(index, 0);
        actions.push_back(text);
        // Runs after the text is recorded and before the command is returned, so a key sent from
        // here arrives while the first one is still being handled.
        if (duringAction) duringAction();
        return "CMD:" + text;
    }
};

class KeyMapTest : public TallixpTest {
protected:
    void SetUp() override {
        TallixpTest::SetUp();
        g().PlaySound = [this](const std::string& file) { played.push_back(file); };
        g().KeysSchemeEnabled = true;
        // Four keys have a sound. The 5 has none, so pressing it leaves the list of played files
        // as it was.
        g().KeySounds.Add("/snd/one.wav", "1");
        g().KeySounds.Add("/snd/point.wav", ".");
        g().KeySounds.Add("/snd/a.wav", "a");
        g().KeySounds.Add("/snd/yo.wav", "ё");
    }
    std::vector<std::string> played;
    EchoPanel panel;
};
}  // namespace

TEST(KeyMap, EachCharacterHasItsActionText) {
    // Case matters for some letters and not for others: c and C give different functions, as do s
    // and S, while x and X both multiply. An empty text means the key has no action.
    const std::pair<char32_t, const char*> table[] = {
        {U'0', "Text.Add 0"},         {U'7', "Text.Add 7"},        {U'9', "Text.Add 9"},
        {U'+', "Summ(Num,Sum)"},      {U'-', "Minus(Num,Min)"},    {U'*', "Multi(Num,Max)"},
        {U'x', "Multi(Num,Max)"},     {U'X', "Multi(Num,Max)"},    {U'/', "Devide(Num,Dev)"},
        {U'^', "Step(Num,Stp)"},      {U'\\', "Radical(Num,Rad)"}, {U'~', "Circle(Num,Count)"},
        {U'=', "Text.ResultRight"},   {13, "Text.ResultRight"},    {U'l', "Logarifm(Num,Min)"},
        {U'm', "Mod(Num,Dev)"},       {U's', "Sinus(X)"},          {U'c', "Cosinus(X)"},
        {U't', "Tangens(X)"},         {U'C', "Cotangens(X)"},      {U'S', "Secant(X)"},
        {U'!', "Factorial(Num)"},     {27, "Text.Clear"},          {U'.', "Text.Add ."},
        {U'a', ""},                   {U'L', ""},                  {U'M', ""},
        {U' ', ""},                   {U'ё', ""},
    };
    for (const auto& [key, text] : table) EXPECT_EQ(KeyActionText(key, false), text) << static_cast<int>(key);
    // The second argument says that the number already has a point, which turns the same key from
    // "Text.Add ." into no action.
    EXPECT_EQ(KeyActionText(U'.', true), "");
    // The exponent of the number typed: one mark, its sign right after it, no point in it.
    const struct {
        char32_t key;
        // What is typed so far decides what a sign means. After "1E" the minus belongs to the
        // exponent and is added as text; after "1E3" the exponent has its digit, so the minus is
        // the subtraction. A second mark in "1E3" gives nothing.
        const char* typed;
        const char* text;
    } exponent[] = {
        {U'e', "12", "Text.Add E"}, {U'E', "", "Text.Add E"},  {U'e', "1E3", ""},
        {U'-', "1E", "Text.Add -"}, {U'+', "1E", "Text.Add +"}, {U'-', "1E3", "Minus(Num,Min)"},
        {U'.', "1E3", ""},          {U'3', "1E-", "Text.Add 3"},
    };
    for (const auto& c : exponent) EXPECT_EQ(KeyActionText(c.key, false, c.typed), c.text) << c.typed;
}

TEST_F(KeyMapTest, ASecondPointIsRefusedWithoutASound) {
    EXPECT_EQ(KeyToAction(g(), panel, U'1'), "CMD:Text.Add 1");
    EXPECT_EQ(KeyToAction(g(), panel, U'.'), "CMD:Text.Add .");
    EXPECT_EQ(KeyToAction(g(), panel, U'5'), "CMD:Text.Add 5");
    EXPECT_TRUE(panel.point);
    EXPECT_EQ(KeyToAction(g(), panel, U'.'), "");
    EXPECT_EQ(panel.actions, (std::vector<std::string>{"Text.Add 1", "Text.Add .", "Text.Add 5"}));
    // Three keys were accepted but two sounds are listed: the 5 has no sound, and the refused
    // point must not play its own a second time.
    EXPECT_EQ(played, (std::vector<std::string>{"/snd/one.wav", "/snd/point.wav"}));
    EXPECT_FALSE(g().KeyBusy);
}

TEST_F(KeyMapTest, UnmappedKeysStillSoundAndNeverLockTheKeys) {
    EXPECT_EQ(KeyToAction(g(), panel, U'a'), "");
    EXPECT_EQ(KeyToAction(g(), panel, U'ё'), "");
    EXPECT_EQ(played, (std::vector<std::string>{"/snd/a.wav", "/snd/yo.wav"}));
    EXPECT_FALSE(g().KeyBusy);
    EXPECT_EQ(KeyToAction(g(), panel, U'1'), "CMD:Text.Add 1") << "the next key is handled";
}

TEST_F(KeyMapTest, NoSoundWhileKeySoundsAreOff) {
    g().KeysSchemeEnabled = false;
    EXPECT_EQ(KeyToAction(g(), panel, U'1'), "CMD:Text.Add 1");
    EXPECT_TRUE(played.empty());
}

TEST_F(KeyMapTest, AKeyDuringThePreviousKeysActionIsIgnored) {
    // The marker tells a nested call that answered with an empty command from a callback that
    // never ran.
    std::string nested = "<not run>";
    panel.duringAction = [&] {
        panel.duringAction = nullptr;
        nested = KeyToAction(g(), panel, U'2');
    };
    EXPECT_EQ(KeyToAction(g(), panel, U'1'), "CMD:Text.Add 1");
    EXPECT_EQ(nested, "");
    EXPECT_EQ(panel.actions, (std::vector<std::string>{"Text.Add 1"}));
    EXPECT_EQ(played, (std::vector<std::string>{"/snd/one.wav"})) << "the ignored key plays nothing";
    EXPECT_FALSE(g().KeyBusy);
}
