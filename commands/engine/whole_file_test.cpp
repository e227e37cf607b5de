/*
 * Drives WriteWholeFile against a real filesystem, through the paths a caller can hand it: new
 * files, existing files, links, a pipe and places that cannot be written. The fixture gives each
 * case a fresh folder and a fixed umask, and puts both back afterwards. Every case ends by listing
 * the folder, so a temporary file left beside the target shows up as an extra name.
 */
#include "commands/engine/whole_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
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
    // mkdtemp writes the name it chose over the X's, so this must be a writable array, not a
    // pointer to a literal.
    char name[] = "/tmp/whole_file_test.XXXXXX";
    ASSERT_NE(mkdtemp(name), nullptr);
    folder_ = name;
    // With 022 a file created as 0666 comes out as 0644, whatever umask the tests were started
    // under. The umask belongs to the whole process, so the old one is kept for TearDown.
    savedMask_ = umask(022);
  }
  void TearDown() override {
    umask(savedMask_);
    // rmdir refuses a folder that is not empty, so the entries go first. Names() has read the
    // whole folder before the first unlink.
    for (const std::string& name : Names()) unlink((folder_ + "/" + name).c_str());
    rmdir(folder_.c_str());
  }

  std::string Path(const char* name) const { return folder_ + "/" + name; }

  std::set<std::string> Names() const {
    std::set<std::string> names;
    DIR* dir = opendir(folder_.c_str());
    // Skips "." and ".." but keeps a hidden name such as ".tmp1", so a temporary file that starts
    // with a dot is still noticed.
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
    // Drops the file type and keeps the permission, set-id and sticky bits. stat follows links,
    // which is why the link test calls lstat itself.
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
  // The old text is the longer one: written over without truncation it would read "newolder and
  // much longer chart".
  std::ofstream(Path("chart.svg")) << "an older and much longer chart\n";
  // 0600 differs from the 0644 a new file gets here, so kept permissions can be told from fresh
  // ones.
  chmod(Path("chart.svg").c_str(), 0600);
  EXPECT_EQ(WriteWholeFile(Path("chart.svg").c_str(), "new"), 0);
  EXPECT_EQ(Read(Path("chart.svg")), "new");
  EXPECT_EQ(Mode(Path("chart.svg")), 0600u);
  EXPECT_EQ(Names(), std::set<std::string>{"chart.svg"});
}

// A link planted where the chart goes is replaced; the file it points to, or would create,
// is never touched.
TEST_F(WholeFileTest, ALinkIsReplacedAndTheFileBehindItLeftAlone) {
  std::ofstream(Path("real.svg")) << "old";
  chmod(Path("real.svg").c_str(), 0600);
  ASSERT_EQ(symlink("real.svg", Path("link.svg").c_str()), 0);
  ASSERT_EQ(symlink("nothing.svg", Path("dangling.svg").c_str()), 0);
  EXPECT_EQ(WriteWholeFile(Path("link.svg").c_str(), "new"), 0);
  EXPECT_EQ(WriteWholeFile(Path("dangling.svg").c_str(), "newer"), 0);
  for (const char* name : {"link.svg", "dangling.svg"}) {
    struct stat status {};
    ASSERT_EQ(lstat(Path(name).c_str(), &status), 0);
    EXPECT_TRUE(S_ISREG(status.st_mode)) << name;
    EXPECT_EQ(status.st_mode & 07777, 0644u) << name << ": the umask's, not the target's";
  }
  EXPECT_EQ(Read(Path("link.svg")), "new");
  EXPECT_EQ(Read(Path("dangling.svg")), "newer");
  EXPECT_EQ(Read(Path("real.svg")), "old");
  // No "nothing.svg" in the list: writing through the dangling link would have created it.
  EXPECT_EQ(Names(), (std::set<std::string>{"dangling.svg", "link.svg", "real.svg"}));
}

// Under a file-size limit the temporary file exists and the write fails part way: with
// SIGXFSZ ignored the write says EFBIG, and by default the signal ends the process; either
// way no temporary file is left.
TEST_F(WholeFileTest, AWriteCutShortByTheFileSizeLimitLeavesNothing) {
  for (const bool ignored : {true, false}) {
    // The limit and the signal's handling apply to a whole process, and one of the two rounds ends
    // by that signal, so each runs in a child.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      signal(SIGXFSZ, ignored ? SIG_IGN : SIG_DFL);
      const rlimit limit{100, 100};
      setrlimit(RLIMIT_FSIZE, &limit);
      const int error = WriteWholeFile(Path("chart.svg").c_str(), std::string(1000, 'x'));
      // _exit leaves without running the parent's exit handlers or flushing its copied buffers a
      // second time.
      _exit(error == EFBIG ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    if (ignored)
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "not EFBIG";
    else
      EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) << status;
    EXPECT_EQ(Names(), std::set<std::string>{}) << (ignored ? "ignored" : "by default");
  }
}

TEST_F(WholeFileTest, APipeIsWrittenStraight) {
  ASSERT_EQ(mkfifo(Path("pipe").c_str(), 0600), 0);
  // Without O_NONBLOCK this open would wait for a writer. With a reader in place, the write's own
  // open need not wait either.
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
