#include "platform/storage/Files.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <mutex>
#include <vector>

#include "platform/core/Log.hpp"

namespace bc {
namespace {
std::function<bool(const std::string&)> g_beforeRename;
// Writes run on the save writer's thread too, while a test may set the hook.
std::mutex g_beforeRenameMutex;
std::function<int(const std::string&)> g_keepAsideFault;
std::function<int(const std::string&)> g_readFault;
unsigned long g_reads = 0;

void logErrno(const char* what, const std::string& path) {
    logError(std::string("storage: ") + what + " " + path + ": " + std::strerror(errno));
}

std::string parentOf(const std::string& path) {
    auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

bool writeAll(int fd, std::string_view data) {
    const char* p = data.data();
    size_t left = data.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= size_t(n);
    }
    return true;
}

const char* kindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISSOCK(mode)) return "a socket";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    return "not a regular file";
}

void syncFolder(const std::string& path) {
    int dfd = ::open(parentOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd < 0) return;  // some file systems refuse; the rename itself already happened
    ::fsync(dfd);
    ::close(dfd);
}
}  // namespace

bool Files::exists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

ReadStatus Files::read(const std::string& path, std::string& out, size_t maxBytes, std::string* error) {
    ++g_reads;
    out.clear();
    auto fail = [&](ReadStatus status, const std::string& why) {
        if (error)
            *error = why;
        else
            logError("storage: " + path + " " + why);
        return status;
    };
    auto errnoText = [] { return std::string(std::strerror(errno)); };
    if (g_readFault && Files::exists(path)) {
        if (int err = g_readFault(path)) {
            errno = err;
            return fail(ReadStatus::Error, "cannot be read: " + errnoText());
        }
    }
    // The type is checked before opening: opening a FIFO waits for a writer, forever if none
    // comes. O_NONBLOCK covers a file swapped for one between the check and the open.
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        if (errno == ENOENT) return ReadStatus::Missing;
        return fail(ReadStatus::Error, "cannot be opened: " + errnoText());
    }
    if (!S_ISREG(st.st_mode))
        return fail(ReadStatus::Error, std::string("is ") + kindOf(st.st_mode) + ", not a file");
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) return ReadStatus::Missing;
        return fail(ReadStatus::Error, "cannot be opened: " + errnoText());
    }
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return fail(ReadStatus::Error, "stopped being a file while it was opened");
    }
    if (size_t(st.st_size) > maxBytes) {
        ::close(fd);
        return fail(ReadStatus::TooLarge, "is " + std::to_string(st.st_size) + " bytes, over the limit of " +
                                              std::to_string(maxBytes));
    }
    out.resize(size_t(st.st_size));
    size_t got = 0;
    while (got < out.size()) {
        ssize_t n = ::read(fd, out.data() + got, out.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            const std::string why = "cannot be read: " + errnoText();
            ::close(fd);
            out.clear();
            return fail(ReadStatus::Error, why);
        }
        if (n == 0) break;  // shrank while reading
        got += size_t(n);
    }
    out.resize(got);
    ::close(fd);
    return ReadStatus::Ok;
}

namespace {
// A process killed in the middle of a write leaves its temporary file behind, and every such kill
// would add one for good. Writers hold a lock on their temporary file until it is renamed (the
// system drops it when a writer dies), so a file that can be locked has no writer left; one made
// in the last seconds may be a writer's that has not taken its lock yet, and stays.
constexpr time_t kFreshSeconds = 3;

void removeUnfinishedWrites(const std::string& path) {
    // Writes come from the main thread and from the save writer's.
    static std::mutex sweptMutex;
    static std::vector<std::string> swept;
    {
        std::lock_guard<std::mutex> lock(sweptMutex);
        if (std::find(swept.begin(), swept.end(), path) != swept.end()) return;
        swept.push_back(path);
    }
    const std::filesystem::path p(path);
    const std::string prefix = p.filename().string() + ".tmp.";
    std::error_code ec;
    std::filesystem::directory_iterator it(p.parent_path().empty() ? "." : p.parent_path(), ec), end;
    for (; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.rfind(prefix, 0) != 0) continue;
        struct stat st {};
        if (::lstat(it->path().c_str(), &st) != 0 || ::time(nullptr) - st.st_mtime < kFreshSeconds) continue;
        const int fd = ::open(it->path().c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
        if (fd < 0) continue;
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) ::unlink(it->path().c_str());
        ::close(fd);
    }
}
}  // namespace

bool Files::writeAtomic(const std::string& path, std::string_view data) {
    removeUnfinishedWrites(path);
    // A name of its own for every write: two processes (or threads) writing the same file at once
    // must never write into one temporary file together.
    std::string tmp = path + ".tmp.XXXXXX";
    int fd = ::mkostemp(tmp.data(), O_CLOEXEC);
    if (fd < 0) {
        logErrno("cannot create", tmp);
        return false;
    }
    ::flock(fd, LOCK_EX);
    ::fchmod(fd, 0644);
    if (!writeAll(fd, data) || ::fsync(fd) != 0) {
        logErrno("cannot write", tmp);
        ::close(fd);
        ::unlink(tmp.c_str());
        return false;
    }
    if (::close(fd) != 0) {
        logErrno("cannot close", tmp);
        ::unlink(tmp.c_str());
        return false;
    }
    std::function<bool(const std::string&)> beforeRename;
    {
        std::lock_guard<std::mutex> lock(g_beforeRenameMutex);
        beforeRename = g_beforeRename;
    }
    if (beforeRename && !beforeRename(tmp)) {
        logError("storage: write of " + path + " stopped before the rename (test hook)");
        return false;
    }
    if (::rename(tmp.c_str(), path.c_str()) != 0) {
        logErrno("cannot replace", path);
        ::unlink(tmp.c_str());
        return false;
    }
    syncFolder(path);
    return true;
}

bool Files::remove(const std::string& path) {
    if (::unlink(path.c_str()) == 0 || errno == ENOENT) {
        syncFolder(path);
        return true;
    }
    logErrno("cannot delete", path);
    return false;
}

bool Files::truncate(const std::string& path) {
    if (!exists(path)) return true;
    return writeAtomic(path, {});
}

namespace {
// The numbers N of the kept copies "<name>.bad.N" in the folder, lowest first.
std::vector<unsigned long> keptNumbers(const std::string& path) {
    const std::string folder = parentOf(path);
    const std::string prefix = path.substr(path.find_last_of('/') + 1) + ".bad.";
    std::vector<unsigned long> numbers;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(folder, ec)) {
        const std::string name = e.path().filename().string();
        if (name.size() <= prefix.size() || name.size() > prefix.size() + 9 || name.rfind(prefix, 0) != 0)
            continue;
        const std::string digits = name.substr(prefix.size());
        if (digits.find_first_not_of("0123456789") != std::string::npos) continue;
        numbers.push_back(std::stoul(digits));
    }
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

// Renames from to to, failing with EEXIST instead of replacing an existing to.
bool renameNoReplace(const std::string& from, const std::string& to) {
    if (::link(from.c_str(), to.c_str()) == 0) {
        // Both names now hold the file; losing the old one can no longer lose the data.
        if (::unlink(from.c_str()) != 0) logErrno("cannot unlink", from);
        return true;
    }
    if (errno == EEXIST) return false;
    // No hard links here (some phone storage): check, then rename. Only another process keeping a
    // copy at the very same moment could slip in between.
    struct stat st {};
    if (::lstat(to.c_str(), &st) == 0) {
        errno = EEXIST;
        return false;
    }
    return ::rename(from.c_str(), to.c_str()) == 0;
}
}  // namespace

std::string Files::keepAside(const std::string& path) {
    if (g_keepAsideFault) {
        if (int err = g_keepAsideFault(path)) {
            errno = err;
            logErrno("cannot move aside", path);
            return {};
        }
    }
    std::vector<unsigned long> numbers = keptNumbers(path);
    unsigned long next = numbers.empty() ? 1 : numbers.back() + 1;
    std::string kept;
    for (int attempt = 0;; ++attempt, ++next) {
        kept = path + ".bad." + std::to_string(next);
        if (renameNoReplace(path, kept)) break;
        // Taken meanwhile (another process): the next number; anything else is a real failure.
        if (errno != EEXIST || attempt >= 100) {
            logErrno("cannot move aside", path);
            return {};
        }
    }
    syncFolder(kept);
    numbers = keptNumbers(path);
    for (size_t i = 0; i + kKeptCopies < numbers.size(); ++i)
        ::unlink((path + ".bad." + std::to_string(numbers[i])).c_str());
    return kept;
}

void Files::setBeforeRenameHookForTesting(std::function<bool(const std::string&)> hook) {
    std::lock_guard<std::mutex> lock(g_beforeRenameMutex);
    g_beforeRename = std::move(hook);
}

void Files::setReadFaultForTesting(std::function<int(const std::string&)> fault) {
    g_readFault = std::move(fault);
}

void Files::setKeepAsideFaultForTesting(std::function<int(const std::string&)> fault) {
    g_keepAsideFault = std::move(fault);
}

unsigned long Files::readCount() {
    return g_reads;
}

}  // namespace bc
