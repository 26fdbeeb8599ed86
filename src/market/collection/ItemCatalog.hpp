#pragma once
#include <string>
#include <vector>

#include "market/collection/CollectionItem_Lit.hpp"

// The items the game ships with, authored in assets/items.json: the weapon items (the bomb first)
// and the collectible items, each with a name, an icon sprite, a template name, a description and a
// drop weight. Templates that do not exist (yet) leave the record without one.
class ItemCatalog {
  public:
    struct Entry {
        std::string name;
        std::string icon;
        std::string templateName;
        bool weapon = false;
        CollectionItem_Lit record;
    };

    // A missing or damaged file gives an empty catalogue and one log line.
    static ItemCatalog load(const std::string& relativePath = "items.json");
    static ItemCatalog parse(const std::string& text, const std::string& fileName);

    const std::vector<Entry>& entries() const { return m_entries; }
    std::vector<CollectionItem_Lit> weaponItems() const;
    std::vector<CollectionItem_Lit> collectionItems() const;

  private:
    std::vector<Entry> m_entries;
};
