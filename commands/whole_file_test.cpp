#include "commands/whole_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

namespace {

// A fresh folder, removed with what is left in it.
class WholeFileTest : public testing::Test {
 protected:
  void SetUp() override {
    char name[] = "/tmp/whole_file_test.XXXXXX";
    ASSERT_NE(mkdtemp(name), nullptr);
    folder_ = name;
    savedMask_ = umask(022);
  }
  void TearDown() override {
    umask(savedMask_);
    for (const std::string& name : Names()) unlink((folder_ + "/" + name).c_str());
    rmdir(folder_.c_str());
  }

  std::string Path(const char* name) const { return folder_ + "/" + name; }

  std::set<std::string> Names() const {
    std::set<std::string> names;
    DIR* dir = opendir(folder_.c_str());
    while (dirent* entry = readdir(dir))
      if (entry->d_name[0] != '.' || (entry->d_name[1] != '\0' && entry->d_name[1] != '.'))
        names.insert(entry->d_name);
    closedir(dir);
    return names;
  }

  static std::string Read(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  static mode_t Mode(const std::string& path) {
    struct stat status {};
    stat(path.c_str(), &status);
    return status.st_mode & 07777;
  }

  std::string folder_;
  mode_t savedMask_ = 0;
};

TEST_F(WholeFileTest, ANewFileTakesTheUmasksPermissionsAndNothingElseIsLeft) {
  EXPECT_EQ(WriteWholeFile(Path("chart.svg").c_str(), "<svg/>\n"), 0);
  EXPECT_EQ(Read(Path("chart.svg")), "<svg/>\n");
  EXPECT_EQ(Mode(Path("chart.svg")), 0644u);
  EXPECT_EQ(Names(), std::set<std::string>{"chart.svg"});
}

TEST_F(WholeFileTest, AFileReplacedKeepsItsPermissions) {
  std::ofstream(Path("chart.svg")) << "an older and much longer chart\n";
  chmod(Path("chart.svg").c_str(), 0600);
  EXPECT_EQ(WriteWholeFile(Path("chart.svg").c_str(), "new"), 0);
  EXPECT_EQ(Read(Path("chart.svg")), "new");
  EXPECT_EQ(Mode(Path("chart.svg")), 0600u);
  EXPECT_EQ(Names(), std::set<std::string>{"chart.svg"});
}

TEST_F(WholeFileTest, ALinkStaysALinkToTheFileReplaced) {
  std::ofstream(Path("real.svg")) << "old";
  ASSERT_EQ(symlink("real.svg", Path("link.svg").c_str()), 0);
  EXPECT_EQ(WriteWholeFile(Path("link.svg").c_str(), "new"), 0);
  struct stat status {};
  ASSERT_EQ(lstat(Path("link.svg").c_str(), &status), 0);
  EXPECT_TRUE(S_ISLNK(status.st_mode));
  EXPECT_EQ(Read(Path("real.svg")), "new");
  EXPECT_EQ(Names(), (std::set<std::string>{"link.svg", "real.svg"}));
}

TEST_F(WholeFileTest, APipeIsWrittenStraight) {
  ASSERT_EQ(mkfifo(Path("pipe").c_str(), 0600), 0);
  const int reader = open(Path("pipe").c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  EXPECT_EQ(WriteWholeFile(Path("pipe").c_str(), "through"), 0);
  char text[16] = {};
  EXPECT_EQ(read(reader, text, sizeof text), 7);
  EXPECT_STREQ(text, "through");
  close(reader);
  EXPECT_EQ(Names(), std::set<std::string>{"pipe"});
}

TEST_F(WholeFileTest, APathThatCannotBeWrittenSaysWhyAndLeavesNothing) {
  EXPECT_EQ(WriteWholeFile(Path("no/such/folder.svg").c_str(), "x"), ENOENT);
  EXPECT_EQ(WriteWholeFile(folder_.c_str(), "x"), EISDIR);
  EXPECT_EQ(Names(), std::set<std::string>{});
}

}  // namespace
