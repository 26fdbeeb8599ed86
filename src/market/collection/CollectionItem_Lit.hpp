#pragma once
#include <deque>
#include <string>

#include "platform/core/GameObject.hpp"
#include "platform/core/Ref.hpp"

namespace bc {
template <class R>
class RecordBuilder;
}

// One item of the market: what it is, how many the player holds, and its price state.
struct CollectionItem_Lit {
    int _ID = 0;
    // The item's object template; saved as {"instanceID": N} and bound back by list position.
    bc::Ref<bc::GameObject> CollectionItem;
    std::string introduction;
    bool unlock = false;
    int youHave = 0;
    float BronF = 0.f;
    float BronF_InTotal = 0.f;
    // Never saved: recomputed at every start.
    float min = 0.f;
    float max = 0.f;
    float startMoneyRate = 0.f;
    int startMoney = 0;
    int nowMoney = 0;
    int MoneyUpDownOffset = 0;
    float MoneyUpRandomRate = 0.f;
    // Price history, oldest first; never saved.
    std::deque<int> Money;

    // Fields editable in scene data.
    static void describe(bc::RecordBuilder<CollectionItem_Lit>& b);
};
