// A child writing and committing in a loop is killed at random points; the file keeps the last
// committed state whole.
#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <random>
#include <thread>

#include "kyrnctl/KyPrjQuery.h"
#include "prj_fixture.h"

namespace {

class PrjCrash : public PrjFixture {};

// Each round adds five nodes and sets the root's "round" in one transaction, going on from the
// round the file holds.
[[noreturn]] void writer(const std::wstring& path, int pipeFd) {
  MObjPtr<IKyPrjProject> prj;
  if (FAILED(gpKyPrjManager->openProject(&prj.p, nullptr, kyPrjOpenExisting, nullptr, path.c_str(), nullptr))) _exit(2);
  MObjPtr<IKyPrjNode> root;
  prj->getRootNode(&root.p, L"CM", true);
  KYRVariant stored;
  root->getProperty(L"round", kyPropsObject, stored);
  for (int round = stored.GetAsInt() + 1;; ++round) {
    {
      MObjPtr<IKyPrjTransaction> tr;
      prj->newTransaction(&tr.p);
      for (int i = 0; i < 5; ++i) {
        MObjPtr<IKyPrjNode> n;
        // A writer that cannot go on ends itself, which the test tells from being killed.
        if (FAILED(root->createChild(&n.p, L"N")) || FAILED(n->setProperty(L"round", kyPropsObject, KYRVariant(round)))) _exit(4);
      }
      if (FAILED(root->setProperty(L"round", kyPropsObject, KYRVariant(round)))) _exit(4);
    }
    if (::write(pipeFd, &round, sizeof round) != sizeof round) _exit(3);
  }
}

TEST_F(PrjCrash, KilledWriterLeavesLastCommitWhole) {
  const std::wstring path = file("crash.kyprj");
  {
    MObjPtr<IKyPrjProject> prj;
    ASSERT_EQ(S_OK, gpKyPrjManager->openProject(&prj.p, nullptr, kyPrjCreateNew, nullptr, path.c_str(), nullptr));
    gpKyPrjManager->closeAll();
  }
  std::mt19937 rng(12345);
  std::uniform_int_distribution<int> delay(5, 150);
  int lastSeen = 0;
  for (int attempt = 0; attempt < 6; ++attempt) {
    int fds[2];
    ASSERT_EQ(0, ::pipe(fds));
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      ::close(fds[0]);
      writer(path, fds[1]);
    }
    ::close(fds[1]);
    std::this_thread::sleep_for(std::chrono::milliseconds(delay(rng)));
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself, code " << WEXITSTATUS(status);
    int round = 0;
    while (::read(fds[0], &round, sizeof round) == sizeof round) lastSeen = std::max(lastSeen, round);
    ::close(fds[0]);

    MObjPtr<IKyPrjProject> prj;
    ASSERT_EQ(S_OK, gpKyPrjManager->openProject(&prj.p, nullptr, kyPrjOpenExisting, nullptr, path.c_str(), nullptr));
    MObjPtr<IKyPrjNode> root;
    ASSERT_EQ(S_OK, prj->getRootNode(&root.p, L"CM", false));
    KYRVariant v;
    int committed = 0;
    if (SUCCEEDED(root->getProperty(L"round", kyPropsObject, v))) committed = v.GetAsInt();
    // Every reported commit is there; at most the one in flight beyond it.
    EXPECT_GE(committed, lastSeen);
    EXPECT_LE(committed, lastSeen + 1);
    // Whole rounds only: five nodes for each committed round, five of the last one.
    KyPrjNodeArray nodes;
    root->getChilds(nodes);
    EXPECT_EQ(5 * committed, nodes.GetSize());
    KyPrjNodeArray last;
    root->selectChilds(last, KyPrjQuery::eq(L"round", committed).c_str(), false);
    EXPECT_EQ(committed ? 5 : 0, last.GetSize());
    lastSeen = committed;
    gpKyPrjManager->closeAll();
  }
}

}  // namespace
