#pragma once
#include <string>

#include "market/collection/CollectionItem_Lit.hpp"

// The picture of an item in the store: the sprite of the first child of its template, or, for a
// record whose template is not there, the icon the item catalogue gives for its list position.
class StoreItemSprite {
  public:
    static std::string of(const CollectionItem_Lit& item);
};
