#pragma once
#include "market/save/SaveData.hpp"
#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"

// Scene component through which every part of the game reads and writes the save file. Put one in
// every scene that uses it; it is created before every other component of its scene.
class Save : public bc::Component {
  public:
    static bc::Ref<Save> instance;

    // Developer toggle: deletes the save file on the next frame.
    bool clearData = false;

    // A new record with the file's current content, served from memory: no disk read per call.
    SaveData mLoad();
    // mLoad().MyBombNum without copying the record (read every frame).
    int bombNum() const;
    // Replaces the whole file; false (and a log line) when the write failed and the old file stays:
    // the record is then kept in memory, and the next write that succeeds carries it.
    bool mSave(const SaveData& d);
    // As mSave, with the disk left to the save writer's thread: for the write of every throw, which
    // must not hold up its frame. The next mLoad returns d at once; false only when the file is held.
    bool mSaveInBackground(const SaveData& d);
    // The save file held a readable record when the game first looked at it: progress from an
    // earlier start, which the first-start steps must keep.
    bool foundEarlierSave() const;

    void onCreated() override;
    void onFrame() override;
    void onDestroyed() override;
};
