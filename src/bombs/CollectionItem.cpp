/*
 * Carries a dropped pickup from its first upward push to the moment it is collected. The delayed
 * mMove call sets moveEnable, which PickupHoming::follow receives per frame, and a true result
 * from it leads to collect. Collecting updates the market's list in memory first and then writes
 * that list into the save.
 */
#include "bombs/CollectionItem.hpp"

#include "bombs/PickupHoming.hpp"
#include "market/collection/CollectionManager.hpp"
#include "market/save/Save.hpp"
#include "platform/core/FieldCodec.hpp"
#include "platform/core/MathUtil.hpp"
#include "platform/core/World.hpp"
#include "run/GameManager.hpp"

BC_COMPONENT(CollectionItem) {
    t.field("ID", &CollectionItem::ID)
        .field("rb", &CollectionItem::rb)
        .field("CircleCollider", &CollectionItem::CircleCollider)
        .field("sprite", &CollectionItem::sprite)
        .field("moveDistance", &CollectionItem::moveDistance)
        .field("dalyTime", &CollectionItem::dalyTime)
        .field("moveEnable", &CollectionItem::moveEnable)
        .field("move", &CollectionItem::move)
        .field("rate", &CollectionItem::rate)
        .field("jumpFroce", &CollectionItem::jumpFroce)
        .method("mMove", &CollectionItem::mMove);
}

void CollectionItem::onFirstFrame() {
    rb.reset(gameObject().getComponent<bc::Rigidbody2D>());
    CircleCollider.reset(gameObject().getComponent<bc::CircleCollider2D>());
    sprite.reset(gameObject().getComponentInChildren<bc::SpriteRenderer>());
    if (rb) rb->addForce(bc::Vec2{0, 1} * jumpFroce);
    // Called by name, so the string has to match the method entry in the table above.
    invoke("mMove", dalyTime);
}

void CollectionItem::mMove() {
    moveEnable = true;
}

void CollectionItem::onFrame() {
    GameManager* gm = GameManager::instance.get();
    bc::GameObject* player = gm ? gm->player.get() : nullptr;
    if (!player || m_collected) return;
    if (PickupHoming::follow(transform(), player->transform().position(), moveEnable, move, moveDistance,
                             rate, rb.get(), CircleCollider.get()))
        collect();
}

void CollectionItem::collect() {
    // Stops onFrame from collecting the same pickup again if another frame comes before the object
    // is gone.
    m_collected = true;
    if (CollectionManager* market = CollectionManager::instance.get()) {
        auto& items = market->collectionItems_Total;
        market->UnlockCollection(ID);
        if (ID >= 0 && ID < int(items.size()))
            items[size_t(ID)].youHave = bc::saturatingAdd(items[size_t(ID)].youHave, 1);
        if (Save* save = Save::instance.get()) {
            // Loading first keeps the rest of the saved record, since just the item list is
            // replaced before it is written back.
            SaveData data = save->mLoad();
            // The list goes into the file whole; its bomb record must keep the saved stock.
            if (!items.empty()) items[0].youHave = data.MyBombNum;
            data.collectionItems_tatol = items;
            save->mSave(data);
        }
    }
    // Without a market nothing is counted or saved, but the pickup is still removed.
    world().destroy(&gameObject());
}
