// Template elements, the searcher that makes them, the list and the global.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "kytyp/KYRGeometry.h"
#include "qdcore/QDCore.h"

namespace {
constexpr double kPi = 3.14159265358979323846;

void addLine(IVectorStorage* s, const MLine& l) {
  CVector* v = CreateVector(l);
  s->add(v);
  v->Release();
}

ITemplate* search(IVectorStorage* s, long& hr) {
  ISearcher* searcher = CreateSearcher();
  ITemplate* t = reinterpret_cast<ITemplate*>(1);
  hr = searcher->createTemplate(s, &t, kQDSearcherKeepSymbol);
  searcher->Release();
  return t;
}

TEST(Searcher, DoorSymbolGivesItsOuterOutline) {
  IVectorStorage* s = CreateVectorStorage();
  addLine(s, MLine({0, 0}, {0, 1}));                       // the open leaf
  addLine(s, MLine({1, 0}, {0, 1}, std::tan(kPi / 8)));  // its swing
  addLine(s, MLine({-0.1, 0}, {1.1, 0}));                  // the threshold with both jambs
  long hr = -1;
  ITemplate* t = search(s, hr);
  ASSERT_EQ(hr, 0);
  ASSERT_NE(t, nullptr);
  MLineArray contour;
  t->getContour(contour);
  EXPECT_EQ(contour.GetSize(), 3);
  EXPECT_TRUE(MIsContourCW(contour));
  EXPECT_NEAR(MGetContourArea(contour), -kPi / 4, 1e-9);
  IVectorStorage* symbol = t->getVectorStorage();
  EXPECT_EQ(symbol->count(), 3);
  symbol->Release();
  t->Release();
  s->Release();
}

TEST(Searcher, LinesWithoutContourGiveTheirBoundsAndEmptyFails) {
  IVectorStorage* s = CreateVectorStorage();
  VectorStorage_addUnitCross(s);
  long hr = -1;
  ITemplate* t = search(s, hr);
  ASSERT_EQ(hr, 0);
  MLineArray contour;
  t->getContour(contour);
  EXPECT_EQ(contour.GetSize(), 4);
  EXPECT_TRUE(MIsContourCW(contour));
  EXPECT_NEAR(MGetContourArea(contour), -4.0, 1e-12);
  const FRect e = contour.extents();
  EXPECT_EQ(e.left, -1.0);
  EXPECT_EQ(e.top, 1.0);
  t->Release();

  s->clear();
  t = search(s, hr);
  EXPECT_NE(hr, 0);
  EXPECT_EQ(t, nullptr);
  ISearcher* searcher = CreateSearcher();
  EXPECT_NE(searcher->createTemplate(nullptr, &t, 1), 0);
  EXPECT_EQ(searcher->createTemplate(s, nullptr, 1), E_POINTER);
  searcher->Release();
  s->Release();
}

TEST(Template, KeepsNamedBinaryParameters) {
  ITemplate* t = CreateTemplate();
  t->setType(27);
  t->setName(L"Floor");
  t->setIdText(L"{ID}");
  t->setKey(5);
  EXPECT_EQ(t->getType(), 27);
  EXPECT_EQ(t->getName(), L"Floor");
  EXPECT_EQ(t->getIdText(), L"{ID}");
  EXPECT_EQ(t->getKey(), 5);

  const double height = 2.8;
  EXPECT_EQ(t->setParameter(L"Height", &height, sizeof height), S_OK);
  const char layer[] = "Walls";
  EXPECT_EQ(t->setParameter(L"LayerName", layer, sizeof layer), S_OK);
  uint32_t size = 0;
  ASSERT_EQ(t->getParameter(L"LayerName", nullptr, &size), 0);
  EXPECT_EQ(size, 6u);  // the text and its terminating zero
  std::vector<char> text(size);
  ASSERT_EQ(t->getParameter(L"LayerName", text.data(), &size), 0);
  EXPECT_STREQ(text.data(), "Walls");
  double h = 0;
  size = sizeof h;
  ASSERT_EQ(t->getParameter(L"Height", &h, &size), 0);
  EXPECT_EQ(h, 2.8);
  char small[2];
  size = sizeof small;
  EXPECT_EQ(t->getParameter(L"LayerName", small, &size), E_INVALIDARG);
  EXPECT_EQ(size, 6u);
  EXPECT_EQ(t->getParameter(L"Group2", nullptr, &size), E_FAIL);
  EXPECT_EQ(t->getParameter(L"Height", nullptr, nullptr), E_POINTER);
  EXPECT_EQ(t->setParameter(L"Height", nullptr, 4), E_POINTER);
  EXPECT_TRUE(t->removeParameter(L"Height"));
  EXPECT_EQ(t->getParameterCount(), 1);

  void* q = nullptr;
  EXPECT_EQ(t->QueryInterface(IID_ITemplate, &q), S_OK);
  EXPECT_EQ(q, t);
  t->Release();
  EXPECT_EQ(t->QueryInterface(IID_ISearcher, &q), E_NOINTERFACE);
  t->Release();
}

// A library as the outside library module would give one; the interface is all the core has.
class FakeLibrary : public ITemplatesLibrary {
public:
  HRESULT QueryInterface(REFIID, void**) override { return E_NOINTERFACE; }
  ULONG AddRef() override { return 1; }
  ULONG Release() override { return 1; }
  int getTemplateCount() override { return int(m_items.size()); }
  ITemplate* getTemplate(int i) override {
    if (i < 0 || i >= getTemplateCount()) return nullptr;
    m_items[size_t(i)]->AddRef();
    return m_items[size_t(i)];
  }
  ITemplate* findTemplate(const wchar_t* name) override {
    for (ITemplate* t : m_items)
      if (t->getName() == name) return t->AddRef(), t;
    return nullptr;
  }
  uint32_t compare(ITemplate* a, ITemplate* b) override { return (a->getType() != b->getType() ? 1u : 0u) | (a->getName() != b->getName() ? 2u : 0u); }
  long registerTemplate(ITemplate* t) override {
    if (!t) return E_POINTER;
    t->AddRef();
    m_items.push_back(t);
    return 0;
  }
  ~FakeLibrary() {
    for (ITemplate* t : m_items) t->Release();
  }

private:
  std::vector<ITemplate*> m_items;
};

TEST(TemplatesLibrary, RegistersFindsAndCompares) {
  FakeLibrary lib;
  ITemplate* a = CreateTemplate();
  a->setName(L"Door 900");
  ASSERT_EQ(lib.registerTemplate(a), 0);
  ITemplate* found = lib.findTemplate(L"Door 900");
  EXPECT_EQ(found, a);
  ITemplate* b = CreateTemplate();
  b->setName(L"Door 900");
  EXPECT_EQ(lib.compare(a, b), 0u);
  b->setType(4);
  EXPECT_EQ(lib.compare(a, b), 1u);
  found->Release();
  b->Release();
  a->Release();
}

TEST(MList, KeepsPointersInOrder) {
  IMList* l = CreateList();
  int a = 0, b = 0, c = 0;
  l->add(&a);
  l->add(&c);
  EXPECT_TRUE(l->insertAt(1, &b));
  EXPECT_EQ(l->count(), 3);
  EXPECT_EQ(l->getAt(1), &b);
  EXPECT_EQ(l->find(&c), 2);
  EXPECT_TRUE(l->removeAt(0));
  EXPECT_EQ(l->find(&a), -1);
  EXPECT_EQ(l->getAt(5), nullptr);
  EXPECT_FALSE(l->insertAt(7, &a));
  l->Release();
}

TEST(QDGlobal, StartsEmptyAndHoldsWhatIsSet) {
  EXPECT_EQ(gpQDGlobal, nullptr);
  int manager = 0;
  gpQDGlobal = reinterpret_cast<IQDManager*>(&manager);
  EXPECT_EQ(reinterpret_cast<int*>(gpQDGlobal), &manager);
  gpQDGlobal = nullptr;
}

TEST(VectorStorage, AddsEntriesLinesAndPolylinesAndWalks) {
  IVectorStorage* s = CreateVectorStorage();
  MLineArray lines;
  lines.Add(MLine({0, 0}, {1, 0}));
  lines.Add(MLine({1, 1}, {1, 1}));  // zero length: refused
  EXPECT_EQ(s->add(lines), 1);
  KyrEntityGeometry circle(KyGeCircArc3d(KyGePoint3d(0, 0, 0), KyGeVector3d::kZAxis, 2.0));
  EXPECT_TRUE(s->add(circle, 7));
  EXPECT_FALSE(s->add(KyrEntityGeometry(KyGePoint3d(1, 1, 0)), 0));
  EXPECT_FALSE(s->add(static_cast<CVector*>(nullptr)));
  ASSERT_EQ(s->count(), 2);
  EXPECT_EQ(s->getAt(1)->GetKind(), CVector::kCircle);
  EXPECT_EQ(s->getAt(1)->GetTag(), 7);
  int walked = 0;
  for (s->first(); !s->isEnd(); s->next()) walked += s->current() ? 1 : 0;
  EXPECT_EQ(walked, 2);
  const FRect e = s->extents();
  EXPECT_EQ(e.left, -2.0);

  // A circle in the node storage is closed by itself.
  INodeStorage* nodes = CreateNodeStorage(0);
  ASSERT_EQ(nodes->build(s), 0);
  MLineArray outline;
  ASSERT_TRUE(MGetOutline(outline, nodes));
  EXPECT_NEAR(MGetContourArea(outline), -4 * kPi, 1e-9);
  nodes->Release();
  s->Release();
}
}  // namespace
