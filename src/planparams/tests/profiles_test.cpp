// User profiles: the digest, making a profile current, the reader of "Profiles.xml", the manager's
// profile access and the switch-profile dialog.
#include <gtest/gtest.h>

#include <fstream>

#include "dialogs/DialogServices.h"
#include "kyrcore/KyrSafePtr.h"
#include "profiles/PasswordDigest.h"
#include "profiles/ProfileDialogs.h"
#include "profiles/Profiles.h"
#include "tests/QDParamsFixture.h"
#include "module/Held.h"

namespace {
std::wstring digestOf(const wchar_t* text) {
  wchar_t out[64];
  EXPECT_EQ(MakePasswordDigest(text, out, 64), 1);
  return out;
}

std::wstring profilesXml(const std::wstring& body) {
  return L"<?xml version=\"1.0\"?>\n<qd:Profiles xmlns:qd=\"urn:test\">" + body + L"</qd:Profiles>";
}
}  // namespace

TEST(ProfileDigest, LowNibblesOfMd5OfTheAnsiBytes) {
  EXPECT_EQ(digestOf(L"abc"), L"00100080C020F0006060F0D08010F020");
  EXPECT_EQ(digestOf(L"secret"), L"E0E02040C0000000E0B060002060E090");
  EXPECT_EQ(digestOf(L"пароль"), L"4070904080B0C060F07090A010006040");
  EXPECT_EQ(digestOf(L""), L"");
  EXPECT_EQ(digestOf(nullptr), L"");
  wchar_t small[32];
  EXPECT_EQ(MakePasswordDigest(L"abc", small, 32), 0);
  EXPECT_EQ(MakePasswordDigest(L"", nullptr, 0), 0);
}

class ProfilesTest : public QDParamsFixture {};

TEST_F(ProfilesTest, SetCurrentComparesTheDigestOfTheTypedPassword) {
  start(8);
  struct Case {
    const wchar_t* stored;
    const wchar_t* typed;
    HRESULT expected;
  };
  const std::wstring secret = digestOf(L"secret");
  const Case cases[] = {{L"", L"", 0},          {L"", nullptr, 0},         {L"", L"x", -2},
                        {secret.c_str(), L"secret", 0}, {secret.c_str(), L"", -2}, {secret.c_str(), L"Secret", -2},
                        {secret.c_str(), nullptr, -2}};
  for (const Case& c : cases) {
    MObjPtr<IKyQDProfiles> list = Held<IKyQDProfiles>(new CProfiles());
    MObjPtr<IKyQDProfile> profile = Held(list->AddProfile(L"p"));
    profile->SetPassword(c.stored);
    EXPECT_EQ(list->SetCurrent(profile, c.typed), c.expected);
    MObjPtr<IKyQDProfile> current = Held(list->GetCurrent());
    EXPECT_EQ(current.p == profile.p, c.expected == 0);
  }
}

TEST_F(ProfilesTest, FindProfileMatchesNamesBeforeDescriptions) {
  start(8);
  MObjPtr<IKyQDProfiles> list = Held<IKyQDProfiles>(new CProfiles());
  MObjPtr<IKyQDProfile> a = Held(list->AddProfile(L"alpha")), b = Held(list->AddProfile(L"beta"));
  a->SetDescription(L"Beta");
  b->SetDescription(L"Second");
  MObjPtr<IKyQDProfile> found = Held(list->FindProfile(L"BETA"));
  EXPECT_EQ(found.p, b.p);
  found = Held(list->FindProfile(L"second"));
  EXPECT_EQ(found.p, b.p);
  EXPECT_EQ(list->HasProfile(L"gamma"), 0);
  EXPECT_EQ(list->AddProfile(L"Alpha"), nullptr);
  EXPECT_EQ(list->AddProfile(L""), nullptr);
  EXPECT_EQ(list->RemoveProfile(a), S_OK);
  EXPECT_EQ(list->RemoveProfile(a), -1);
  EXPECT_EQ(list->GetCount(), 1);
  EXPECT_EQ(list->Reserved12(nullptr), E_NOTIMPL);
}

TEST_F(ProfilesTest, ReaderTakesFirstOfDuplicatesAndPermissionTexts) {
  start(8);
  MObjPtr<IKyQDProfiles> list = Held<IKyQDProfiles>(new CProfiles());
  const std::wstring xml = profilesXml(
      L"<qd:Profile id=\"one\" description=\"First\"><qd:Permissions><qd:LoadTemplates>ALLOW</qd:LoadTemplates>"
      L"<qd:SaveTemplates></qd:SaveTemplates><qd:EditParameters>deny</qd:EditParameters></qd:Permissions></qd:Profile>"
      L"<qd:Profile id=\"one\" description=\"Again\"/>"
      L"<qd:Profile id=\"first\" description=\"Taken\"/>"
      L"<qd:Profile id=\"\" description=\"No id\"/>"
      L"<qd:Profile id=\"two\" description=\"Second\" default=\"TRUE\" password=\"ABC\"/>");
  ASSERT_EQ(list->LoadXml(xml.c_str()), S_OK);
  EXPECT_EQ(std::wstring(list->GetXml()), xml);
  ASSERT_EQ(list->GetCount(), 2);
  MObjPtr<IKyQDProfile> one = Held(list->GetProfile(0)), two = Held(list->GetProfile(1));
  EXPECT_EQ(std::wstring(one->GetDescription()), L"First");
  EXPECT_EQ(one->GetPermission(kQDPermLoadTemplates), kQDPermAllow);
  EXPECT_EQ(one->GetPermission(kQDPermSaveTemplates), kQDPermNotSet);
  EXPECT_EQ(one->GetPermission(kQDPermEditParameters), kQDPermDeny);
  EXPECT_EQ(one->GetPermission(kQDPermVerifyObjects), kQDPermNotSet);
  EXPECT_EQ(std::wstring(two->GetPassword()), L"ABC");
  MObjPtr<IKyQDProfile> preferred = Held(list->GetDefault());
  EXPECT_EQ(preferred.p, two.p);
  EXPECT_EQ(list->GetProfile(2), nullptr);
  EXPECT_EQ(list->GetProfile(-1), nullptr);

  // Without the root element, or not well-formed: refused, the list unchanged.
  EXPECT_EQ(list->LoadXml(L"<Profiles/>"), E_FAIL);
  EXPECT_EQ(list->LoadXml(L"<qd:Profiles"), E_FAIL);
  EXPECT_EQ(list->LoadFile(L"/nonexistent/Profiles.xml"), E_FAIL);
  EXPECT_EQ(list->GetCount(), 2);
}

TEST_F(ProfilesTest, TheLastCurrentProfileBecomesTheDefault) {
  start(8);
  MObjPtr<IKyQDProfiles> first = Held<IKyQDProfiles>(new CProfiles());
  const std::wstring xml = profilesXml(L"<qd:Profile id=\"a\" description=\"\" default=\"true\"/>"
                                       L"<qd:Profile id=\"b\" description=\"Bee\"/>");
  ASSERT_EQ(first->LoadXml(xml.c_str()), S_OK);
  MObjPtr<IKyQDProfile> b = Held(first->GetProfile(1));
  ASSERT_EQ(first->SetCurrent(b, L""), S_OK);
  MObjPtr<IKyQDProfiles> next = Held<IKyQDProfiles>(new CProfiles());
  ASSERT_EQ(next->LoadXml(xml.c_str()), S_OK);
  MObjPtr<IKyQDProfile> preferred = Held(next->GetDefault());
  EXPECT_EQ(std::wstring(preferred->GetName()), L"b");

  // No profile current: the empty name matches the first profile without a description.
  ASSERT_EQ(first->SetCurrent(nullptr, nullptr), S_OK);
  MObjPtr<IKyQDProfiles> third = Held<IKyQDProfiles>(new CProfiles());
  ASSERT_EQ(third->LoadXml(profilesXml(L"<qd:Profile id=\"x\" description=\"X\" default=\"true\"/>"
                                       L"<qd:Profile id=\"y\" description=\"\"/>")
                               .c_str()),
            S_OK);
  preferred = Held(third->GetDefault());
  EXPECT_EQ(std::wstring(preferred->GetName()), L"y");
}

TEST_F(ProfilesTest, OtherProductKindsHaveOneAdminWhoMayDoEverything) {
  start(2);
  IKyQDProfiles* raw = nullptr;
  ASSERT_EQ(manager().GetProfiles(&raw), 0);
  MObjPtr<IKyQDProfiles> list = Held(raw);
  ASSERT_EQ(list->GetCount(), 1);
  MObjPtr<IKyQDProfile> current = Held(manager().GetCurrentProfile()), preferred = Held(list->GetDefault());
  ASSERT_TRUE(current.p);
  EXPECT_EQ(current.p, preferred.p);
  EXPECT_EQ(std::wstring(current->GetName()), L"admin");
  for (int p = 1; p <= kQDPermissionCount; ++p) EXPECT_EQ(manager().HasPermission(p), 1) << p;
  EXPECT_TRUE(CheckProfilePermission(kQDPermEditParameters, kQDPermAllow));
  EXPECT_FALSE(CheckProfilePermission(kQDPermEditParameters, kQDPermDeny));
}

TEST_F(ProfilesTest, WithoutACurrentProfileNothingIsAllowed) {
  start(8, 0, false);
  std::ofstream(config() / "Profiles.xml") << "<qd:Profiles/>";
  EXPECT_EQ(manager().GetCurrentProfile(), nullptr);
  EXPECT_EQ(manager().HasPermission(kQDPermEditParameters), 0);
  EXPECT_FALSE(CheckProfilePermission(kQDPermModifyParamsUnits, kQDPermNotSet));
}

TEST_F(ProfilesTest, AMissingProfileFileIsReportedOnceAndTheListStaysEmpty) {
  start(8, 0, false);
  config();
  std::filesystem::remove(home() / "Config" / "Profiles.xml");
  EXPECT_LT(manager().GetProfiles(nullptr), 0);
  IKyQDProfiles* raw = nullptr;
  EXPECT_EQ(manager().GetProfiles(&raw), 0);
  MObjPtr<IKyQDProfiles> list = Held(raw);
  EXPECT_EQ(list->GetCount(), 0);
}

TEST_F(ProfilesTest, SwitchDialogMakesTheChosenProfileCurrentOnlyWithItsPassword) {
  start(8);
  std::string printed;
  KyUiDriver::instance().setOutput([&](const std::string& text) { printed += text + "\n"; });
  // The shipped file: "admin" (no password) and "draftsman" (password "draftsman").
  KyUiDriver& driver = KyUiDriver::instance();
  for (const char* line : {"@select 10350 1", "@set 10351 wrong", "@press OK", "@msgbox OK", "@set 10351 draftsman",
                           "@press OK"})
    ASSERT_EQ(driver.queueLine(line), S_OK) << line;
  EXPECT_EQ(manager().SwitchProfileDlg(nullptr), 0);
  EXPECT_NE(printed.find("Wrong password!"), std::string::npos);
  MObjPtr<IKyQDProfile> current = Held(manager().GetCurrentProfile());
  ASSERT_TRUE(current.p);
  EXPECT_EQ(std::wstring(current->GetName()), L"draftsman");
  EXPECT_EQ(manager().HasPermission(kQDPermModifyParamsUnits), 1);
  EXPECT_EQ(manager().HasPermission(kQDPermEditParameters), 0);

  ASSERT_EQ(driver.queueLine("@press Cancel"), S_OK);
  EXPECT_EQ(manager().SwitchProfileDlg(nullptr), -2);
  KyUiDriver::instance().setOutput(nullptr);
}

TEST_F(ProfilesTest, SwitchDialogWithoutProfilesKeepsOkDisabled) {
  start(8, 0, false);
  std::ofstream(config() / "Profiles.xml") << "<qd:Profiles/>";
  bool okEnabled = true;
  KyUiDriver::instance().setModalHook([&](CWnd& dialog) { okEnabled = dialog.GetDlgItem(IDOK)->IsWindowEnabled(); });
  EXPECT_EQ(manager().SwitchProfileDlg(nullptr), -2);
  KyUiDriver::instance().setModalHook(nullptr);
  EXPECT_FALSE(okEnabled);
}
