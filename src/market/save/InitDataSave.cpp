#include "market/save/InitDataSave.hpp"

#include "market/collection/CollectionManager.hpp"
#include "market/save/Save.hpp"
#include "platform/core/FieldCodec.hpp"
#include "platform/core/Log.hpp"
#include "platform/storage/Preferences.hpp"

bc::Ref<InitDataSave> InitDataSave::instance;

BC_COMPONENT(InitDataSave) {
    t.field("Money", &InitDataSave::Money).field("Reset", &InitDataSave::Reset).createPriority(-100);
}

void InitDataSave::onCreated() {
    instance = this;
    auto& prefs = bc::Preferences::shared();
    if (prefs.getInt("FristSave", 0) != 0) return;
    Save* save = Save::instance.get();
    if (!save) {
        bc::logError("InitDataSave: no Save in this scene; the first document is not written");
        return;
    }
    // No flag at all but a readable save: the preferences were lost, not the progress. Only a flag
    // set to 0 on purpose (Reset) writes a new document over a save.
    if (!prefs.hasKey("FristSave") && save->foundEarlierSave()) {
        bc::logWarn(
            "InitDataSave: FristSave is missing but a save exists; keeping it and setting the flag again");
        prefs.setInt("FristSave", 1);
        return;
    }
    SaveData d;
    d.Money = Money;
    if (CollectionManager* market = CollectionManager::instance.get()) {
        auto& list = market->collectionItems_Total;
        for (size_t i = 0; i < list.size(); ++i) list[i]._ID = int(i);
        d.collectionItems_tatol = list;
    }
    // The flag follows the document: if the write failed, the next start tries again.
    if (save->mSave(d))
        prefs.setInt("FristSave", 1);
    else
        bc::logError("InitDataSave: the first document could not be written; will retry next start");
}

void InitDataSave::onFrame() {
    if (!Reset) return;
    Reset = false;
    bc::Preferences::shared().setInt("FristSave", 0);
}

void InitDataSave::onDestroyed() {
    if (instance.get() == this) instance.reset();
}
