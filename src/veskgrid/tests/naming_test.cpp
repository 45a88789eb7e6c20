// Naming ranges and the operations on whole axis names.
#include <gtest/gtest.h>

#include "naming/NamingRanges.h"
#include "tests/naming_fixture.h"

namespace {
const wchar_t kA[] = L"\u0410", kB[] = L"\u0411", kV[] = L"\u0412", kG[] = L"\u0413", kD[] = L"\u0414";
const wchar_t kZh[] = L"\u0416", kI[] = L"\u0418", kYa[] = L"\u042F", kN[] = L"\u041D";
const wchar_t kAA[] = L"\u0410\u0410", kBB[] = L"\u0411\u0411", kAAA[] = L"\u0410\u0410\u0410";
const wchar_t kYaYa[] = L"\u042F\u042F", kSmallB[] = L"\u0431", kC = L'\u0441';

std::wstring w(const wchar_t* a, const std::wstring& b = L"") { return std::wstring(a) + b; }

KyrStringW stepped(const std::wstring& name, bool backward) {
  KyrStringW s(name);
  NamingRangeCache::instance().stepName(s, backward);
  return s;
}

struct StepCase {
  std::wstring from, to;
  bool backward;
};

void expectSteps(const std::vector<StepCase>& cases) {
  for (const StepCase& c : cases)
    EXPECT_EQ(stepped(c.from, c.backward).str(), c.to) << "from '" << KyrStringW(c.from).c_str() << "'";
}

// Steps every settings layout must give with the Cyrillic alphabet of the built-in set.
const std::vector<StepCase>& cyrillicSteps() {
  static const std::vector<StepCase> cases = {
      {L"9", L"10", false},        {L"99", L"100", false},     {L"199", L"200", false},
      {L"10", L"9", true},         {L"100", L"99", true},      {L"1", L"", true},
      {L"0", L"9", true},          {w(kA, L"9"), w(kA, L"10"), false},
      {kYa, kAA, false},           {kZh, kI, false},           {kAA, kBB, false},
      {kYaYa, kAAA, false},        {kB, kA, true},             {kAA, kYa, true},
      {kBB, kAA, true},            {kA, L"", true},            {w(L"1", kA), w(L"1", kB), false},
      {w(kB, L"/1"), w(kB, L"/2"), false},                     {w(kB, L"/1"), kB, true},
      {kSmallB, w(kSmallB, L"1"), false},                      {kSmallB, kSmallB, true},
      {L"", L"1", false},          {w(L"2", std::wstring(1, kC)), w(L"3", std::wstring(1, kC)), false},
      {w(kB, L"'"), w(kB, L"'1"), false},
  };
  return cases;
}

const char kShippedLayout[] = "";  // marker: the shipped settings
const char kNoAlphabets[] = "<ConstructionAxes><DefaultDigit>1</DefaultDigit></ConstructionAxes>";
const char kOnlyAllowed[] =
    "<ConstructionAxes><AllowedLetters>\u0410\u0411\u0412\u0413\u0414\u0415\u0416\u0418\u041A\u041B\u041C\u041D\u041F"
    "\u0420\u0421\u0422\u0423\u0424\u0428\u042D\u042E\u042F</AllowedLetters><DefaultLetter>\u0410</DefaultLetter>"
    "</ConstructionAxes>";
}  // namespace

class NamingLayouts : public ::testing::TestWithParam<const char*> {};

TEST_P(NamingLayouts, StepsNamesInEveryRange) {
  const std::string layout = GetParam();
  std::unique_ptr<NamingSettingsScope> scope =
      layout.empty() ? std::make_unique<NamingSettingsScope>() : std::make_unique<NamingSettingsScope>(layout);
  expectSteps(cyrillicSteps());
  NamingRangeCache& cache = NamingRangeCache::instance();
  EXPECT_EQ(cache.getRange(chunk_naming_type_letters, KyrStringW())->firstName().str(), std::wstring(kA));
  EXPECT_EQ(cache.getRange(chunk_naming_type_digits, KyrStringW())->firstName().str(), L"1");
  // Conversion keeps the position: ББ is the 24th name.
  KyrStringW out;
  cache.convertName(KyrStringW(kBB), out, chunk_naming_type_digits, KyrStringW());
  EXPECT_EQ(out.str(), L"24");
  cache.convertName(KyrStringW(L"24"), out, chunk_naming_type_letters, KyrStringW());
  EXPECT_EQ(out.str(), std::wstring(kBB));
}

INSTANTIATE_TEST_SUITE_P(Settings, NamingLayouts, ::testing::Values(kShippedLayout, kNoAlphabets, kOnlyAllowed));

TEST(NamingRanges, BuiltInAlphabetWhenTheSettingsHaveNone) {
  NamingSettingsScope scope(kNoAlphabets);
  auto* range = dynamic_cast<LetterNamingRange*>(NamingRangeCache::instance().getRange(chunk_naming_type_letters, KyrStringW()));
  ASSERT_NE(range, nullptr);
  EXPECT_EQ(range->letters(), std::wstring(kBuiltInAxisLetters));
  EXPECT_EQ(range->letters().size(), 22u);
}

TEST(NamingRanges, LatinRangeOfATestDocument) {
  NamingSettingsScope scope(
      "<ConstructionAxes><LetterRanges><default>cyr</default>"
      "<LetterRange id=\"cyr\" loc=\"Cyrillic\">\u0410\u0411\u0412</LetterRange>"
      "<LetterRange id=\"abc\">ABC</LetterRange></LetterRanges></ConstructionAxes>");
  NamingRangeCache& cache = NamingRangeCache::instance();
  INamingRange* abc = cache.getRange(chunk_naming_type_letters, KyrStringW(L"abc"));
  EXPECT_EQ(abc->firstName().str(), L"A");
  EXPECT_EQ(abc->getLoc().str(), L"");
  const std::vector<StepCase> cases = {{L"C", L"AA", false}, {L"AA", L"C", true}, {L"A", L"", true}, {L"B", L"C", false}};
  for (const StepCase& c : cases) {
    KyrStringW s(c.from);
    abc->step(s, c.backward);
    EXPECT_EQ(s.str(), c.to);
  }
  // The default id and the id the default names give one range; the default's loc is read.
  INamingRange* byDefault = cache.getRange(chunk_naming_type_letters, KyrStringW());
  EXPECT_EQ(byDefault, cache.getRange(chunk_naming_type_letters, KyrStringW(L"cyr")));
  EXPECT_EQ(byDefault->getLoc().str(), L"Cyrillic");
  // Candidates: the empty id, the cached ranges, then the settings' ids.
  const std::vector<KyrStringW> ids = cache.rangeIds(chunk_naming_type_letters);
  ASSERT_EQ(ids.size(), 3u);
  EXPECT_EQ(ids[0].str(), L"");
  EXPECT_EQ(ids[1].str(), L"abc");
  EXPECT_EQ(ids[2].str(), L"cyr");
  // The chunk dialog's list: the named ranges, then the one asked for unless listed.
  const std::vector<KyrStringW> available = cache.availableRangeIds(chunk_naming_type_letters, KyrStringW(L"other"));
  ASSERT_EQ(available.size(), 3u);
  EXPECT_EQ(available[2].str(), L"other");
  EXPECT_EQ(cache.availableRangeIds(chunk_naming_type_letters, KyrStringW()).size(), 2u);
  // A Latin name is found in the range that holds it; stepping finds it too.
  int32_t type = 0;
  KyrStringW id;
  cache.findRangeOf(KyrStringW(L"BB"), type, id);
  EXPECT_EQ(type, chunk_naming_type_letters);
  EXPECT_EQ(id.str(), L"abc");
  EXPECT_EQ(stepped(L"C", false).str(), L"AA");
}

TEST(NamingRanges, AnIdWithQuotesAndBracketsFindsNoRangeAndFallsBack) {
  NamingSettingsScope scope;
  NamingRangeCache& cache = NamingRangeCache::instance();
  for (const wchar_t* id : {L"\"]|//*[@id=\"", L"cyrillic\"] | //LetterRange[@id=\"latin", L"latin'"}) {
    INamingRange* range = cache.getRange(chunk_naming_type_letters, KyrStringW(id));
    EXPECT_EQ(range->firstName().str(), std::wstring(kA)) << id;
    KyrStringW s(kYa);
    range->step(s, false);
    EXPECT_EQ(s.str(), std::wstring(kAA)) << id;
  }
  // The shipped default range is the built-in alphabet.
  auto* shipped = dynamic_cast<LetterNamingRange*>(cache.getRange(chunk_naming_type_letters, KyrStringW()));
  ASSERT_NE(shipped, nullptr);
  EXPECT_EQ(shipped->letters(), std::wstring(kBuiltInAxisLetters));
  EXPECT_EQ(cache.defaultRangeId(chunk_naming_type_letters).str(), L"cyrillic");
  // The plain id of the same document still selects its range.
  EXPECT_EQ(cache.getRange(chunk_naming_type_letters, KyrStringW(L"latin"))->firstName().str(), L"A");
}

TEST(NamingRanges, DigitAndEmptyRanges) {
  NamingSettingsScope scope("<ConstructionAxes><DefaultDigit>01</DefaultDigit></ConstructionAxes>");
  NamingRangeCache& cache = NamingRangeCache::instance();
  INamingRange* digits = cache.getRange(chunk_naming_type_digits, KyrStringW());
  EXPECT_EQ(digits->firstName().str(), L"01");
  KyrStringW s = digits->firstName();
  digits->step(s, false);
  EXPECT_EQ(s.str(), L"02");
  EXPECT_NE(digits, cache.getRange(chunk_naming_type_digits, KyrStringW(L"other")));
  EXPECT_TRUE(digits->isValid(KyrStringW()));
  EXPECT_FALSE(digits->contains(KyrStringW()));
  INamingRange* none = cache.getRange(chunk_naming_type_digits_or_letters, KyrStringW());
  EXPECT_FALSE(none->contains(KyrStringW(L"1")));
  EXPECT_TRUE(none->firstName().IsEmpty());
  EXPECT_FALSE(cache.getRange(chunk_naming_type_letters, KyrStringW())->isValid(KyrStringW()));
}

TEST(NameOperations, CIndexCompoundNamesAndChecks) {
  NamingSettingsScope scope;
  NamingRangeCache& cache = NamingRangeCache::instance();
  KyrStringW name(std::wstring(L"5") + kC);
  EXPECT_FALSE(NamingRangeCache::addCIndex(name));
  KyrStringW empty;
  EXPECT_FALSE(NamingRangeCache::removeCIndex(empty));
  KyrStringWList parts;
  parts.Add(KyrStringW(kB));
  parts.Add(KyrStringW());
  EXPECT_EQ(NamingRangeCache::joinName(parts).str(), std::wstring(kB));

  const KyrStringW none;
  struct Check {
    std::wstring name;
    bool valid;
  };
  const std::vector<Check> letters = {{kB, true},
                                      {w(kBB, std::wstring(1, kC)), true},
                                      {w(kB, L"/1"), true},
                                      {w(kB, std::wstring(1, kC) + L"/12" + kC), true},
                                      {w(kB, kA), false},
                                      {w(kB, L"/") + kV, false},
                                      {w(kB, L"/1/2"), false},
                                      {L"", false}};
  for (const Check& c : letters) EXPECT_EQ(cache.isValidName(KyrStringW(c.name), chunk_naming_type_letters, none), c.valid);

  int32_t type = -1;
  KyrStringW id(L"x");
  cache.findRangeOf(KyrStringW(L"12"), type, id);
  EXPECT_EQ(type, chunk_naming_type_digits);
  EXPECT_TRUE(id.IsEmpty());
  cache.findRangeOf(KyrStringW(kBB), type, id);
  EXPECT_EQ(type, chunk_naming_type_letters);
  EXPECT_TRUE(id.IsEmpty());
}

TEST(NameOperations, ConvertsKeepingThePosition) {
  NamingSettingsScope scope;
  NamingRangeCache& cache = NamingRangeCache::instance();
  const std::wstring c(1, kC);
  struct Case {
    std::wstring from;
    int32_t type;
    std::wstring to;
  };
  const std::vector<Case> cases = {{kV, chunk_naming_type_digits, L"3"},   {L"3", chunk_naming_type_letters, kV},
                                   {L"12", chunk_naming_type_letters, kN}, {L"23", chunk_naming_type_letters, kAA},
                                   {kAA, chunk_naming_type_digits, L"23"}, {w(kG, L"/2"), chunk_naming_type_digits, L"4/2"},
                                   {L"5" + c, chunk_naming_type_letters, w(kD, c)},
                                   {L"", chunk_naming_type_digits, L""},   {L"#", chunk_naming_type_letters, kA}};
  for (const Case& k : cases) {
    KyrStringW out;
    cache.convertName(KyrStringW(k.from), out, k.type, KyrStringW());
    EXPECT_EQ(out.str(), k.to) << KyrStringW(k.from).c_str();
  }
}
