// A script file is checked whole when it is opened and then read frame by frame: what it plays is
// what the in-memory reader gives, and files that could block, never end or need the whole text in
// memory are refused with one line.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/core/Log.hpp"
#include "platform/input/InputScript.hpp"
#include "platform/input/InputScriptFile.hpp"

using namespace bc;

namespace {
// Gives each test process its own folder, named after the process id, so parallel runs do not
// meet. The destructor removes the folder with all its contents, so a Dir must outlive the playing
// of the scripts written into it.
struct Dir {
    std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("bc_script_file_" + std::to_string(::getpid()));
    Dir() { std::filesystem::create_directories(path); }
    ~Dir() { std::filesystem::remove_all(path); }
    // The temporary stream dies at the end of its statement, which flushes and closes the file
    // before the path is handed back. Binary mode keeps the bytes as given, so sizes and line
    // numbers worked out from the text hold for the file too.
    std::string file(const std::string& name, const std::string& text) const {
        std::ofstream(path / name, std::ios::binary) << text;
        return (path / name).string();
    }
};

// Asks for frames 0 to frames - 1 in rising order, which is how the reader moves through a script,
// and joins what they give. An event on frame `frames` or later is not seen, so the caller must
// pass a count above the last frame used.
std::vector<ScriptedEvent> playAll(InputScriptFile& f, int64_t frames) {
    std::vector<ScriptedEvent> all, frame;
    for (int64_t i = 0; i < frames; ++i) {
        f.eventsAt(i, frame);
        all.insert(all.end(), frame.begin(), frame.end());
    }
    return all;
}
}  // namespace

// Compares the frame-by-frame reader with the in-memory parser on the same text. The shuffled
// script has to come out as frames 2, 5, 9, 9, with key_up a still ahead of key_down b because it
// stands first in the file. Twelve frames cover both scripts, whose last frame is 9.
TEST(InputScriptFile, PlaysWhatTheInMemoryReaderReadsInOrderOrNot) {
    const std::string inOrder =
        "# header\n0 key_down a\n0 key_down d\n\n3 touch_down 1 0.5 0.5\n3 touch_move 1 0.6 0.5\n"
        "4 touch_up 1\n9 pad_axis leftx 0.5\n";
    const std::string shuffled = "9 key_up a\n2 key_down a\n9 key_down b # late\n5 mouse_move 0.1 0.2\n";
    for (const std::string& text : {inOrder, shuffled}) {
        SCOPED_TRACE(text);
        InputScriptFile f;
        std::string error;
        ASSERT_TRUE(f.openText(text, "t", error)) << error;
        EXPECT_EQ(playAll(f, 12), InputScript::parse(text).events());
    }
}

TEST(InputScriptFile, AFrameAskedOnceHandsOutOnlyItsOwnEvents) {
    InputScriptFile f;
    std::string error;
    ASSERT_TRUE(f.openText("1 key_down a\n1 key_up a\n5 key_down b\n", "t", error));
    std::vector<ScriptedEvent> frame;
    f.eventsAt(0, frame);
    EXPECT_TRUE(frame.empty());
    f.eventsAt(1, frame);
    EXPECT_EQ(frame.size(), 2u);
    f.eventsAt(4, frame);
    EXPECT_TRUE(frame.empty());
    f.eventsAt(7, frame);  // frame 5 was skipped over: its event is gone, not late
    EXPECT_TRUE(frame.empty());
}

TEST(InputScriptFile, RefusedWithOneLineNamingTheFileAndLine) {
    Dir dir;
    const std::string fifo = (dir.path / "pipe").string();
    // Opening a FIFO for reading waits for a writer, and there is none here, so a reader that
    // opened it plainly would hang the test instead of failing it.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    const std::string huge = dir.file("huge.txt", "");
    std::filesystem::resize_file(huge, InputScriptFile::kMaxBytes + 1);  // sparse: costs no disk
    std::string fingers;
    for (size_t i = 0; i <= InputScriptFile::kMaxFingersDown; ++i)
        fingers += "1 touch_down " + std::to_string(i) + " 0.5 0.5\n";
    // Frame 9 comes first and frame 2 last, with padding between them that pushes the text past
    // the size the reader will sort. The line refused is therefore the last one, and its number
    // equals the count of newlines.
    std::string bigShuffled = "9 key_down a\n";
    while (bigShuffled.size() <= InputScriptFile::kMaxSortedBytes) bigShuffled += "# padding padding padding\n";
    bigShuffled += "2 key_down a\n";
    struct Case {
        std::string path;
        std::string says;
    } cases[] = {
        {fifo, "pipe is a FIFO, not a file"},
        {"/dev/zero", "/dev/zero is a device, not a file"},
        {dir.path.string(), "is a folder"},
        {huge, "huge.txt is 67108865 bytes, over the limit of 64 MiB"},
        {dir.file("long.txt", "0 key_down a\n1 key_down " + std::string(5000, 'a') + "\n"),
         "long.txt line 2: longer than 4096"},
        {dir.file("noend.txt", std::string(100000, '1')), "noend.txt line 1: longer than 4096"},
        {dir.file("fingers.txt", fingers), "fingers.txt line 65: more than 64 fingers"},
        {dir.file("lift.txt", "1 touch_down 1 0.5 0.5\n2 touch_up 1\n3 touch_up 1\n"), "lift.txt line 3:"},
        {dir.file("shuffled.txt", bigShuffled), "shuffled.txt line " +
                                                    std::to_string(std::count(bigShuffled.begin(), bigShuffled.end(), '\n')) +
                                                    ": comes before a frame of an earlier line"},
        {dir.file("sortedbad.txt", "5 key_down a\n2 key_down nokey\n"), "sortedbad.txt line 2: unknown key"},
    };
    // Messages are matched by a fragment because the folder part of the path differs from run to
    // run.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        InputScriptFile f;
        std::string error;
        EXPECT_FALSE(f.open(c.path, error));
        EXPECT_FALSE(f.isOpen());
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    }
}

// Two events per frame, already in order, until the text is more than twice the sorting limit.
// That limit must bind out-of-order scripts alone, and no frame may lose or gain an event while
// the file is read in pieces.
TEST(InputScriptFile, AScriptInFrameOrderStreamsPastTheSortingLimit) {
    Dir dir;
    std::string text;
    int64_t frames = 0;
    while (text.size() <= 2 * InputScriptFile::kMaxSortedBytes) {
        text += std::to_string(frames) + " key_down a\n" + std::to_string(frames) + " key_up a\n";
        ++frames;
    }
    InputScriptFile f;
    std::string error;
    ASSERT_TRUE(f.open(dir.file("long.txt", text), error)) << error;
    std::vector<ScriptedEvent> frame;
    for (int64_t i = 0; i < frames; ++i) {
        f.eventsAt(i, frame);
        ASSERT_EQ(frame.size(), 2u) << "frame " << i;
    }
}

TEST(InputScriptFile, AFileChangedWhilePlayedStopsWithALogLine) {
    Dir dir;
    std::string text;
    // Some 329 kB of text, so that the middle of the file lies well beyond what has been read
    // after frame 0.
    for (int i = 0; i < 20000; ++i) text += std::to_string(i) + " key_down a\n";
    const std::string path = dir.file("changing.txt", text);
    InputScriptFile f;
    std::string error;
    ASSERT_TRUE(f.open(path, error)) << error;
    std::vector<ScriptedEvent> frame;
    f.eventsAt(0, frame);
    ASSERT_EQ(frame.size(), 1u);
    {
        // Overwritten in place past the part read ahead.
        std::fstream out(path, std::ios::in | std::ios::out | std::ios::binary);
        // Opening for both reading and writing does not truncate, so the rest of the script stays
        // and the write lands at byte 164445 of 328890. The stream closes with this block, before
        // playing goes on.
        out.seekp(std::streamoff(text.size() / 2));
        out << "\nbroken line\n";
    }
    // Empties the kept log lines, so that a match below can only come from the frames played after
    // the change.
    clearLogRing();
    for (int64_t i = 1; i < 20000; ++i) f.eventsAt(i, frame);
    bool said = false;
    for (auto& l : recentLogLines()) said |= l.find("changed while it was played") != std::string::npos;
    EXPECT_TRUE(said);
}
