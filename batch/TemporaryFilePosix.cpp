#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <climits>
#include <cstring>
#include <random>
#include <string_view>
#include <utility>

#include "batch/BatchFault.h"
#include "batch/TemporaryFile.h"

namespace kalvora::batch {

namespace {

constexpr std::array kInterruptions = {SIGINT, SIGTERM, SIGHUP};

// The one temporary file an interruption removes: plain storage that a signal handler may read,
// changed only while the interruptions are blocked.
volatile sig_atomic_t armed = 0;
int armedFolder = -1;
char armedName[NAME_MAX + 1];
std::array<struct sigaction, kInterruptions.size()> previousActions;
std::array<bool, kInterruptions.size()> handled{};

void OnInterruption(int signal) {
    RemoveTemporaryFileNow();
    // The program then ends as the signal ends it, with the usual status.
    struct sigaction usual {};
    usual.sa_handler = SIG_DFL;
    sigaction(signal, &usual, nullptr);
    raise(signal);
}

// The interruptions held back while the armed file changes.
class InterruptionsBlocked {
  public:
    InterruptionsBlocked() {
        sigset_t blocked;
        sigemptyset(&blocked);
        for (const int signal : kInterruptions) {
            sigaddset(&blocked, signal);
        }
        sigprocmask(SIG_BLOCK, &blocked, &previous_);
    }
    ~InterruptionsBlocked() { sigprocmask(SIG_SETMASK, &previous_, nullptr); }
    InterruptionsBlocked(const InterruptionsBlocked&) = delete;
    InterruptionsBlocked& operator=(const InterruptionsBlocked&) = delete;

  private:
    sigset_t previous_;
};

// Call with the interruptions blocked.
void Arm(int folder, const std::string& name) {
    armedFolder = folder;
    std::memcpy(armedName, name.c_str(), name.size() + 1);
    armed = 1;
    for (std::size_t i = 0; i < kInterruptions.size(); ++i) {
        struct sigaction current {};
        sigaction(kInterruptions[i], nullptr, &current);
        // An interruption the program was told to ignore (nohup) stays ignored.
        handled[i] = current.sa_handler != SIG_IGN;
        if (handled[i]) {
            struct sigaction action {};
            action.sa_handler = OnInterruption;
            sigemptyset(&action.sa_mask);
            sigaction(kInterruptions[i], &action, &previousActions[i]);
        }
    }
}

// Call with the interruptions blocked.
void Disarm() {
    armed = 0;
    for (std::size_t i = 0; i < kInterruptions.size(); ++i) {
        if (handled[i]) {
            sigaction(kInterruptions[i], &previousActions[i], nullptr);
        }
    }
}

// A dot and six letters or digits.
constexpr std::size_t kSuffixLength = 7;

std::string RandomSuffix() {
    static std::mt19937_64 generator(std::random_device{}() ^
                                     (static_cast<std::uint64_t>(getpid()) << 32));
    constexpr std::string_view kLetters =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::string suffix = ".";
    for (int i = 0; i < 6; ++i) {
        suffix += kLetters[generator() % kLetters.size()];
    }
    return suffix;
}

// The first `bytes` bytes of `name`, not cutting a UTF-8 sequence in two.
std::string Cut(const std::string& name, std::size_t bytes) {
    if (name.size() <= bytes) {
        return name;
    }
    while (bytes > 0 && (static_cast<unsigned char>(name[bytes]) & 0xC0) == 0x80) {
        --bytes;
    }
    return name.substr(0, bytes);
}

}  // namespace

struct TemporaryFile::Place {
    int Folder = -1;     // held open: the file is made, renamed and removed relative to it, so
                         // the length of the folder's path never matters
    std::string Name;    // in the folder
    std::string Target;  // the target's name in the folder
};

void RemoveTemporaryFileNow() {
    if (armed) {
        unlinkat(armedFolder, armedName, 0);
        armed = 0;
    }
}

TemporaryFile::TemporaryFile(const std::string& target, std::optional<unsigned> mode,
                             const std::string& outputName)
    : outputName_(outputName), place_(std::make_unique<Place>()) {
    // Step 1: the folder.
    const std::size_t slash = target.rfind('/');
    const std::string folder = slash == std::string::npos ? "."
                               : slash == 0               ? "/"
                                                          : target.substr(0, slash);
    place_->Target = slash == std::string::npos ? target : target.substr(slash + 1);
#ifdef O_PATH
    place_->Folder = open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
#else
    place_->Folder = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
#endif
    if (place_->Folder < 0) {
        throw BatchFailure(
            {.Kind = FaultKind::CannotWriteBeside, .File = outputName_, .SystemError = errno});
    }
    if (place_->Target.empty()) {
        close(place_->Folder);
        throw BatchFailure({.Kind = FaultKind::OutputIsFolder, .File = outputName_});
    }

    // Step 2: a name that fits where the target's does, made only if no file has it, private
    // until it gets its permissions.
    long longest = fpathconf(place_->Folder, _PC_NAME_MAX);
    if (longest <= 0 || longest > NAME_MAX) {
        longest = NAME_MAX;
    }
    const std::string stem =
        Cut(place_->Target, static_cast<std::size_t>(longest) > kSuffixLength
                                ? static_cast<std::size_t>(longest) - kSuffixLength
                                : 0);
    int descriptor = -1;
    {
        const InterruptionsBlocked blocked;
        for (int attempt = 0; attempt < 100 && descriptor < 0; ++attempt) {
            place_->Name = stem + RandomSuffix();
            descriptor = openat(place_->Folder, place_->Name.c_str(),
                                O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
            if (descriptor < 0 && errno != EEXIST) {
                break;
            }
        }
        if (descriptor >= 0) {
            Arm(place_->Folder, place_->Name);
        }
    }
    if (descriptor < 0) {
        const int error = errno;
        close(place_->Folder);
        throw BatchFailure(
            {.Kind = FaultKind::CannotWriteBeside, .File = outputName_, .SystemError = error});
    }

    // Step 3: the permissions of the file it replaces, or those of any new file.
    if (!mode) {
        const mode_t mask = umask(0);
        umask(mask);
        mode = 0666 & ~mask;
    }
    fchmod(descriptor, static_cast<mode_t>(*mode));
    file_ = fdopen(descriptor, "wb");
    if (file_ == nullptr) {
        const int error = errno;
        close(descriptor);
        {
            const InterruptionsBlocked blocked;
            unlinkat(place_->Folder, place_->Name.c_str(), 0);
            Disarm();
        }
        close(place_->Folder);
        Fail(error);
    }
}

void TemporaryFile::Fail(int error) {
    throw BatchFailure(
        {.Kind = FaultKind::CannotWriteOutput, .File = outputName_, .SystemError = error});
}

void TemporaryFile::Commit() {
    std::FILE* const file = std::exchange(file_, nullptr);
    if (std::fclose(file) != 0) {
        Fail(errno);
    }
    const InterruptionsBlocked blocked;
    if (renameat(place_->Folder, place_->Name.c_str(), place_->Folder, place_->Target.c_str()) !=
        0) {
        Fail(errno);
    }
    Disarm();
    place_->Name.clear();
}

TemporaryFile::~TemporaryFile() {
    if (file_ != nullptr) {
        std::fclose(file_);
    }
    if (!place_->Name.empty()) {
        const InterruptionsBlocked blocked;
        unlinkat(place_->Folder, place_->Name.c_str(), 0);
        Disarm();
    }
    if (place_->Folder >= 0) {
        close(place_->Folder);
    }
}

}  // namespace kalvora::batch
