/*
 * Checks the library's basic containers: what their add calls return, how they treat bad indexes,
 * and how index and key stay in step after a change. Key lookups give -1 for a missing key and
 * tell upper from lower case.
 */
#include "platform/workbook/XLSContainers.h"
#include "platform/workbook/XLSError.h"

#include <gtest/gtest.h>

using namespace xls;

TEST(XLSContainers, StringListAndStacks)
{
    TAnsiStringList list;
    // Add returns the new count, not the index of the item.
    EXPECT_EQ(list.Add("b"), 1);
    EXPECT_EQ(list.Add("a"), 2);
    EXPECT_EQ(list.IndexOf("a"), 1);
    EXPECT_EQ(list.IndexOf("A"), -1);
    // An index beyond the end is ignored, whereas popping an empty stack below throws.
    list.Delete(5);
    EXPECT_EQ(list.Count(), 2);
    list.Sort();
    EXPECT_EQ(list.Item(0), QByteArray("a"));

    TStringStack strings;
    strings.Push("x");
    strings.Push("y");
    EXPECT_TRUE(strings.AtLeast(2));
    EXPECT_EQ(strings.Pop(), QByteArray("y"));
    EXPECT_EQ(strings.Peek(), QByteArray("x"));
    strings.Pop();
    EXPECT_THROW(strings.Pop(), EListError);

    TStack<int> stack;
    stack.Push(1);
    stack.Push(2);
    EXPECT_EQ(stack.Pop(), 2);
    EXPECT_EQ(stack.Peek(), 1);
}

TEST(XLSContainers, HashTableRejectsZeroBuckets)
{
    try {
        THashTable table(0, nullptr);
        FAIL();
    } catch (const FeroltException &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Bad hash table size !"));
    }
}

TEST(XLSContainers, HashedListRenumbersAfterRemoval)
{
    std::vector<QByteArray> keys{"k0", "k1", "k2", "k3", "k4", "K0"};
    // The list holds pointers into keys and asks this function for their key, so the vector must
    // not grow after the items are added.
    THashedList<QByteArray> list(7, [](const QByteArray *item) { return *item; });
    for (auto &k : keys)
        list.Add(&k);
    // Keys differing only in letter case are different keys.
    EXPECT_EQ(list.IndexByKey("k0"), 0);
    EXPECT_EQ(list.IndexByKey("K0"), 5);
    ASSERT_TRUE(list.RemoveItemByKey("k2"));
    EXPECT_EQ(list.IndexByKey("k2"), -1);
    EXPECT_EQ(list.IndexByKey("k3"), 2);
    EXPECT_EQ(list.IndexByKey("k4"), 3);
    EXPECT_EQ(*list.ItemByKey("k4"), QByteArray("k4"));

    // The list cannot notice a key changing inside its item. It has to be told the index and the
    // old key, under which the item is still filed.
    keys[0] = "renamed";
    list.ItemKeyChanged(0, "k0");
    EXPECT_EQ(list.IndexByKey("renamed"), 0);
    EXPECT_EQ(list.IndexByKey("k0"), -1);
}

TEST(XLSContainers, VirtualDataTableDeduplicates)
{
    TVirtualDataTable table;
    EXPECT_EQ(table.AddItem("font-a"), 0);
    EXPECT_EQ(table.AddItem("font-b"), 1);
    EXPECT_EQ(table.AddItem("font-a"), 0);
    EXPECT_EQ(table.AddItemWithDuplicates("font-a"), 2);
    EXPECT_EQ(table.FindItem("font-c"), -1);
    EXPECT_EQ(table.ChangeItem("font-b", "font-b"), 1);
    // The changed text is added as a new item 3; "font-b" stays at index 1, so indexes handed out
    // earlier remain valid.
    EXPECT_EQ(table.ChangeItem("font-b", "font-c"), 3);
    EXPECT_EQ(table.Item(1), QByteArray("font-b"));
    EXPECT_EQ(HashKey(QByteArray()), 0x0FFFFFFFu);
}
