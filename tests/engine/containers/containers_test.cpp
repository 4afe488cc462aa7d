#include "engine/containers/enabled_list.h"
#include "engine/containers/slot_pool.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

TEST(SlotPoolTest, AnIdReadsEmptyOnceItsSlotIsGivenUpEvenWhenTheSlotIsReused) {
  SlotPool<std::string> pool;
  const SlotId first = pool.add("first");
  EXPECT_EQ(first.index, 1u);  // slot 0 stays empty, so a zero id is null
  EXPECT_EQ(pool.find(SlotId{}), nullptr);
  ASSERT_NE(pool.find(first), nullptr);
  EXPECT_EQ(*pool.find(first), "first");
  pool.remove(first);
  EXPECT_EQ(pool.find(first), nullptr);
  const SlotId reused = pool.add("second");
  EXPECT_EQ(reused.index, first.index);
  EXPECT_EQ(pool.find(first), nullptr);
  EXPECT_EQ(*pool.find(reused), "second");
}

TEST(SlotPoolTest, ARetiredSlotKeepsItsValueUntilReleased) {
  SlotPool<std::string> pool;
  const SlotId id = pool.add("running");
  pool.retire(id.index);
  EXPECT_EQ(pool.find(id), nullptr);  // handles read dead at once
  EXPECT_FALSE(pool.live(id.index));
  EXPECT_EQ(pool.liveCount(), 0u);
  EXPECT_EQ(pool[id.index], "running");  // what a callback still runs from
  EXPECT_NE(pool.add("other").index, id.index);
  pool.release(id.index);
  EXPECT_EQ(pool[id.index], "");
  EXPECT_EQ(pool.add("again").index, id.index);
  EXPECT_EQ(pool.liveCount(), 2u);
}

TEST(SlotPoolTest, PoolsThatStartApartDoNotReadEachOthersIds) {
  SlotPool<int> before(1), after(1u << 20);
  const SlotId old = before.add(1);
  after.add(2);
  EXPECT_EQ(after.find(old), nullptr);
}

struct Member {
  EnabledList<Member>::Place place;
  std::string name;
};

std::vector<std::string> names(EnabledList<Member>& list) {
  std::vector<std::string> out;
  for (Member* m : list.items()) out.push_back(m->name);
  return out;
}

TEST(EnabledListTest, MembersKeepTheOrderTheyWereAddedInThroughRemovals) {
  EnabledList<Member> list;
  Member a{{}, "a"}, b{{}, "b"}, c{{}, "c"}, d{{}, "d"};
  for (Member* m : {&a, &b, &c, &d}) list.add(*m, m->place);
  list.remove(b.place);
  EXPECT_FALSE(b.place.listed());
  EXPECT_EQ(names(list), (std::vector<std::string>{"a", "c", "d"}));
  // Places follow the closing of holes, so later removals still find their member.
  list.remove(d.place);
  list.add(b, b.place);
  list.remove(a.place);
  EXPECT_EQ(names(list), (std::vector<std::string>{"c", "b"}));
  list.remove(c.place);
  list.remove(b.place);
  EXPECT_TRUE(list.items().empty());
}

}  // namespace
}  // namespace engine
