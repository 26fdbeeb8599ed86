/*
 * Registers the item fields that scene data can set, under their member names. The fields min,
 * max, startMoneyRate and the Money history are left out, because they are worked out at start or
 * while the market runs, not configured.
 */
#include "market/collection/CollectionItem_Lit.hpp"

#include "platform/core/FieldCodec.hpp"

void CollectionItem_Lit::describe(bc::RecordBuilder<CollectionItem_Lit>& b) {
    b.field("_ID", &CollectionItem_Lit::_ID)
        .field("CollectionItem", &CollectionItem_Lit::CollectionItem)
        .field("introduction", &CollectionItem_Lit::introduction)
        .field("unlock", &CollectionItem_Lit::unlock)
        .field("youHave", &CollectionItem_Lit::youHave)
        .field("BronF", &CollectionItem_Lit::BronF)
        .field("BronF_InTotal", &CollectionItem_Lit::BronF_InTotal)
        .field("startMoney", &CollectionItem_Lit::startMoney)
        .field("nowMoney", &CollectionItem_Lit::nowMoney)
        .field("MoneyUpDownOffset", &CollectionItem_Lit::MoneyUpDownOffset)
        .field("MoneyUpRandomRate", &CollectionItem_Lit::MoneyUpRandomRate);
}
