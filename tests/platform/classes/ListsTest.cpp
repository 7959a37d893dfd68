/*
 * Exercises the pointer list and its object-owning kind. Integers travel through the untyped items
 * by way of IntToObj and ObjToInt, and Ints turns a whole list into one text, so a single
 * comparison covers both order and content. For ownership, Tracked items write their id to a
 * shared log when destroyed, and the tests compare that log with the expected order of freeing.
 */
#include "platform/classes/Lists.h"
#include "platform/text/Exceptions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::string Ints(const TList& list)
{
  std::string out;
  for (int i = 0; i < list.Count(); ++i)
    out += (i ? "," : "") + std::to_string(ObjToInt(list[i]));
  return out;
}

// Records its own destruction, so tests see which items were freed and in what order.
class Tracked : public TObject {
public:
  Tracked(int id, std::vector<int>& log) : id_(id), log_(log) {}
  ~Tracked() override { log_.push_back(id_); }
private:
  int id_;
  // Held by reference, so the vector must outlive the item; the tests declare it before the list
  // and the items.
  std::vector<int>& log_;
};

}  // namespace

TEST(List, IntegerItems)
{
  TList list;
  for (int v : {5, 3, 9})
    list.Add(IntToObj(v));
  list.Insert(0, IntToObj(1));
  list.Insert(4, IntToObj(7));
  EXPECT_EQ(Ints(list), "1,5,3,9,7");
  EXPECT_EQ(list.IndexOf(IntToObj(9)), 3);
  EXPECT_EQ(list.Remove(IntToObj(5)), 1);
  EXPECT_EQ(list.Remove(IntToObj(42)), -1);
  list.Exchange(0, 3);
  EXPECT_EQ(Ints(list), "7,3,9,1");
  // The target index counts after the item is taken out: without the 7 the list is 3,9,1, and
  // putting it at 2 gives 3,9,7,1.
  list.Move(0, 2);
  EXPECT_EQ(Ints(list), "3,9,7,1");
  list.SetItems(1, IntToObj(-4));
  EXPECT_EQ(ObjToInt(list.First()), 3);
  EXPECT_EQ(ObjToInt(list.Last()), 1);
  list.Sort([](void* a, void* b) { return ObjToInt(a) - ObjToInt(b); });
  EXPECT_EQ(Ints(list), "-4,1,3,7");
  list.Delete(0);
  EXPECT_EQ(Ints(list), "1,3,7");
  list.Clear();
  EXPECT_EQ(list.Count(), 0);
}

TEST(List, BadIndexRaisesTheListError)
{
  TList list;
  try {
    list.First();
    FAIL() << "no exception";
  } catch (const EListError& e) {
    EXPECT_EQ(e.Message(), "リストのインデックスが範囲を超えています (0)");
  }
  list.Add(nullptr);
  EXPECT_THROW(list.Items(1), EListError);
  EXPECT_THROW(list.Insert(2, nullptr), EListError);
  EXPECT_THROW(list.Delete(-1), EListError);
  EXPECT_THROW(list.Move(0, 1), EListError);
  EXPECT_THROW(list.Exchange(1, 0), EListError);
  EXPECT_THROW(list.SetItems(5, nullptr), EListError);
}

TEST(List, SortHandlesManyEqualKeys)
{
  TList list;
  // 37 leaves 4 when divided by 11, so the keys run through 0 to 10 and repeat: eleven keys share
  // 500 items, about 45 items to a key.
  for (int i = 0; i < 500; ++i)
    list.Add(IntToObj((i * 37) % 11));
  list.Sort([](void* a, void* b) { return ObjToInt(a) - ObjToInt(b); });
  for (int i = 1; i < list.Count(); ++i)
    ASSERT_LE(ObjToInt(list[i - 1]), ObjToInt(list[i]));
  EXPECT_EQ(list.Count(), 500);
}

TEST(ObjectList, OwningListFreesLastToFirst)
{
  std::vector<int> freed;
  {
    TObjectList list;
    for (int i = 0; i < 4; ++i)
      list.Add(new Tracked(i, freed));
    list.Delete(1);
    EXPECT_EQ(freed, std::vector<int>{1});
    Tracked* keep = static_cast<Tracked*>(list.Items(0));
    EXPECT_EQ(list.Extract(keep), keep);  // extracted, not freed
    delete keep;
    list.SetItems(0, new Tracked(9, freed));  // replacing frees the old item (2)
    list.Add(new Tracked(5, freed));
    freed.clear();
    list.Clear();
    // By now the list is 9,3,5, and Clear frees from the end.
    EXPECT_EQ(freed, (std::vector<int>{5, 3, 9}));
    list.Add(new Tracked(6, freed));
    list.Add(new Tracked(7, freed));
    list.Remove(list.First());
    EXPECT_EQ(freed.back(), 6);
    freed.clear();
  }
  EXPECT_EQ(freed, std::vector<int>{7});  // destroying frees the rest
}

TEST(ObjectList, NotOwningListFreesNothing)
{
  std::vector<int> freed;
  // Both live on the stack, so a list that freed them would delete memory that did not come from
  // new.
  Tracked a(1, freed), b(2, freed);
  {
    TObjectList list(false);
    list.Add(&a);
    list.Add(&b);
    list.Delete(0);
    list.Clear();
    list.Add(&a);
  }
  EXPECT_TRUE(freed.empty());
}
