#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace bc {

enum class ReadStatus { Ok, Missing, TooLarge, Error };

// Whole-file access. Every write is atomic: the data goes to a temporary file of its own beside the
// file ("<path>.tmp.XXXXXX"), which is flushed and fsynced, renamed over the old file, and the
// folder is fsynced, so a kill at any point leaves either the old file or the new one whole, and
// concurrent writers never mix their bytes. Failures log one line and return false.
class Files {
  public:
    static constexpr size_t kDefaultMaxRead = 4u << 20;

    static bool exists(const std::string& path);
    // Reads the whole file into out; a file over maxBytes is refused unread. Anything but a regular
    // file (a folder, a FIFO, a device) is an Error, found before the file is opened, so a read
    // never blocks. Why a read failed goes to error when given, else to the log.
    static ReadStatus read(const std::string& path, std::string& out, size_t maxBytes = kDefaultMaxRead,
                           std::string* error = nullptr);
    static bool writeAtomic(const std::string& path, std::string_view data);
    // Deletes the file; true when it is gone afterwards (also when it never existed).
    static bool remove(const std::string& path);
    // Empties an existing file (atomically); a missing file stays missing.
    static bool truncate(const std::string& path);
    // How many kept copies of damaged files keepAside leaves per file; older ones are deleted.
    static constexpr int kKeptCopies = 5;
    // Moves a damaged file out of the way as "<path>.bad.N", N one above the highest number there,
    // and never over an existing file. The newest kKeptCopies copies are kept. Returns the kept
    // copy's path, or empty (and a log line) when the file could not be moved: it is then still
    // at path, and the caller must not write over it.
    static std::string keepAside(const std::string& path);

    // Test hook run after the temporary file is written and synced, before the rename. Returning
    // false stops the write there, as a kill would: the temporary file stays, the old file is
    // untouched and writeAtomic returns false. An empty function removes the hook.
    static void setBeforeRenameHookForTesting(std::function<bool(const std::string& tmpPath)> hook);
    // Test hook asked before read() opens a file: a non-zero errno makes the read fail with it, as
    // a file without read permission (EACCES) or a failing disk (EIO) would; tests run as root,
    // where permissions do not stop a read. An empty function removes the hook.
    static void setReadFaultForTesting(std::function<int(const std::string& path)> fault);
    // Test hook asked before keepAside moves a file: a non-zero errno makes the move fail with it,
    // as a folder that refuses renames would. An empty function removes the hook.
    static void setKeepAsideFaultForTesting(std::function<int(const std::string& path)> fault);
    // Counts calls of read() since the start, so tests and benches can check that no disk is touched.
    static unsigned long readCount();
};

}  // namespace bc
