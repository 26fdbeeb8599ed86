#pragma once

#include "platform/tiles/Cell.hpp"

namespace bc {
template <class R>
class RecordBuilder;
}

// One hollow room of the last room pass; orginPos is its top-left cell.
struct room {
    int w = 0;
    int h = 0;
    bc::Cell orginPos;

    static void describe(bc::RecordBuilder<room>& b);
};
