// The atomic file write: modes kept, links written through, no folders made, failures leave the old file.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "kyrrt/KyrFiles.h"

namespace {
namespace fs = std::filesystem;

class AtomicWrite : public ::testing::Test {
 protected:
  void SetUp() override {
    m_dir = fs::path(testing::TempDir()) / ("kyrrt_files_" + std::to_string(::getpid()));
    fs::remove_all(m_dir);
    fs::create_directories(m_dir);
  }
  void TearDown() override { fs::remove_all(m_dir); }

  std::string path(const std::string& name) const { return (m_dir / name).string(); }
  static std::string read(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  static mode_t mode(const std::string& file) {
    struct stat st {};
    return ::stat(file.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
  }
  // Only what the test made: no temporary is left behind.
  std::vector<std::string> entries() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(m_dir)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  fs::path m_dir;
};

TEST_F(AtomicWrite, ReplacingKeepsTheMode) {
  for (const mode_t kept : {mode_t(0644), mode_t(0600), mode_t(0755)}) {
    const std::string file = path("kept.ini");
    ASSERT_EQ(kyr::writeFileAtomically(file, "old"), S_OK);
    ASSERT_EQ(::chmod(file.c_str(), kept), 0);
    ASSERT_EQ(kyr::writeFileAtomically(file, "new"), S_OK);
    EXPECT_EQ(read(file), "new");
    EXPECT_EQ(mode(file), kept) << std::oct << kept;
  }
  EXPECT_EQ(entries(), std::vector<std::string>{"kept.ini"});
}

TEST_F(AtomicWrite, NewFileTakesTheUmask) {
  for (const mode_t mask : {mode_t(022), mode_t(027), mode_t(0)}) {
    const std::string file = path("new" + std::to_string(mask) + ".svg");
    const mode_t before = ::umask(mask);
    const HRESULT hr = kyr::writeFileAtomically(file, "<svg/>");
    ::umask(before);
    ASSERT_EQ(hr, S_OK);
    EXPECT_EQ(mode(file), 0666 & ~mask) << std::oct << mask;
  }
}

TEST_F(AtomicWrite, LinksAreWrittenThrough) {
  fs::create_directories(m_dir / "real");
  struct Case {
    const char* link;
    const char* pointsTo;
    const char* target;  // the file that gets the bytes
  };
  const Case cases[] = {
      {"relative", "real/a.ini", "real/a.ini"},
      {"chain", "relative", "real/a.ini"},
      {"dangling", "real/b.ini", "real/b.ini"},
  };
  for (const Case& c : cases) {
    fs::create_symlink(c.pointsTo, m_dir / c.link);
    ASSERT_EQ(kyr::writeFileAtomically(path(c.link), c.link), S_OK) << c.link;
    EXPECT_TRUE(fs::is_symlink(m_dir / c.link)) << c.link;
    EXPECT_EQ(read(path(c.target)), c.link);
  }
  const std::string absolute = path("absolute");
  fs::create_symlink(m_dir / "real" / "a.ini", absolute);
  ASSERT_EQ(kyr::writeFileAtomically(absolute, "through"), S_OK);
  EXPECT_TRUE(fs::is_symlink(absolute));
  EXPECT_EQ(read(path("real/a.ini")), "through");
  EXPECT_EQ(entries(), (std::vector<std::string>{"absolute", "chain", "dangling", "real", "relative"}));
}

TEST_F(AtomicWrite, MissingFolderIsRefusedWithTheReason) {
  std::string reason;
  EXPECT_EQ(kyr::writeFileAtomically(path("missing/deeper/x.ini"), "x", &reason), E_FAIL);
  EXPECT_EQ(reason, std::generic_category().message(ENOENT));
  EXPECT_TRUE(entries().empty()) << "no folder is made";
  EXPECT_EQ(kyr::writeFileAtomically("", "x"), E_INVALIDARG);
}

TEST_F(AtomicWrite, FailureLeavesTheOldContent) {
  const std::string file = path("settings.ini");
  ASSERT_EQ(kyr::writeFileAtomically(file, "old"), S_OK);
  // A file size limit makes the write itself fail half way.
  const auto previous = std::signal(SIGXFSZ, SIG_IGN);
  rlimit limit{};
  ::getrlimit(RLIMIT_FSIZE, &limit);
  const rlimit small{16, limit.rlim_max};
  ::setrlimit(RLIMIT_FSIZE, &small);
  std::string reason;
  const HRESULT hr = kyr::writeFileAtomically(file, std::string(4096, 'n'), &reason);
  ::setrlimit(RLIMIT_FSIZE, &limit);
  std::signal(SIGXFSZ, previous);
  EXPECT_EQ(hr, E_FAIL);
  EXPECT_EQ(reason, std::generic_category().message(EFBIG));
  EXPECT_EQ(read(file), "old");
  EXPECT_EQ(entries(), std::vector<std::string>{"settings.ini"});

  fs::create_directories(m_dir / "folder.ini" / "inside");
  EXPECT_EQ(kyr::writeFileAtomically(path("folder.ini"), "x"), E_FAIL) << "a folder is never replaced";
  EXPECT_TRUE(fs::is_directory(m_dir / "folder.ini" / "inside"));
  EXPECT_EQ(entries(), (std::vector<std::string>{"folder.ini", "settings.ini"}));
}
// A writer killed mid-write leaves its temporary; the next write of that target clears the ones whose
// process is gone, and leaves a live writer's and other files alone.
TEST_F(AtomicWrite, StaleTemporariesOfDeadWritersAreRemoved) {
  const pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  ASSERT_GT(child, 0);
  int status = 0;
  ::waitpid(child, &status, 0);
  const std::string dead = "." + std::string("plan.kyd.") + std::to_string(child) + ".0badf00d";
  const std::string live = "." + std::string("plan.kyd.") + std::to_string(::getppid()) + ".00c0ffee";
  for (const std::string& name : {dead, live, std::string(".plan.kyd.notapid.01234567"), std::string(".other.kyd.1.01234567")})
    std::ofstream(path(name)) << "left";
  ASSERT_EQ(kyr::writeFileAtomically(path("plan.kyd"), "drawing"), S_OK);
  EXPECT_EQ(entries(), (std::vector<std::string>{".other.kyd.1.01234567", live, ".plan.kyd.notapid.01234567", "plan.kyd"}));

  kyr::AtomicFile unfinished;
  ASSERT_EQ(unfinished.begin(path("plan.kyd")), S_OK);
  EXPECT_NE(unfinished.temporaryPath().find("/.plan.kyd." + std::to_string(::getpid()) + "."), std::string::npos);
  ASSERT_EQ(kyr::writeFileAtomically(path("plan.kyd"), "again"), S_OK);
  EXPECT_TRUE(fs::exists(unfinished.temporaryPath())) << "a live writer's temporary stays";
}
}  // namespace
