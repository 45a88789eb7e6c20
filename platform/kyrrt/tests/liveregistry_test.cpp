// The live-object registry behind the pointer probes: exact addresses, claimed blocks and the
// objects built inside other objects, as the object base drives it.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "kyrrt/KyrObjRuntime.h"

namespace {

// Raw storage standing in for heap blocks; the registry never touches the memory it is told of.
struct Arena {
  alignas(64) unsigned char bytes[3 * 4096 + 512];
  const unsigned char* at(size_t offset) const { return bytes + offset; }
};

}  // namespace

TEST(LiveRegistry, ClaimedBlockAnswersEveryAddressInsideItUntilItsObjectLeaves) {
  static Arena arena;
  const int64_t before = kyrLiveObjectCount();
  // A block spanning page boundaries, its base part somewhere inside it.
  const unsigned char* block = arena.at(1000);
  const size_t size = 2 * 4096 + 200;
  const unsigned char* part = block + 64;
  kyrLiveBlockPending(block, size);
  kyrLiveObjectEnter(part, 32);
  kyrLiveObjectAddress(part, block + 8);
  EXPECT_EQ(kyrLiveObjectCount(), before + 1);
  for (size_t offset : {size_t(0), size_t(3), size_t(64), size_t(4096), size_t(size - 1)})
    EXPECT_TRUE(kyrIsLiveObject(block + offset)) << offset;
  EXPECT_FALSE(kyrIsLiveObject(block + size));
  EXPECT_FALSE(kyrIsLiveObject(block - 1));

  kyrLiveObjectLeave(part);
  EXPECT_EQ(kyrLiveObjectCount(), before);
  for (size_t offset : {size_t(0), size_t(8), size_t(64), size_t(4096), size_t(size - 1)})
    EXPECT_FALSE(kyrIsLiveObject(block + offset)) << offset;
}

TEST(LiveRegistry, NestedObjectKeepsOnlyItsAddressesAndSharedAddressesAreCounted) {
  static Arena arena;
  const unsigned char* outer = arena.at(0);
  kyrLiveBlockPending(outer, 256);
  kyrLiveObjectEnter(outer, 32);
  // A member object: the block is its container's, so it claims nothing.
  const unsigned char* inner = outer + 128;
  kyrLiveObjectEnter(inner, 32);
  // Both register one address; it stays live until both have left.
  const unsigned char* shared = outer + 200;
  kyrLiveObjectAddress(outer, shared);
  kyrLiveObjectAddress(inner, shared);
  // An odd address is registered exactly like any other.
  kyrLiveObjectAddress(inner, outer + 133);

  kyrLiveObjectLeave(outer);
  EXPECT_TRUE(kyrIsLiveObject(inner));
  EXPECT_TRUE(kyrIsLiveObject(shared));
  EXPECT_TRUE(kyrIsLiveObject(outer + 133));
  EXPECT_FALSE(kyrIsLiveObject(outer));
  EXPECT_FALSE(kyrIsLiveObject(outer + 64));  // the block went with its owner
  kyrLiveObjectLeave(inner);
  EXPECT_FALSE(kyrIsLiveObject(inner));
  EXPECT_FALSE(kyrIsLiveObject(shared));
  EXPECT_FALSE(kyrIsLiveObject(outer + 133));
}

TEST(LiveRegistry, DroppedOrStalePendingBlocksAreNeverClaimed) {
  static Arena arena;
  const unsigned char* dropped = arena.at(0);
  kyrLiveBlockPending(dropped, 128);
  kyrLiveBlockDropped(dropped);
  kyrLiveObjectEnter(dropped, 32);
  EXPECT_TRUE(kyrIsLiveObject(dropped));
  EXPECT_FALSE(kyrIsLiveObject(dropped + 64));
  kyrLiveObjectLeave(dropped);

  // A part that does not fit the pending block leaves it pending for its own object.
  const unsigned char* block = arena.at(4096);
  kyrLiveBlockPending(block, 64);
  const unsigned char* outside = arena.at(8192);
  kyrLiveObjectEnter(outside, 32);
  EXPECT_FALSE(kyrIsLiveObject(block));
  kyrLiveObjectEnter(block, 32);
  EXPECT_TRUE(kyrIsLiveObject(block + 40));
  kyrLiveObjectLeave(block);
  kyrLiveObjectLeave(outside);
  EXPECT_FALSE(kyrIsLiveObject(block + 40));
}

TEST(LiveRegistry, ManyObjectsEnterAndLeaveInAnyOrder) {
  static std::vector<unsigned char> heap(64 * 1024);
  const int64_t before = kyrLiveObjectCount();
  std::vector<const unsigned char*> parts;
  for (size_t at = 0; at + 96 <= heap.size(); at += 96) {
    kyrLiveBlockPending(heap.data() + at, 96);
    kyrLiveObjectEnter(heap.data() + at + 16, 16);
    kyrLiveObjectAddress(heap.data() + at + 16, heap.data() + at + 8);
    parts.push_back(heap.data() + at + 16);
  }
  EXPECT_EQ(kyrLiveObjectCount(), before + int64_t(parts.size()));
  // Every other object leaves first, the rest after: the survivors still answer.
  for (size_t i = 0; i < parts.size(); i += 2) kyrLiveObjectLeave(parts[i]);
  for (size_t i = 0; i < parts.size(); ++i) EXPECT_EQ(kyrIsLiveObject(parts[i] + 40), i % 2 == 1) << i;
  for (size_t i = 1; i < parts.size(); i += 2) kyrLiveObjectLeave(parts[i]);
  EXPECT_EQ(kyrLiveObjectCount(), before);
  EXPECT_FALSE(kyrIsLiveObject(heap.data() + 24));
}

TEST(LiveRegistry, AddressesGoToTheirOwnObjectAndNeverToOneThatLeft) {
  static Arena arena;
  const unsigned char* first = arena.at(256);
  const unsigned char* second = arena.at(512);
  kyrLiveObjectEnter(first, 32);
  kyrLiveObjectEnter(second, 32);
  // An address of the older object while a newer one was entered last.
  kyrLiveObjectAddress(first, first + 64);
  kyrLiveObjectLeave(first);
  EXPECT_FALSE(kyrIsLiveObject(first + 64));
  EXPECT_TRUE(kyrIsLiveObject(second));

  // The newest object leaves: an address given for it afterwards registers nothing, and its record
  // serves the next object without the stale address.
  kyrLiveObjectLeave(second);
  kyrLiveObjectAddress(second, second + 64);
  EXPECT_FALSE(kyrIsLiveObject(second + 64));
  kyrLiveObjectEnter(first, 32);
  kyrLiveObjectAddress(first, first);  // its own address: entered already
  EXPECT_FALSE(kyrIsLiveObject(second + 64));
  kyrLiveObjectLeave(first);
  EXPECT_FALSE(kyrIsLiveObject(first));
}

// Blocks of the object heap keep their own state: the object claims its block on entering.
TEST(LiveRegistry, ObjectHeapBlockIsLiveFromEnteringToLeaving) {
  const int64_t before = kyrLiveObjectCount();
  auto* block = static_cast<unsigned char*>(kyrObjectBlockAlloc(200));
  ASSERT_NE(block, nullptr);
  EXPECT_FALSE(kyrIsLiveObject(block));  // pending: nothing constructed yet
  const unsigned char* part = block + 48;
  kyrLiveObjectEnter(part, 32);
  kyrLiveObjectEnter(part, 32);  // entered twice counts once
  EXPECT_EQ(kyrLiveObjectCount(), before + 1);
  for (size_t offset : {size_t(0), size_t(7), size_t(48), size_t(199)}) EXPECT_TRUE(kyrIsLiveObject(block + offset)) << offset;

  // A member object inside the claimed block keeps its own address past its container.
  const unsigned char* inner = block + 120;
  kyrLiveObjectEnter(inner, 16);
  kyrLiveObjectLeave(part);
  EXPECT_FALSE(kyrIsLiveObject(block + 8));
  EXPECT_TRUE(kyrIsLiveObject(inner));
  kyrLiveObjectLeave(inner);
  EXPECT_FALSE(kyrIsLiveObject(inner));
  EXPECT_EQ(kyrLiveObjectCount(), before);

  // A left block is not claimed again, and a freed one answers nothing.
  kyrLiveObjectEnter(part, 32);
  EXPECT_FALSE(kyrIsLiveObject(block + 8));
  kyrLiveObjectLeave(part);
  kyrObjectBlockFree(block);
  EXPECT_FALSE(kyrIsLiveObject(part));
}

TEST(LiveRegistry, ObjectHeapBlockNotHoldingThePartStaysPending) {
  auto* block = static_cast<unsigned char*>(kyrObjectBlockAlloc(64));
  ASSERT_NE(block, nullptr);
  kyrLiveObjectEnter(block + 48, 32);  // runs past the block's end
  EXPECT_TRUE(kyrIsLiveObject(block + 48));
  EXPECT_FALSE(kyrIsLiveObject(block + 8));
  kyrLiveObjectEnter(block, 32);
  EXPECT_TRUE(kyrIsLiveObject(block + 8));
  kyrLiveObjectLeave(block);
  kyrLiveObjectLeave(block + 48);
  kyrObjectBlockFree(block);
}

// Objects registering the same interfaces share one list; a change to one object's list is its own.
TEST(InterfaceLists, SameRegistrationsShareAListAndChangesStayWithTheirObject) {
  const GUID a = {1, 0, 0, {0}}, b = {2, 0, 0, {0}};
  KyrIIDList first{}, second{};
  kyrIIDListInit(&first);
  kyrIIDListInit(&second);
  for (KyrIIDList* list : {&first, &second}) {
    kyrIIDListRegister(list, &a, 0);
    kyrIIDListRegister(list, &b, 16);
  }
  EXPECT_EQ(first.m_pImpl, second.m_pImpl);

  EXPECT_TRUE(kyrIIDListRemove(&first, &a));
  EXPECT_FALSE(kyrIIDListRemove(&first, &a));
  kyrIIDListRegister(&second, &b, 24);  // a new offset for a listed identifier keeps its place
  EXPECT_FALSE(kyrIIDListFind(&first, &a, nullptr));
  ptrdiff_t offset = 0;
  ASSERT_TRUE(kyrIIDListFind(&second, &a, &offset));
  GUID at{};
  ASSERT_TRUE(kyrIIDListAt(&second, 1, &at, &offset));
  EXPECT_EQ(at, b);
  EXPECT_EQ(offset, 24);
  ASSERT_TRUE(kyrIIDListFind(&first, &b, &offset));
  EXPECT_EQ(offset, 16);

  KyrIIDList copy{};
  kyrIIDListInit(&copy);
  kyrIIDListCopy(&copy, &second);
  EXPECT_EQ(kyrIIDListCount(&copy), 2);
  for (KyrIIDList* list : {&first, &second, &copy}) kyrIIDListDestroy(list);
}
