#include "services/open_url.h"

#include "db/app_error.h"
#include "support/database_fixture.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <thread>

using namespace enummern;
using enummern::testing::ReadBytes;
using enummern::testing::TempDir;
using enummern::testing::WriteBytes;

namespace {

// A launcher that records how many arguments it got and the first one, then ends.
class RecordingLauncher {
public:
  explicit RecordingLauncher(const std::string& name = "launcher") : path_(dir_.File(name)), out_(dir_.File("out")) {
    // Written under another name and renamed, so the test never reads half a file.
    WriteBytes(path_, "#!/bin/sh\nprintf '%s\\n%s' \"$#\" \"$1\" > '" + out_ + ".tmp' && mv '" + out_ + ".tmp' '" +
                          out_ + "'\n");
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all);
  }

  const std::string& path() const { return path_; }
  const TempDir& dir() const { return dir_; }

  // "<argument count>\n<first argument>", or nothing when the launcher did not run in time.
  std::optional<std::string> Record() const {
    for (int i = 0; i < 500; ++i) {
      if (std::filesystem::exists(out_)) {
        return ReadBytes(out_);
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return std::nullopt;
  }

private:
  TempDir dir_;
  std::string path_;
  std::string out_;
};

bool Reaped(std::int32_t pid) {
  for (int i = 0; i < 500; ++i) {
    if (::kill(pid, 0) == -1 && errno == ESRCH) {
      return true;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

} // namespace

TEST(OpenURL, EncodeLinkTouchesOnlyBlanksAndBars) {
  EXPECT_EQ(links::EncodeLink(""), "");
  EXPECT_EQ(links::EncodeLink("a b|c"), "a%20b%7Cc");
  EXPECT_EQ(links::EncodeLink("  ||"), "%20%20%7C%7C");
  EXPECT_EQ(links::EncodeLink("mailto:x@y.de?subject=E 100%20&body=\"ä\";$(id)"),
            "mailto:x@y.de?subject=E%20100%20&body=\"ä\";$(id)");
}

TEST(OpenURL, LauncherGetsTheEncodedLinkAsItsOneArgument) {
  struct Case {
    const char* link;
    const char* record;
  };
  const Case cases[] = {
      {"https://example.org/a b|c", "1\nhttps://example.org/a%20b%7Cc"},
      {"a%20b", "1\na%20b"},
      {"", "1\n"},
      {"x'; touch pwned; '$(touch pwned2)`touch pwned3`",
       "1\nx';%20touch%20pwned;%20'$(touch%20pwned2)`touch%20pwned3`"},
  };
  for (const auto& c : cases) {
    RecordingLauncher launcher;
    const std::int32_t pid = links::OpenURL(c.link, 1, launcher.path());
    EXPECT_GT(pid, 0);
    EXPECT_EQ(launcher.Record(), c.record) << c.link;
    EXPECT_TRUE(Reaped(pid)) << "the finished launcher must not stay a zombie";
    for (const char* name : {"pwned", "pwned2", "pwned3"}) {
      EXPECT_FALSE(std::filesystem::exists(launcher.dir().File(name)));
      EXPECT_FALSE(std::filesystem::exists(name));
    }
  }
}

TEST(OpenURL, LauncherIsLookedUpOnThePath) {
  RecordingLauncher launcher("enummern-test-open");
  const char* oldPath = std::getenv("PATH");
  const std::string saved = oldPath ? oldPath : "";
  ::setenv("PATH", (launcher.dir().path().string() + ":" + saved).c_str(), 1);
  const std::int32_t pid = links::OpenURL("x y", 0, "enummern-test-open");
  ::setenv("PATH", saved.c_str(), 1);
  EXPECT_EQ(launcher.Record(), "1\nx%20y");
  EXPECT_TRUE(Reaped(pid));
}

TEST(OpenURL, MissingLauncherRaisesFileNotFound) {
  TempDir dir;
  for (const std::string& launcher : {dir.File("no-such-launcher"), std::string("enummern-no-such-launcher")}) {
    try {
      links::OpenURL("https://example.org", 1, launcher);
      ADD_FAILURE() << launcher << " started";
    } catch (const AppError& e) {
      EXPECT_EQ(e.kind(), ErrorKind::FileNotFound) << launcher;
    }
  }
}
