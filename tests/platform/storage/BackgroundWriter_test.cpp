// The background writer: the file is the old or the new whole text at every moment, at most one
// write behind the last post, never replaced by an older text, and complete after flush().
#include "platform/storage/BackgroundWriter.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

#include "platform/storage/Files.hpp"
#include "support/TempDataFolder.hpp"

namespace {

// The result of read is ignored and the text starts empty, so a file not yet written is expected
// to compare equal to "".
std::string fileText(const std::string& path) {
    std::string text;
    bc::Files::read(path, text);
    return text;
}

// Holds the writer thread before each write until released, as a slow disk would.
struct Gate {
    std::mutex m;
    std::condition_variable cv;
    bool open = false;
    std::atomic<int> arrived{0};
    void wait() {
        // Counted before blocking, so waitForArrival can see a writer that is held at the closed
        // gate.
        ++arrived;
        std::unique_lock<std::mutex> l(m);
        // The condition covers spurious wakeups and a release that came first. The gate never
        // closes again, so later writes pass straight through.
        cv.wait(l, [this] { return open; });
    }
    void release() {
        {
            // Changing the flag under the mutex prevents a lost wakeup between the waiter's check
            // and its sleep.
            std::lock_guard<std::mutex> l(m);
            open = true;
        }
        cv.notify_all();
    }
    void waitForArrival(int n) {
        while (arrived < n) std::this_thread::yield();
    }
};

// Members initialise in declaration order: the folder gives the path, and the path selects the
// writer.
struct BackgroundWriterTest : ::testing::Test {
    TempDataFolder data;
    std::string path = data.file("doc.txt");
    bc::BackgroundWriter& writer = bc::BackgroundWriter::of(path);
    // The hooks capture locals of the test body, which are gone by now, so they are removed before
    // flush can trigger another write. The flush then finishes while the temporary folder still
    // exists.
    void TearDown() override {
        writer.setBeforeWriteForTesting({});
        bc::Files::setBeforeRenameHookForTesting({});
        writer.flush();
    }
};

TEST_F(BackgroundWriterTest, PostsWhileAWriteRunsShareTheNextWriteAndTheLastWins) {
    Gate gate;
    writer.setBeforeWriteForTesting([&] { gate.wait(); });
    writer.post("one");
    // Without this wait, "two" could replace "one" before the thread took it, and the count of 2
    // below would not hold.
    gate.waitForArrival(1);  // "one" is on its way to the disk
    writer.post("two");
    writer.post("three");
    EXPECT_TRUE(writer.behind());
    EXPECT_EQ(fileText(path), "");  // nothing written yet, and nothing half written
    gate.release();
    EXPECT_TRUE(writer.flush());
    EXPECT_FALSE(writer.behind());
    EXPECT_EQ(fileText(path), "three");
    EXPECT_EQ(gate.arrived, 2) << "\"two\" was superseded before it was written";
}

TEST_F(BackgroundWriterTest, AWriteNowIsNeverUndoneByAnOlderWriteInFlight) {
    Gate gate;
    writer.setBeforeWriteForTesting([&] { gate.wait(); });
    writer.post("posted");
    gate.waitForArrival(1);
    // This returns while the gate is still shut, so writeNow neither waits for the held write nor
    // passes through the hook.
    EXPECT_TRUE(writer.writeNow("written now"));
    EXPECT_EQ(fileText(path), "written now");
    gate.release();
    EXPECT_TRUE(writer.flush());
    EXPECT_EQ(fileText(path), "written now");
}

TEST_F(BackgroundWriterTest, AFailedWriteIsTriedAgainByFlushAndByTheNextPost) {
    std::atomic<bool> fail{false};
    // Returning false makes the write fail just before the rename, leaving the old file in place.
    // The flag is atomic because the writer thread reads it too.
    bc::Files::setBeforeRenameHookForTesting([&](const std::string&) { return !fail; });
    EXPECT_TRUE(writer.writeNow("old"));
    fail = true;
    writer.post("new");
    EXPECT_FALSE(writer.flush());
    // The failed text stays pending, which is what lets the second flush write "new" without
    // another post.
    EXPECT_TRUE(writer.behind());
    EXPECT_EQ(fileText(path), "old");
    fail = false;
    EXPECT_TRUE(writer.flush());
    EXPECT_EQ(fileText(path), "new");
    fail = true;
    writer.post("newer");
    EXPECT_FALSE(writer.flush());
    fail = false;
    writer.post("newest");
    EXPECT_TRUE(writer.flush());
    EXPECT_EQ(fileText(path), "newest");
}

TEST_F(BackgroundWriterTest, FlushAllCompletesEveryFile) {
    Gate gate;
    bc::BackgroundWriter& other = bc::BackgroundWriter::of(data.file("other.txt"));
    writer.setBeforeWriteForTesting([&] { gate.wait(); });
    writer.post("a");
    other.post("b");
    gate.waitForArrival(1);
    // The gate opens from another thread because flushAll blocks this one until the held write is
    // done.
    std::thread opener([&] { gate.release(); });
    EXPECT_TRUE(bc::BackgroundWriter::flushAll());
    opener.join();
    EXPECT_EQ(fileText(path), "a");
    EXPECT_EQ(fileText(data.file("other.txt")), "b");
}

}  // namespace
