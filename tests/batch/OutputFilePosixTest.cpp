// Where a payroll's output goes on a POSIX system: names as long as the folder takes, links,
// devices and pipes, permissions, standard streams that are not open, and an interrupted run.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "batch/Batch.h"
#include "batch/BatchFault.h"
#include "batch/BatchFiles.h"
#include "tests/batch/BatchFolder.h"

namespace kalvora::batch {
namespace {

namespace fs = std::filesystem;
using testing::kOldOutput;
using testing::kPayroll;
using testing::kResult;
using OutputFileTest = testing::BatchFolderTest;

// One standard stream (0 or 1) held elsewhere for a while: closed, or going to a file.
class StandardStreamSwap {
  public:
    explicit StandardStreamSwap(int descriptor) : descriptor_(descriptor) {
        std::fflush(stdout);
        saved_ = dup(descriptor_);
    }
    void Close() { close(descriptor_); }
    void ToFile(const std::string& path) {
        const int file = open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC, 0644);
        dup2(file, descriptor_);
        close(file);
    }
    ~StandardStreamSwap() {
        std::fflush(stdout);
        dup2(saved_, descriptor_);
        close(saved_);
        // What failed meanwhile must not stay as the stream's error or end.
        std::clearerr(descriptor_ == STDIN_FILENO ? stdin : stdout);
    }

  private:
    int descriptor_;
    int saved_;
};

struct stat StatusOf(const std::string& path) {
    struct stat status {};
    EXPECT_EQ(lstat(path.c_str(), &status), 0) << path;
    return status;
}

int RunTo(const std::string& input, const std::string& output, std::string* error = nullptr) {
    std::ostringstream err;
    const int status = RunBatch(input, output, {}, err);
    if (error != nullptr) {
        *error = err.str();
    } else {
        EXPECT_EQ(err.str(), "");
    }
    return status;
}

TEST_F(OutputFileTest, AnOutputNameAsLongAsTheFolderTakesIsWritten) {
    const std::string input = Write("gaji.csv", kPayroll);
    // The temporary name must fit wherever the name does: 249 to 255 bytes failed before.
    std::vector<std::string> names;
    for (std::size_t length = 248; length <= 255; ++length) {
        names.push_back(std::string(length - 4, 'h') + ".csv");
    }
    // Two-byte characters, where a cut may fall inside one.
    std::string accented = "a";
    for (int i = 0; i < 127; ++i) {
        accented += "\xC3\xA9";
    }
    names.push_back(accented);
    for (const std::string& name : names) {
        SCOPED_TRACE(std::to_string(name.size()) + " bytes");
        EXPECT_EQ(RunTo(input, PathOf(name)), 0);
        EXPECT_EQ(Read(PathOf(name)), kResult);
        EXPECT_EQ(RunTo(input, PathOf(name)), 0) << "replacing it";
        EXPECT_EQ(Files(), (std::set<std::string>{"gaji.csv", name}));
        fs::remove(PathOf(name));
    }
}

TEST_F(OutputFileTest, AnOutputThatIsALinkIsWrittenWhereItLeads) {
    const std::string input = Write("gaji.csv", kPayroll);
    fs::create_directories(PathOf("sub"));
    Write("sub/real.csv", kOldOutput);
    struct Case {
        const char* Name;
        std::vector<std::pair<std::string, std::string>> Links;  // name, target as written
        std::string Output;
        std::string Written;  // where the result must be
    };
    const Case cases[] = {
        {"a link to a file", {{"link.csv", "sub/real.csv"}}, "link.csv", "sub/real.csv"},
        {"a chain of relative links",
         {{"first.csv", "sub/second.csv"}, {"sub/second.csv", "real.csv"}},
         "first.csv",
         "sub/real.csv"},
        {"an absolute link",
         {{"absolute.csv", PathOf("sub/real.csv")}},
         "absolute.csv",
         "sub/real.csv"},
        {"a link to no file yet", {{"dangling.csv", "sub/new.csv"}}, "dangling.csv", "sub/new.csv"},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.Name);
        for (const auto& [name, target] : row.Links) {
            fs::create_symlink(target, PathOf(name));
        }
        const std::set<std::string> before = Files();
        EXPECT_EQ(RunTo(input, PathOf(row.Output)), 0);
        EXPECT_EQ(Read(PathOf(row.Written)), kResult);
        for (const auto& [name, target] : row.Links) {
            EXPECT_TRUE(S_ISLNK(StatusOf(PathOf(name)).st_mode)) << name << " must stay a link";
            EXPECT_EQ(fs::read_symlink(PathOf(name)).string(), target);
            fs::remove(PathOf(name));
        }
        EXPECT_EQ(Files(), (std::set<std::string>{"gaji.csv", "sub"}));
        Write("sub/real.csv", kOldOutput);
        fs::remove(PathOf("sub/new.csv"));
    }
    EXPECT_EQ(Files(), (std::set<std::string>{"gaji.csv", "sub"}));
}

// A name that reaches an open file through /proc/self/fd/, /dev/fd/ or /dev/std* is written in
// place: the file behind it keeps its identity, and nothing is renamed over the name.
TEST_F(OutputFileTest, ANameThatReachesAnOpenFileIsWrittenInPlace) {
    const std::string input = Write("gaji.csv", kPayroll);
    const std::string behind = Write("behind.csv", kOldOutput);
    const int open = ::open(behind.c_str(), O_WRONLY);
    ASSERT_GE(open, 0);
    const std::string fd = std::to_string(open);
    fs::create_symlink("/dev/fd/" + fd, PathOf("via-dev-fd.csv"));
    for (const std::string& output :
         {"/proc/self/fd/" + fd, "/dev/fd/" + fd, PathOf("via-dev-fd.csv")}) {
        SCOPED_TRACE(output);
        Write("behind.csv", kOldOutput);
        const ino_t inode = StatusOf(behind).st_ino;
        EXPECT_EQ(RunTo(input, output), 0);
        EXPECT_EQ(Read(behind), kResult);
        EXPECT_EQ(StatusOf(behind).st_ino, inode);
    }
    close(open);
    EXPECT_EQ(Files(), (std::set<std::string>{"gaji.csv", "behind.csv", "via-dev-fd.csv"}));
}

TEST_F(OutputFileTest, StandardOutputNamedAsDevStdoutIsWrittenInPlace) {
    const std::string input = Write("gaji.csv", kPayroll);
    const std::string redirected = PathOf("redirected.csv");
    {
        StandardStreamSwap out(STDOUT_FILENO);
        out.ToFile(redirected);
        const ino_t inode = StatusOf(redirected).st_ino;
        EXPECT_EQ(RunTo(input, "/dev/stdout"), 0);
        EXPECT_EQ(StatusOf(redirected).st_ino, inode);
    }
    EXPECT_EQ(Read(redirected), kResult);
    EXPECT_TRUE(S_ISLNK(StatusOf("/dev/stdout").st_mode));
    EXPECT_EQ(Files(), (std::set<std::string>{"gaji.csv", "redirected.csv"}));
}

// A FIFO is written in place like a character device: neither may be replaced by a file.
TEST_F(OutputFileTest, APipeIsWrittenInPlace) {
    const std::string input = Write("gaji.csv", kPayroll);
    const std::string fifo = PathOf("fifo");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // A reader first, so that the batch's open does not wait.
    const int reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    EXPECT_EQ(RunTo(input, fifo), 0);
    std::string received(4096, '\0');
    const ssize_t count = read(reader, received.data(), received.size());
    received.resize(count > 0 ? static_cast<std::size_t>(count) : 0);
    close(reader);
    EXPECT_EQ(received, kResult);
    EXPECT_TRUE(S_ISFIFO(StatusOf(fifo).st_mode));
    EXPECT_EQ(Files(), (std::set<std::string>{"gaji.csv", "fifo"}));
}

TEST_F(OutputFileTest, AnOutputWithoutAnyWritePermissionIsRefusedEvenForRoot) {
    const std::string input = Write("gaji.csv", kPayroll);
    const std::string output = Write("hasil.csv", kOldOutput);
    for (const mode_t mode : {0444, 0400, 0555}) {
        SCOPED_TRACE(mode);
        chmod(output.c_str(), mode);
        std::string error;
        EXPECT_EQ(RunTo(input, output, &error), 2);
        EXPECT_EQ(error, "kalvora: cannot write " + output + ": the file is read-only\n");
        EXPECT_EQ(Read(output), kOldOutput);
        EXPECT_EQ(StatusOf(output).st_mode & 07777, mode);
    }
    EXPECT_EQ(Files(), (std::set<std::string>{"gaji.csv", "hasil.csv"}));
}

TEST_F(OutputFileTest, AReplacedOutputNeverGetsTheSetUserOrGroupIdBit) {
    const std::string input = Write("gaji.csv", kPayroll);
    for (const mode_t mode : {04755, 02775, 06644, 01644}) {
        SCOPED_TRACE(mode);
        const std::string output = Write("hasil.csv", kOldOutput);
        chmod(output.c_str(), mode);
        EXPECT_EQ(RunTo(input, output), 0);
        EXPECT_EQ(Read(output), kResult);
        EXPECT_EQ(StatusOf(output).st_mode & 07777, mode & 0777);
    }
}

// A rename that fails (here the name became a folder while the run went on) is a failure: the
// run ends with status 2, and the temporary file goes.
TEST_F(OutputFileTest, ARenameThatFailsIsAFailure) {
    const std::string output = PathOf("hasil.csv");
    try {
        OutputFile file(output);
        file.Write("x\n", 2);
        fs::create_directories(PathOf("hasil.csv/inside"));
        file.Commit();
        ADD_FAILURE() << "the rename's failure was not seen";
    } catch (const BatchFailure& failure) {
        EXPECT_EQ(failure.Details().Kind, FaultKind::CannotWriteOutput);
        EXPECT_NE(failure.Details().SystemError, 0);
    }
    EXPECT_EQ(Files(), (std::set<std::string>{"hasil.csv"}));
}

TEST_F(OutputFileTest, AStandardStreamThatIsNotOpenIsSaid) {
    const std::string input = Write("gaji.csv", kPayroll);
    std::string error;
    int status = 0;
    {
        StandardStreamSwap out(STDOUT_FILENO);
        out.Close();
        status = RunTo(input, "-", &error);
    }
    EXPECT_EQ(status, 2);
    EXPECT_EQ(error, "kalvora: cannot write standard output: it is not open\n");
    {
        StandardStreamSwap in(STDIN_FILENO);
        in.Close();
        status = RunTo("-", PathOf("hasil.csv"), &error);
    }
    EXPECT_EQ(status, 2);
    EXPECT_EQ(error, "kalvora: cannot read standard input: it is not open\n");
    EXPECT_EQ(Files(), (std::set<std::string>{"gaji.csv"}));
}

// "-" is standard output whatever file bears that name: a file named "-" that is the input is
// no reason to refuse.
TEST_F(OutputFileTest, StandardOutputsIdentityIsNotTakenFromTheNameDash) {
    const std::string input = Write("-", kPayroll);
    const fs::path before = fs::current_path();
    fs::current_path(Folder());
    {
        StandardStreamSwap out(STDOUT_FILENO);
        out.ToFile(PathOf("redirected.csv"));
        EXPECT_EQ(RunTo(input, "-"), 0);
    }
    fs::current_path(before);
    EXPECT_EQ(Read(PathOf("redirected.csv")), kResult);
}

// SIGINT, SIGTERM and SIGHUP end a run as they end any program, and its temporary file goes; an
// older output stays as it was.
TEST_F(OutputFileTest, AnInterruptedRunLeavesNoTemporaryFile) {
    const std::string output = Write("hasil.csv", kOldOutput);
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        SCOPED_TRACE(strsignal(signal));
        int pipe[2];
        ASSERT_EQ(::pipe(pipe), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            dup2(pipe[0], STDIN_FILENO);
            close(pipe[0]);
            close(pipe[1]);
            std::ostringstream err;
            _exit(RunBatch("-", output, {}, err));
        }
        close(pipe[0]);
        // The header and a row; the run then waits for more with its temporary file made.
        const std::string start = std::string(kPayroll);
        ASSERT_EQ(write(pipe[1], start.data(), start.size()), static_cast<ssize_t>(start.size()));
        int status = 0;
        pid_t ended = 0;
        while (Files().size() < 2 && (ended = waitpid(child, &status, WNOHANG)) == 0) {
            usleep(1000);
        }
        ASSERT_EQ(ended, 0) << "the run ended before its temporary file was seen";
        kill(child, signal);
        ASSERT_EQ(waitpid(child, &status, 0), child);
        close(pipe[1]);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << "status " << status;
        EXPECT_EQ(Files(), (std::set<std::string>{"hasil.csv"}));
        EXPECT_EQ(Read(output), kOldOutput);
    }
}

}  // namespace
}  // namespace kalvora::batch
