// Restore points and lazily looked-up objects of a distribution's satellites.
#include <gtest/gtest.h>

#include <vector>

#include "distribution/kyLazyObject.h"
#include "distribution/kyRestoreable.h"
#include "kytyp/IKyObjectsManager.h"
#include "testsupport/KyDocumentTest.h"

namespace {
struct Recorder : KyrTiny::IRestoreable {
  Recorder(std::vector<int>& log, int tag, HRESULT answer, int* alive = nullptr)
      : log(log), tag(tag), answer(answer), alive(alive) {
    if (alive) ++*alive;
  }
  ~Recorder() override {
    if (alive) --*alive;
  }
  HRESULT Restore() override {
    log.push_back(tag);
    return answer;
  }
  std::vector<int>& log;
  int tag;
  HRESULT answer;
  int* alive;
};

TEST(Restoreable, CompoundRestoresEveryPartOnceInOrder) {
  std::vector<int> log;
  CompoundRestoreable empty;
  EXPECT_EQ(empty.Restore(), S_OK);

  CompoundRestoreable compound;
  RestoreablePtr failing(new Recorder(log, 1, E_FAIL));
  RestoreablePtr second(new Recorder(log, 2, S_OK));
  compound.Add(failing);
  compound.Add(second);
  compound.Add(failing);
  compound.Add(NullRestoreable::Shared());
  compound.Add(NullRestoreable::Shared());
  EXPECT_EQ(compound.GetCount(), 3u);
  EXPECT_EQ(compound.Restore(), S_OK);
  EXPECT_EQ(log, (std::vector<int>{1, 2}));
  // Restoring does not use the point up.
  EXPECT_EQ(compound.Restore(), S_OK);
  EXPECT_EQ(log.size(), 4u);

  compound.Remove(RestoreablePtr(new Recorder(log, 3, S_OK)));
  EXPECT_EQ(compound.GetCount(), 3u);
  compound.Remove(failing);
  log.clear();
  compound.Restore();
  EXPECT_EQ(log, (std::vector<int>{2}));
  EXPECT_EQ(NullRestoreable::Shared()->Restore(), S_FALSE);
}

TEST(Restoreable, LastHolderFreesTheCompoundAndItsParts) {
  std::vector<int> log;
  int alive = 0;
  RestoreablePtr kept(new Recorder(log, 1, S_OK, &alive));
  {
    auto* compound = new CompoundRestoreable();
    RestoreablePtr holder(compound);
    compound->Add(kept);
    compound->Add(RestoreablePtr(new Recorder(log, 2, S_OK, &alive)));
    EXPECT_EQ(alive, 2);
    RestoreablePtr copy = holder;
    EXPECT_EQ(copy.use_count(), 2);
  }
  EXPECT_EQ(alive, 1);
  EXPECT_EQ(kept.use_count(), 1);
}

// The document's container over the objects manager.
struct ManagerContainer : KyrTiny::IKyObjectsContainer {
  HRESULT getObject(const kyrWorkID& id, IKyObject** object) override {
    *object = gpKyObjManager->getObject(id);
    return *object ? S_OK : S_FALSE;
  }
  HRESULT addObject(IKyObject* object) override { return gpKyObjManager->addObject(object); }
  HRESULT eraseObject(const kyrWorkID& id) override { return gpKyObjManager->eraseObject(id); }
};

class LazyObjectTest : public KyDocumentTest {};

TEST_F(LazyObjectTest, AttachResolveAndErase) {
  LazyObject lazy;
  EXPECT_FALSE(lazy.IsNew());
  EXPECT_EQ(lazy.Get(), nullptr);
  lazy.Erase();
  EXPECT_EQ(lazy.GetID(), kyrWorkID());

  IKyObject* line = make(IID_IKyLine);
  lazy.Attach(line);
  EXPECT_TRUE(lazy.IsNew());
  EXPECT_EQ(lazy.GetID(), line->ID());
  ManagerContainer container;
  lazy.Resolve(&container);
  EXPECT_FALSE(lazy.IsNew());
  MObjPtr<IKyDbObject> held(lazy.Get(), false);
  ASSERT_TRUE(held);
  EXPECT_EQ(held->ID(), line->ID());

  // A missing container changes nothing.
  lazy.Attach(line);
  lazy.Resolve(nullptr);
  EXPECT_TRUE(lazy.IsNew());

  LazyObject copy = lazy;
  lazy.Erase();
  EXPECT_EQ(lazy.GetID(), kyrWorkID());
  EXPECT_FALSE(lazy.IsNew());
  // The erased object is gone from the document: looking its identifier up again finds nothing.
  copy.Resolve(&container);
  EXPECT_EQ(MObjPtr<IKyDbObject>(copy.Get(), false).p, nullptr);
  EXPECT_FALSE(copy.IsNew());
}

TEST_F(LazyObjectTest, ObjectOutsideADocumentIsHeldButNotFound) {
  IKyObject* loose = make(IID_IKyLine, false);
  LazyObject lazy;
  lazy.Attach(loose);
  EXPECT_TRUE(lazy.IsNew());
  LazyObject copy = lazy;
  lazy = LazyObject();
  MObjPtr<IKyDbObject> held(copy.Get(), false);
  const bool hasDbFace = MComQIPtr<IKyDbObject, &IID_IKyDbObject>(loose).p != nullptr;
  EXPECT_EQ(held.p != nullptr, hasDbFace);
}
}  // namespace
