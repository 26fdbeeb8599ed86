#pragma once
#include <functional>
#include <string>
#include <vector>

#include "market/collection/CollectionItem_Lit.hpp"
#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"
#include "platform/core/Vec3.hpp"

// The market: owns the full item list, drops collection items from broken boxes, and moves every
// price by a random step every updateWaitTime seconds. Lives for the whole application.
class CollectionManager : public bc::Component {
  public:
    static bc::Ref<CollectionManager> instance;

    bool UpdateGoodsMoneyEnable = true;
    bool ResetDate = false;
    int chartNum = 4;
    // Configured items; when a scene sets neither list they come from assets/items.json.
    std::vector<CollectionItem_Lit> weaponItems;
    std::vector<CollectionItem_Lit> collectionItems;
    std::vector<CollectionItem_Lit> collectionItems_Total;
    // Chance that a destroyed box tile drops an item.
    float BronF = 0.1f;
    float updateWaitTime = 3.f;
    // Countdown to the next price step, in hundredths of a second.
    float time = 0.f;
    bool waiting = false;
    std::function<void()> UpdateAction = [] {};
    int MinStartMoney = 100;

    // Range-checked: an ID outside the list does nothing.
    void UnlockCollection(int ID);
    // A copy of a randomly chosen item's template at position, or null when the draw chose nothing
    // or the record has no template.
    bc::GameObject* Spwan(const bc::Vec3& position);
    // The record a drop draw lands in, or null.
    CollectionItem_Lit* RandomItem(std::vector<CollectionItem_Lit>& items);
    void SetUpdateAction(std::function<void()> action);
    void UpdateMoney(std::vector<CollectionItem_Lit>& items);

    void onCreated() override;
    void onPhysicsStep() override;
    void onDestroyed() override;

    // The configured list in save order: weapon items, then collectible items.
    std::vector<CollectionItem_Lit> configuredItems() const;

  private:
    bc::Routine updateTime();
    void loadCatalogIfUnset();
    void firstData();
    void adoptLoadedList();
    std::vector<CollectionItem_Lit> m_configured;
};
