// The one file writer: a write that fails at any stage leaves the old file
// byte-identical (or absent) and no temporary file behind, and says why;
// links, permissions and refused targets.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "common/AtomicFile.h"

namespace zw {
namespace {

namespace fs = std::filesystem;

// Each test gets its own folder, named after the process id and the test's name, so two runs of
// the test program, or two tests, never share files.
class AtomicFileTest : public ::testing::Test {
protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() /
              ("zw_atomic_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears a folder that a run killed before its TearDown may have left.
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  void TearDown() override {
    std::error_code ec;
    // Write permission is added back first, since AFolderWithoutRoomForANewFileFails leaves the
    // folder read and execute only and remove_all could not delete its entries. The error_code
    // overloads keep TearDown from throwing.
    fs::permissions(folder_, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(folder_, ec);
  }
  std::string path(const std::string& name) const { return (folder_ / name).string(); }
  // Binary mode keeps the "\r\n" of the test data unchanged in the file.
  static void put(const std::string& p, const std::string& bytes) { std::ofstream(p, std::ios::binary) << bytes; }
  static std::string get(const std::string& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  // Sorted, so a test can compare the whole listing with a literal list, and any leftover
  // temporary file makes it differ.
  std::vector<std::string> names() const {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(folder_)) out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
  }
  fs::path folder_;
};

// Three and a half pieces, so that a write can fail in the middle.
std::string bigText() {
  // Seven halves of a piece: three full pieces and a half one. A fault at piece 3 hits a full
  // piece and still leaves a fourth to write.
  std::string s(kAtomicWriteChunk * 7 / 2, 'x');
  // A letter every 97 bytes makes the text uneven, so a lost, doubled or misplaced piece changes
  // the bytes compared.
  for (std::size_t i = 0; i < s.size(); i += 97) s[i] = char('a' + i % 26);
  return s;
}

// The label goes to SCOPED_TRACE. The fault gives the stage, which call of that stage fails (1 for
// the first piece, 3 for the third), and the errno reported.
struct FaultCase {
  const char* name;
  WriteFault fault;
};

// Covers the stages Open, Write, Sync, Close and Rename, so both fault tests run through each of
// them.
const FaultCase kFaults[] = {
    {"cannot create the new file", {WriteStage::Open, 1, EACCES}},
    {"disk full at the first piece", {WriteStage::Write, 1, ENOSPC}},
    {"disk full at the third piece", {WriteStage::Write, 3, ENOSPC}},
    {"medium error while writing", {WriteStage::Write, 2, EIO}},
    {"fsync fails", {WriteStage::Sync, 1, EIO}},
    {"close reports a late error", {WriteStage::Close, 1, ENOSPC}},
    {"rename fails", {WriteStage::Rename, 1, EXDEV}},
};

TEST_F(AtomicFileTest, AFailureAtAnyStageKeepsTheOldBytesAndSaysWhy) {
  // Line ends and a byte above 127 in the old text, so the byte-for-byte check also covers them.
  const std::string old = "[sheet]\r\nvalue=1\r\n\xE4\r\n";
  for (const FaultCase& c : kFaults) {
    SCOPED_TRACE(c.name);
    const std::string target = path("sheet.dat");
    // The old text is written again for each case, so a case that replaced it wrongly cannot hide
    // the next one.
    put(target, old);
    std::string reason;
    {
      // The block ends the fault right after this one write, before the checks.
      ScopedWriteFault fault(c.fault);
      EXPECT_FALSE(WriteFileAtomic(target, bigText(), &reason));
    }
    // The reason must be exactly the system text for the errno injected.
    EXPECT_EQ(reason, std::strerror(c.fault.error));
    EXPECT_EQ(get(target), old);
    EXPECT_EQ(names(), std::vector<std::string>{"sheet.dat"});  // no temporary file left
  }
}

TEST_F(AtomicFileTest, AFailureWithoutAnOldFileLeavesNoFile) {
  for (const FaultCase& c : kFaults) {
    SCOPED_TRACE(c.name);
    std::string reason;
    // Lives to the end of the iteration, so each case injects its own fault.
    ScopedWriteFault fault(c.fault);
    EXPECT_FALSE(WriteFileAtomic(path("new.csv"), bigText(), &reason));
    EXPECT_FALSE(reason.empty());
    // Nothing at all is left in the folder: no new.csv and no temporary file, at any stage.
    EXPECT_TRUE(names().empty());
  }
}

TEST_F(AtomicFileTest, WritesReplaceTheFileWholeAndShortWritesAreCarriedOn) {
  const std::string target = path("data.txt");
  ASSERT_TRUE(WriteFileAtomic(target, "first, longer text"));
  EXPECT_EQ(get(target), "first, longer text");
  {
    // A short write at the second piece carries no errno. The write must still succeed, going on
    // with the bytes not yet written.
    ScopedWriteFault half({WriteStage::ShortWrite, 2});
    ASSERT_TRUE(WriteFileAtomic(target, bigText()));
  }
  EXPECT_EQ(get(target), bigText());
  // An empty text is written as an empty file, not refused.
  ASSERT_TRUE(WriteFileAtomic(target, ""));
  EXPECT_EQ(get(target), "");
  EXPECT_EQ(names(), std::vector<std::string>{"data.txt"});
}

TEST_F(AtomicFileTest, AnExistingFileKeepsItsPermissions) {
  const std::string target = path("private.dat");
  put(target, "a");
  // The replacement must carry the old file's mode bits.
  ASSERT_EQ(::chmod(target.c_str(), 0640), 0);
  ASSERT_TRUE(WriteFileAtomic(target, "b"));
  struct stat st {};
  ASSERT_EQ(::stat(target.c_str(), &st), 0);
  // 07777 keeps the permission, setuid, setgid and sticky bits and drops the file-type bits.
  EXPECT_EQ(st.st_mode & 07777, 0640u);
}

// Targets the user protected or that are no files: refused, left alone.
TEST_F(AtomicFileTest, RefusedTargetsStayAsTheyWere) {
  // A folder with a data file's name.
  fs::create_directory(path("memory.dat"));
  std::string reason;
  EXPECT_FALSE(WriteFileAtomic(path("memory.dat"), "x", &reason));
  EXPECT_EQ(reason, std::strerror(EISDIR));
  EXPECT_TRUE(fs::is_directory(path("memory.dat")));

  put(path("locked.dat"), "old");
  // A read-only file is refused with EACCES and not replaced, although its folder stays writable.
  ASSERT_EQ(::chmod(path("locked.dat").c_str(), 0444), 0);
  EXPECT_FALSE(WriteFileAtomic(path("locked.dat"), "new", &reason));
  EXPECT_EQ(reason, std::strerror(EACCES));
  EXPECT_EQ(get(path("locked.dat")), "old");

  // A missing parent folder gives ENOENT. The empty path and the path ending in a slash are only
  // checked to fail.
  EXPECT_FALSE(WriteFileAtomic(path("missing/folder.dat"), "x", &reason));
  EXPECT_EQ(reason, std::strerror(ENOENT));
  EXPECT_FALSE(WriteFileAtomic("", "x", &reason));
  EXPECT_FALSE(WriteFileAtomic(path("ends-in-slash/"), "x", &reason));
  // The refused writes created nothing beside the two targets.
  EXPECT_EQ(names(), (std::vector<std::string>{"locked.dat", "memory.dat"}));
}

TEST_F(AtomicFileTest, ALinkIsFollowedAndStaysALink) {
  fs::create_directory(path("real"));
  put(path("real/sheet.dat"), "old");
  // The link's relative target resolves against the link's own folder.
  fs::create_symlink("real/sheet.dat", path("link.dat"));
  ASSERT_TRUE(WriteFileAtomic(path("link.dat"), "new"));
  EXPECT_TRUE(fs::is_symlink(path("link.dat")));
  EXPECT_EQ(get(path("real/sheet.dat")), "new");
  // A link to a file not yet there creates that file.
  fs::create_symlink("real/later.dat", path("dangling.dat"));
  ASSERT_TRUE(WriteFileAtomic(path("dangling.dat"), "made"));
  EXPECT_TRUE(fs::is_symlink(path("dangling.dat")));
  EXPECT_EQ(get(path("real/later.dat")), "made");
}

TEST_F(AtomicFileTest, AFolderWithoutRoomForANewFileFails) {
  // Permission bits do not stop root, so the expected EACCES would not come.
  if (::geteuid() == 0) GTEST_SKIP() << "root may write into any folder";
  put(path("sheet.dat"), "old");
  // The old file stays writable: the write can only fail because the folder allows no new entry.
  fs::permissions(folder_, fs::perms::owner_read | fs::perms::owner_exec);
  std::string reason;
  EXPECT_FALSE(WriteFileAtomic(path("sheet.dat"), "new", &reason));
  EXPECT_EQ(reason, std::strerror(EACCES));
  EXPECT_EQ(get(path("sheet.dat")), "old");
}

// A write ended by a kill leaves its temporary file beside the target. The
// next start removes those of the writer whose process no longer runs; a
// write still going on keeps its own, and other files stay.
TEST_F(AtomicFileTest, StaleTemporaryFilesOfKilledWritesAreRemovedAndOnlyThose) {
  put(path("memory.dat"), "old");
  // Two decoys that look like temporary files: both must survive every cleanup.
  put(path(".memory.dat.tmp"), "another program's");
  put(path("notes.1.2.3.tmp"), "not hidden");
  // The child sends one byte after its first piece, so the parent goes on only once the temporary
  // file exists.
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  // A process that writes the memory file and is held in the middle.
  const auto writer = [&] {
    const pid_t pid = ::fork();
    if (pid == 0) {
      (void)WriteFileAtomic(path("memory.dat"), [&](const AtomicPut& piece) {
        (void)piece(std::string(1000, 'x'));
        (void)!::write(ready[1], "r", 1);
        // Holds the write in the middle with its temporary file in place. Only SIGKILL ends it, so
        // the return below is never reached.
        for (;;) ::pause();
        return true;
      });
      ::_exit(0);
    }
    char c = 0;
    EXPECT_EQ(::read(ready[0], &c, 1), 1);
    return pid;
  };
  // Kills the writer and reaps it with waitpid, so its pid no longer names a process, not even a
  // zombie.
  const auto end = [](pid_t pid) {
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
  };
  // The first writer dies mid-write; the second stays held.
  const pid_t killed = writer();
  end(killed);
  const pid_t running = writer();
  const auto temporaries = [&] {
    std::vector<std::string> out;
    for (const std::string& n : names())
      if (ParseTemporaryName(n, nullptr)) out.push_back(n);
    return out;
  };
  ASSERT_EQ(temporaries().size(), 2u);
  // Only the dead writer's file is stale; the count returned is 1.
  EXPECT_EQ(RemoveStaleTemporaryFiles(folder_.string()), 1);
  const std::vector<std::string> left = temporaries();
  ASSERT_EQ(left.size(), 1u);
  unsigned pid = 0;
  // The remaining file's name carries the pid of the writer still running.
  EXPECT_TRUE(ParseTemporaryName(left[0], &pid));
  EXPECT_EQ(pid_t(pid), running);
  end(running);
  // Once that writer is killed too, its file becomes stale and is removed.
  EXPECT_EQ(RemoveStaleTemporaryFiles(folder_.string()), 1);
  // The decoys remain, and the target keeps "old", since neither write finished.
  EXPECT_EQ(names(), (std::vector<std::string>{".memory.dat.tmp", "memory.dat", "notes.1.2.3.tmp"}));
  EXPECT_EQ(get(path("memory.dat")), "old");
  ::close(ready[0]);
  ::close(ready[1]);
}

}  // namespace
}  // namespace zw
