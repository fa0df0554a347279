#include <gtest/gtest.h>

#include "support/RuntimeErrorOf.h"

#include <memory>

#include "commonkit/lang/MenuItem.h"
#include "commonkit/lang/MessageCollections.h"
#include "commonkit/lang/MessageItem.h"
#include "commonkit/lang/PageCollections.h"
#include "commonkit/lang/ToolBoxItem.h"
#include "platform/RuntimeError.h"

using namespace commonkit;

TEST(LanguageContainers, MenuItemKeepsTheFirstCaptionOfAKey) {
    MenuItem menu;
    EXPECT_EQ(menu.Item("mnuFile"), "");
    EXPECT_EQ(menu.Count(), 0u);
    menu.Add("File", "mnuFile");
    menu.Add("Datei", "mnuFile");
    EXPECT_EQ(menu.Item("mnuFile"), "File");
    EXPECT_EQ(menu.Count(), 1u);
    EXPECT_EQ(menu.Item("mnufile"), "");  // keys are case-sensitive

    menu.Item("mnuEdit", "Edit");
    EXPECT_EQ(menu.Count(), 2u);
    EXPECT_EQ(menu.Key(2), "mnuEdit");
    EXPECT_EQ(menu.Item("mnuEdit"), "Edit");
    EXPECT_EQ(menu.Key(3), "");
    EXPECT_EQ(menu.Key(0), "");
    menu.Item("mnuFile", "Fichier");
    EXPECT_EQ(menu.Item("mnuFile"), "Fichier");
    menu.Remove("mnuFile");
    EXPECT_EQ(menu.Count(), 2u);
}

TEST(LanguageContainers, ToolBoxItemSlots) {
    ToolBoxItem bar;
    EXPECT_EQ(bar.Count(), 0u);
    EXPECT_EQ(RuntimeErrorOf([&] { bar.Key(0); }), platform::errSubscript);
    EXPECT_EQ(RuntimeErrorOf([&] { bar.Item("k", 0, "x"); }), platform::errSubscript);
    EXPECT_EQ(bar.Item("", 0), "");  // no slot with an empty key yet: empty text, no error

    bar.Resize(30);
    EXPECT_EQ(bar.Count(), 30u);
    bar.Item("cmdOpen", 3, "Open");
    bar.Item("cmdOpen", 5, "Again");
    EXPECT_EQ(bar.Key(3), "cmdOpen");
    EXPECT_EQ(bar.Key(5), "");
    EXPECT_EQ(bar.Item("cmdOpen", 3), "Open");
    EXPECT_EQ(bar.Item("cmdOpen", 5), "");     // the slot's text, whatever key is passed
    EXPECT_EQ(bar.Item("anything", 3), "Open");
    bar.Item("", 4, "Plain");
    EXPECT_EQ(bar.Key(4), "");
    EXPECT_EQ(bar.Item("", 4), "");  // empty key: first slot from 1 whose key is empty (slot 1)
    bar.Item("cmdOne", 1, "One");
    bar.Item("cmdTwo", 2, "Two");
    EXPECT_EQ(bar.Item("", 99), "Plain");
    bar.Item("", 3, "Open it");  // empty key: text only, key kept
    EXPECT_EQ(bar.Key(3), "cmdOpen");
    EXPECT_EQ(bar.Item("cmdOpen", 3), "Open it");

    for (long long slot : {-1LL, 31LL}) {
        EXPECT_EQ(RuntimeErrorOf([&] { bar.Item("cmdX", slot); }), platform::errSubscript) << slot;
        EXPECT_EQ(RuntimeErrorOf([&] { bar.Item("cmdX", slot, "x"); }), platform::errSubscript) << slot;
        EXPECT_EQ(RuntimeErrorOf([&] { bar.Key(slot); }), platform::errSubscript) << slot;
    }
    bar.Resize(10);
    EXPECT_EQ(bar.Count(), 10u);
    EXPECT_EQ(bar.Key(3), "cmdOpen");
    EXPECT_EQ(bar.Item("", 4), "Plain");
    EXPECT_EQ(RuntimeErrorOf([&] { bar.Key(11); }), platform::errSubscript);
    EXPECT_EQ(RuntimeErrorOf([&] { bar.Resize(-1); }), platform::errSubscript);
}

TEST(LanguageContainers, MessageCollectionsByKey) {
    MessageCollections messages;
    EXPECT_EQ(messages.Item("SaveCalc"), nullptr);
    auto first = std::make_shared<MessageItem>();
    EXPECT_EQ(first->Title(), "");
    EXPECT_EQ(first->TextMessage(), "");
    first->Title("Pause");
    first->TextMessage("line one\r\nline two");
    auto second = std::make_shared<MessageItem>();
    messages.Add(first, "SaveCalc");
    messages.Add(second, "SaveCalc");
    EXPECT_EQ(messages.Count(), 1u);
    EXPECT_EQ(messages.Item("SaveCalc"), first);
    EXPECT_EQ(messages.Item("SaveCalc")->TextMessage(), "line one\r\nline two");
    EXPECT_EQ(messages.Item("Other"), nullptr);

    messages.Item("SaveCalc", second);
    EXPECT_EQ(messages.Item("SaveCalc"), second);
    messages.Item("Other", first);
    EXPECT_EQ(messages.Count(), 2u);
    messages.Remove(1);
    EXPECT_EQ(messages.Count(), 2u);
    messages.Clear();
    EXPECT_EQ(messages.Count(), 0u);
    EXPECT_EQ(messages.Item("SaveCalc"), nullptr);
    EXPECT_EQ(messages.Item("Other"), nullptr);
}

TEST(LanguageContainers, PageCollectionsPagesAndCommonTexts) {
    PageCollections pages;
    EXPECT_EQ(pages.Count(), 0u);
    EXPECT_EQ(pages.Common()->Count(), 0u);
    // The list a caller holds is the one every later call gives and changes.
    const std::shared_ptr<StringList> held = pages.Common();
    ASSERT_NE(held, nullptr);
    pages.Common()->Add("general");
    EXPECT_EQ(held->Count(), 1u);
    EXPECT_EQ(held->Item(1), "general");

    auto general = std::make_shared<StringList>();
    general->Add("a");
    auto other = std::make_shared<StringList>();
    pages.Add(general, "General");
    pages.Add(other, "General");
    EXPECT_EQ(pages.Count(), 1u);
    EXPECT_EQ(pages.Item(1), general);  // shared, not copied
    EXPECT_EQ(pages.Caption(1), "General");

    pages.Item(2, other);  // no page 2: nothing changes
    EXPECT_EQ(pages.Count(), 1u);
    EXPECT_EQ(pages.Item(1), general);
    pages.Item(1, other);
    EXPECT_EQ(pages.Item(1), other);
    for (long long index : {0LL, 2LL}) {
        EXPECT_EQ(RuntimeErrorOf([&] { pages.Item(index); }), platform::errSubscript) << index;
        EXPECT_EQ(RuntimeErrorOf([&] { pages.Caption(index); }), platform::errSubscript) << index;
    }
    pages.Remove(1);
    EXPECT_EQ(pages.Count(), 1u);
    pages.Clear();
    EXPECT_EQ(pages.Count(), 0u);
    EXPECT_EQ(pages.Common()->Item(1), "general");
}
