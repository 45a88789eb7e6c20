// The runtime's allocator, block chains, string buffers and the debug-monitor datagram.
#include <gtest/gtest.h>

#include <cwchar>

#include "kyrrt/KyrDebugWire.h"
#include "kyrrt/KyrRuntime.h"
#include "kyrrt/KyrStringW.h"

TEST(RuntimeMem, ReallocKeepsContentsAndFailuresAreInjectable) {
  const int64_t live = kyrMemLiveBlocks();
  KyrMem* mem = KyrMem::instance();
  auto* p = static_cast<char*>(mem->alloc(4, "t", 1, false));
  std::memcpy(p, "abc", 4);
  p = static_cast<char*>(mem->realloc(p, 4000, "t", 2));
  EXPECT_STREQ(p, "abc");
  kyrMemFailAfter(1);
  EXPECT_EQ(mem->realloc(p, 8000, "t", 3), nullptr);
  EXPECT_STREQ(p, "abc");  // the old block survives a failed request
  mem->free(p, "t", 4, 0);
  EXPECT_EQ(kyrMemLiveBlocks(), live);
  EXPECT_EQ(mem->alloc(SIZE_MAX, "t", 5, false), nullptr);
}

TEST(RuntimeMem, BlockChainsLinkAtTheHeadAndReleaseTogether) {
  const int64_t live = kyrMemLiveBlocks();
  void* chain = nullptr;
  void* first = kyrBlockChainAlloc(&chain, 10, 24);
  void* second = kyrBlockChainAlloc(&chain, 10, 24);
  EXPECT_EQ(chain, second);
  EXPECT_EQ(*static_cast<void**>(second), first);
  EXPECT_EQ(kyrBlockChainAlloc(&chain, SIZE_MAX / 8, 16), nullptr);
  EXPECT_EQ(kyrBlockChainAlloc(&chain, 0, 16), nullptr);
  kyrBlockChainRelease(&chain);
  EXPECT_EQ(chain, nullptr);
  EXPECT_EQ(kyrMemLiveBlocks(), live);
}

TEST(RuntimeStrings, SharedBuffersAndHash) {
  wchar_t* a = *kyrStrEmpty();
  kyrStrAssignText(&a, L"hello");
  wchar_t* b = nullptr;
  kyrStrCopyConstruct(&b, &a);
  EXPECT_EQ(a, b);
  EXPECT_EQ(kyrStrLength(&b), 5);
  kyrStrRelease(&a);
  EXPECT_STREQ(kyrStrBuffer(&b), L"hello");
  kyrStrRelease(&b);
  EXPECT_EQ(b, *kyrStrEmpty());
  EXPECT_EQ(kyrHashText(L"abc"), kyrHashText(L"abc"));
  EXPECT_NE(kyrHashText(L"abc"), kyrHashText(L"abd"));
  EXPECT_EQ(kyrHashText(nullptr), kyrHashText(L""));
}

TEST(RuntimeStrings, PrepareRunReusesOnlyAnUnsharedBufferWithRoom) {
  wchar_t* a = *kyrStrEmpty();
  kyrStrAssignText(&a, L"hello");
  const wchar_t* buffer = a;
  wchar_t* chars = kyrStrPrepareRun(&a, 3);
  EXPECT_EQ(chars, buffer);
  std::wmemcpy(chars, L"abc", 3);
  EXPECT_STREQ(a, L"abc");
  EXPECT_EQ(kyrStrLength(&a), 3);

  // A shared buffer stays with the other string; a longer run needs a fresh one.
  wchar_t* b = nullptr;
  kyrStrCopyConstruct(&b, &a);
  EXPECT_NE(kyrStrPrepareRun(&a, 2), b);
  EXPECT_STREQ(b, L"abc");
  EXPECT_NE(kyrStrPrepareRun(&b, 6), buffer);
  EXPECT_EQ(kyrStrLength(&b), 6);

  EXPECT_EQ(kyrStrPrepareRun(&a, 0), nullptr);
  EXPECT_EQ(a, *kyrStrEmpty());
  kyrStrRelease(&b);
}

TEST(DebugWire, RoundTripAndRejection) {
  KyrDebugRecord r;
  r.processId = 12;
  r.threadId = 34;
  r.text = kyrWideToUtf16(L"A\U0001F600", 2);
  r.file = "x.cpp";
  r.line = 56;
  r.flags = 0x8040100;
  r.colour = 190;
  r.executable = u"kyrcad";
  std::vector<uint8_t> wire;
  ASSERT_TRUE(kyrDebugWireEncode(r, wire));
  EXPECT_EQ(wire.size(), kyrDebugWireHeader + 2 * 3 + 5 + 2 * 6);
  KyrDebugRecord back;
  ASSERT_TRUE(kyrDebugWireDecode(wire.data(), wire.size(), back));
  EXPECT_EQ(kyrUtf16ToWide(back.text), L"A\U0001F600");
  EXPECT_EQ(back.file, "x.cpp");
  EXPECT_EQ(back.line, 56u);
  EXPECT_EQ(back.executable, u"kyrcad");
  EXPECT_EQ(back.constant, 1500u);
  EXPECT_FALSE(kyrDebugWireDecode(wire.data(), wire.size() - 1, back));
  EXPECT_FALSE(kyrDebugWireDecode(wire.data(), 10, back));
  wire[0] ^= 1;
  EXPECT_FALSE(kyrDebugWireDecode(wire.data(), wire.size(), back));
  r.text.assign(100000, u'x');  // a long text is cut to fit one datagram
  ASSERT_TRUE(kyrDebugWireEncode(r, wire));
  EXPECT_LE(wire.size(), kyrDebugWireMax);
  ASSERT_TRUE(kyrDebugWireDecode(wire.data(), wire.size(), back));
}

TEST(RuntimeMem, MemoryLimitComesFromTheEnvironmentElseThePhysicalMemory) {
  ::unsetenv("KYR_MEMORY_LIMIT");
  const uint64_t physical = kyrMemoryLimit();
  EXPECT_GT(physical, uint64_t(1) << 20);
  const struct {
    const char* text;
    uint64_t bytes;
  } cases[] = {{"2048", 2048},        {"64K", 64 << 10}, {"3m", 3 << 20}, {"2G", uint64_t(2) << 30},
               {"12X", physical},     {"", physical},    {"-5", physical}, {"5MB", physical},
               {"99999999999999999999G", physical}};
  for (const auto& c : cases) {
    ::setenv("KYR_MEMORY_LIMIT", c.text, 1);
    EXPECT_EQ(kyrMemoryLimit(), c.bytes) << c.text;
  }
  ::unsetenv("KYR_MEMORY_LIMIT");
}
