/*
 * Owns the running market: the item list, its timed price changes and the pickups made from it. On
 * creation it joins the configured weapons and collectibles, then takes its working list from the
 * save, building that list first when the INIT_DATA flag is unset. Physics steps then start one
 * countdown after another, each ending in a price step and a call to the registered listener.
 * Items are matched by list position throughout, so the order of the configured lists matters.
 */
#include "market/collection/CollectionManager.hpp"

#include "market/collection/ItemCatalog.hpp"
#include "market/collection/MarketModel.hpp"
#include "market/save/Save.hpp"
#include "market/save/SaveDocument.hpp"
#include "platform/core/FieldCodec.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/World.hpp"
#include "platform/storage/Preferences.hpp"

bc::Ref<CollectionManager> CollectionManager::instance;

BC_COMPONENT(CollectionManager) {
    t.field("UpdateGoodsMoneyEnable", &CollectionManager::UpdateGoodsMoneyEnable)
        .field("ResetDate", &CollectionManager::ResetDate)
        .field("weaponItems", &CollectionManager::weaponItems)
        .field("collectionItems", &CollectionManager::collectionItems)
        .field("BronF", &CollectionManager::BronF)
        .field("updateWaitTime", &CollectionManager::updateWaitTime)
        .createPriority(-200);
}

// Weapons come first, and this order is what saved positions refer to: with 3 weapons, the first
// collectible is at index 3.
std::vector<CollectionItem_Lit> CollectionManager::configuredItems() const {
    std::vector<CollectionItem_Lit> all = weaponItems;
    all.insert(all.end(), collectionItems.begin(), collectionItems.end());
    return all;
}

// One filled list is enough to keep the scene's configuration; the catalog is used when both are
// empty.
void CollectionManager::loadCatalogIfUnset() {
    if (!weaponItems.empty() || !collectionItems.empty()) return;
    ItemCatalog catalog = ItemCatalog::load();
    weaponItems = catalog.weaponItems();
    collectionItems = catalog.collectionItems();
}

void CollectionManager::onCreated() {
    instance = this;
    world().dontDestroyOnLoad(&gameObject());
    loadCatalogIfUnset();
    // Taken before the binder is set and before firstData changes a count. The binder hands out
    // pointers into this list, so it must not be resized while they are in use.
    m_configured = configuredItems();
    SaveDocument::setTemplateBinder([this](size_t i) -> const CollectionItem_Lit* {
        return i < m_configured.size() ? &m_configured[i] : nullptr;
    });

    auto& prefs = bc::Preferences::shared();
    // Stores an explicit 0 and stops before any list is adopted; onPhysicsStep stays idle too. The
    // next start without ResetDate finds the key present at 0 and runs firstData.
    if (ResetDate) {
        prefs.setInt("INIT_DATA", 0);
        return;
    }
    if (!Save::instance) {
        bc::logError("CollectionManager: no Save before the market; prices run on the configured list");
        collectionItems_Total = m_configured;
    } else {
        if (prefs.getInt("INIT_DATA", 0) == 0) {
            // No flag at all but a save with its item list: the preferences were lost, not the
            // collection. Only a flag set to 0 on purpose (ResetDate) rebuilds the list over it.
            if (!prefs.hasKey("INIT_DATA") && Save::instance->foundEarlierSave() &&
                !Save::instance->mLoad().collectionItems_tatol.empty()) {
                bc::logWarn(
                    "CollectionManager: INIT_DATA is missing but the save has its item list; keeping it and "
                    "setting the flag again");
                prefs.setInt("INIT_DATA", 1);
            } else {
                firstData();
            }
        }
        adoptLoadedList();
    }
    // Runs on whichever list was chosen above, since the derived price fields are not saved and
    // must be rebuilt before the first price step.
    MarketModel::clampWeights(collectionItems_Total);
    MarketModel::prepare(collectionItems_Total, chartNum, MinStartMoney);
    bc::logInfo("init");
}

void CollectionManager::firstData() {
    Save& save = *Save::instance;
    // The bomb count goes into the first weapon before the lists are joined, so that the joined
    // copy carries it.
    if (!weaponItems.empty()) weaponItems.front().youHave = save.mLoad().MyBombNum;
    collectionItems_Total = configuredItems();
    // Starts from the loaded data so that replacing the item list keeps the other saved values.
    SaveData d = save.mLoad();
    d.collectionItems_tatol = collectionItems_Total;
    // The flag follows the document, so a failed write is retried at the next start.
    if (save.mSave(d)) bc::Preferences::shared().setInt("INIT_DATA", 1);
}

void CollectionManager::adoptLoadedList() {
    Save& save = *Save::instance;
    SaveData d = save.mLoad();
    collectionItems_Total = d.collectionItems_tatol;
    if (collectionItems_Total.empty() && !m_configured.empty()) {
        // The file went missing after the first start (deleted, or damaged and set aside): rebuild
        // the list as first data does rather than run the market on nothing.
        bc::logWarn(
            "CollectionManager: the save file has no item list; rebuilding it from the configured items");
        collectionItems_Total = m_configured;
        collectionItems_Total.front().youHave = d.MyBombNum;
        d.collectionItems_tatol = collectionItems_Total;
        save.mSave(d);
        return;
    }
    if (collectionItems_Total.size() != m_configured.size()) {
        // Saved counts stay by position; items added since the file was written join at the end.
        bc::logWarn("CollectionManager: the saved list has " + std::to_string(collectionItems_Total.size()) +
                    " items, the configured one " + std::to_string(m_configured.size()));
        // With 10 saved and 12 configured items, indexes 10 and 11 are appended. A longer saved
        // list skips the loop and keeps its extra items.
        for (size_t i = collectionItems_Total.size(); i < m_configured.size(); ++i)
            collectionItems_Total.push_back(m_configured[i]);
    }
}

void CollectionManager::onPhysicsStep() {
    if (ResetDate || !UpdateGoodsMoneyEnable || waiting) return;
    startRoutine(updateTime());
}

// Counts down in steps of 0.01 seconds, so an updateWaitTime of 2 takes 200 steps. The waiting
// flag stops later physics steps from starting a second countdown, and the listener is called
// after the prices have moved.
bc::Routine CollectionManager::updateTime() {
    waiting = true;
    time = updateWaitTime * 100.f;
    while (time > 0.f) {
        co_await bc::WaitForSeconds{0.01f};
        time -= 1.f;
    }
    UpdateMoney(collectionItems_Total);
    UpdateAction();
    waiting = false;
}

void CollectionManager::UpdateMoney(std::vector<CollectionItem_Lit>& items) {
    MarketModel::priceStep(items, chartNum);
}

void CollectionManager::SetUpdateAction(std::function<void()> action) {
    // updateTime calls the listener without checking it, and calling an empty std::function
    // throws, so an empty action becomes one that does nothing.
    UpdateAction = action ? std::move(action) : [] {};
}

// ID is a position in the list, not the item's _ID. The change is made in memory; nothing is saved
// here.
void CollectionManager::UnlockCollection(int ID) {
    if (ID < 0 || ID >= int(collectionItems_Total.size())) {
        bc::logWarn("CollectionManager: UnlockCollection(" + std::to_string(ID) +
                    ") is outside the item list");
        return;
    }
    collectionItems_Total[size_t(ID)].unlock = true;
}

// A negative index from the model means no item was picked and becomes null. The pointer refers
// into the vector, so it must not outlive a resize.
CollectionItem_Lit* CollectionManager::RandomItem(std::vector<CollectionItem_Lit>& items) {
    int i = MarketModel::randomItem(items);
    return i < 0 ? nullptr : &items[size_t(i)];
}

// Returns null when no item is picked or the item has no template, so callers must check the
// result.
bc::GameObject* CollectionManager::Spwan(const bc::Vec3& position) {
    CollectionItem_Lit* item = RandomItem(collectionItems_Total);
    if (!item) return nullptr;
    bc::GameObject* tmpl = item->CollectionItem.get();
    if (!tmpl) return nullptr;
    bc::GameObject* obj = world().instantiate(*tmpl, position);
    // The pickup's own component carries the record's ID; found by its registered field name so
    // the market does not depend on the pickup code.
    for (auto& c : obj->components()) {
        const bc::ComponentType* type = c->type();
        const auto* field = type ? type->findField("ID") : nullptr;
        if (!field) continue;
        bc::FieldContext ctx;
        ctx.file = "CollectionManager::Spwan";
        field->read(*c, bc::Json(item->_ID), ctx);
        // Stops at the first component with an ID field; later ones keep their own value.
        break;
    }
    return obj;
}

void CollectionManager::onDestroyed() {
    // A newer manager may already have taken over instance and the binder, so only the current one
    // clears them. The binder captures this and must not outlive it.
    if (instance.get() == this) {
        instance.reset();
        SaveDocument::setTemplateBinder({});
    }
}
