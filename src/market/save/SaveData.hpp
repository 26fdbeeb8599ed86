#pragma once
#include <vector>

#include "market/collection/CollectionItem_Lit.hpp"

// The whole save file: read and written as one record.
struct SaveData {
    int Money = 1000;
    // Absent and empty are the same: an empty list is written as [].
    std::vector<CollectionItem_Lit> collectionItems_tatol;
    int MyBombNum = 100;
};

// The developer's one-field record for trying the save file out.
struct SaveModle_Test {
    int num = 0;
};
