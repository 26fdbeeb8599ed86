/*
 * Gives scene code one access point to the save file. Calls pass straight to SaveByJson, so no
 * record lives in the component.
 */
#include "market/save/Save.hpp"

#include "market/save/SaveByJson.hpp"
#include "platform/core/FieldCodec.hpp"

bc::Ref<Save> Save::instance;

BC_COMPONENT(Save) {
    // Runs ahead of InitDataSave at -100, which needs instance set.
    t.field("clearData", &Save::clearData).createPriority(-300);
}

SaveData Save::mLoad() {
    return SaveByJson::Load<SaveData>();
}

int Save::bombNum() const {
    return SaveByJson::Peek<SaveData>().MyBombNum;
}

bool Save::mSave(const SaveData& d) {
    return SaveByJson::Save(d);
}

bool Save::mSaveInBackground(const SaveData& d) {
    return SaveByJson::SaveInBackground(d);
}

bool Save::foundEarlierSave() const {
    return SaveByJson::foundEarlierSave();
}

void Save::onCreated() {
    instance = this;
}

void Save::onFrame() {
    if (!clearData) return;
    clearData = false;
    SaveByJson::DeleDataFile();
}

void Save::onDestroyed() {
    // A newer Save may already have taken over instance.
    if (instance.get() == this) instance.reset();
}
