/*
 * Looks up an item's picture, first on its template and then by _ID in a list of catalogue icons.
 */
#include "market/store/StoreItemSprite.hpp"

#include <vector>

#include "market/collection/ItemCatalog.hpp"
#include "platform/core/Transform.hpp"
#include "platform/render/SpriteRenderer.hpp"

std::string StoreItemSprite::of(const CollectionItem_Lit& item) {
    if (bc::GameObject* tmpl = item.CollectionItem.get()) {
        const auto& children = tmpl->transform().children();
        if (!children.empty())
            if (auto* sr = children.front()->getComponent<bc::SpriteRenderer>()) return sr->sprite;
    }
    // Filled on the first call that gets this far and kept for the rest of the run, so the
    // catalogue is not loaded again on later frames.
    static const std::vector<std::string> icons = [] {
        std::vector<std::string> v;
        // The catalog must outlive the loop: its entries are a reference into it.
        const ItemCatalog catalog = ItemCatalog::load();
        for (const auto& e : catalog.entries()) v.push_back(e.icon);
        return v;
    }();
    // An _ID outside the list gives an empty string.
    return item._ID >= 0 && size_t(item._ID) < icons.size() ? icons[size_t(item._ID)] : std::string();
}
