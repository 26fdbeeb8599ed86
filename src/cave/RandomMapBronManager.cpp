/*
 * Builds a cave by running a set of passes over two tile grids, one breakable fill and one fixed
 * border. A frame with run set checks the scene's sizes, then performs the passes whose flags are
 * on, in an order where later passes read or overwrite what earlier ones wrote. Tiles come from
 * weighted lists through RandomTile, whose null result means an empty cell. Setup errors are
 * thrown by the helpers and caught in onFrame, which logs them and drops the request.
 */
#include "cave/RandomMapBronManager.hpp"

#include <stdexcept>
#include <string>

#include "cave/CellField.hpp"
#include "menus/main_menu/HardSendManager.hpp"
#include "platform/core/FieldCodec.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Random.hpp"
#include "platform/input/Input.hpp"
#include "platform/tiles/TileAssetField.hpp"
#include "platform/tiles/TileGrid.hpp"

void TileMaps::describe(bc::RecordBuilder<TileMaps>& b) {
    b.field("tilemap", &TileMaps::tilemap).field("TileMapKind", &TileMaps::TileMapKind);
}

// min and max are fields too, so a list whose last max is already non-zero is used with its given
// spans instead of spans built from bronF.
void TileBron::describe(bc::RecordBuilder<TileBron>& b) {
    b.field("tile", &TileBron::tile)
        .field("bronF", &TileBron::bronF)
        .field("min", &TileBron::min)
        .field("max", &TileBron::max);
}

void room::describe(bc::RecordBuilder<room>& b) {
    b.field("w", &room::w).field("h", &room::h).field("orginPos", &room::orginPos);
}

BC_COMPONENT(RandomMapBronManager) {
    using R = RandomMapBronManager;
    t.field("run", &R::run)
        .field("debug_Pos", &R::debug_Pos)
        .field("tileMaps", &R::tileMaps)
        .field("BronEarth", &R::BronEarth)
        .field("BronRock", &R::BronRock)
        .field("BronRoom", &R::BronRoom)
        .field("BronMoney", &R::BronMoney)
        .field("BronBox", &R::BronBox)
        .field("BronBG", &R::BronBG)
        .field("earthTiles", &R::earthTiles)
        .field("rockTiles", &R::rockTiles)
        .field("roomTiles", &R::roomTiles)
        .field("moneyTiles", &R::moneyTiles)
        .field("boxTiles", &R::boxTiles)
        .field("attackStoneTiles", &R::attackStoneTiles)
        .field("Bg_Border", &R::Bg_Border)
        .field("mapeSize_WH", &R::mapeSize_WH)
        .field("mapOrginPos", &R::mapOrginPos)
        .field("roomF", &R::roomF)
        .field("roomHW_max", &R::roomHW_max)
        .field("roomHW_min", &R::roomHW_min)
        .field("rooms", &R::rooms)
        .field("bronMoeny_F", &R::bronMoeny_F)
        .field("bronBox_F", &R::bronBox_F)
        // Before the characters, so the cave stands when they take their first step.
        .executionOrder(-100);
}

void RandomMapBronManager::onFirstFrame() {
    // Without the carrier (a cave opened directly) the scene's own chance stands.
    if (HardSendManager* hard = HardSendManager::instance.get()) bronMoeny_F = hard->moneySpwanF;
}

void RandomMapBronManager::onFrame() {
    try {
        // This runs even when no cave is requested, so a scene without a Destory grid logs an
        // error on every frame.
        GetXY(TileMaps::Destory);
        if (!run) return;
        generate();
    } catch (const std::exception& e) {
        bc::logError(std::string("ERROR:MapeMaker//") + e.what());
    }
    // Cleared after a failure as well, so a pass that throws is not tried again on the next frame.
    run = false;
}

namespace {
// Far above the largest cave (18 x 116): a cave past it would take minutes and gigabytes to write.
constexpr int kMaxCaveSide = 1024;

// Why the scene's sizes cannot make a cave, or empty.
std::string sizeProblem(bc::Cell size, bc::Cell origin, bc::Cell roomMax, bc::Cell roomMin) {
    auto text = [](bc::Cell c) { return std::to_string(c.x) + " x " + std::to_string(c.y); };
    const std::string limit = std::to_string(kMaxCaveSide);
    if (size.x < 0 || size.y < 0 || size.x > kMaxCaveSide || size.y > kMaxCaveSide)
        return "mapeSize_WH " + text(size) + " is outside 0 x 0 .. " + limit + " x " + limit;
    for (bc::Cell r : {roomMax, roomMin})
        if (r.x < 0 || r.y < 0 || r.x > kMaxCaveSide || r.y > kMaxCaveSide)
            return "room size " + text(r) + " is outside 0 x 0 .. " + limit + " x " + limit;
    // The origin must leave a full side of 1024 cells before the grid's coordinate limit, since
    // the fill runs right and down from it.
    const int reach = bc::kMaxTileCoordinate - kMaxCaveSide;
    if (origin.x < -reach || origin.x > reach || origin.y < -reach || origin.y > reach)
        return "mapOrginPos " + text(origin) + " is outside -" + std::to_string(reach) + " .. " +
               std::to_string(reach);
    return {};
}
}  // namespace

void RandomMapBronManager::generate() {
    const int W = mapeSize_WH.x, H = mapeSize_WH.y;
    if (std::string why = sizeProblem(mapeSize_WH, mapOrginPos, roomHW_max, roomHW_min); !why.empty()) {
        // The message appears only if something was requested, and clearing every flag below keeps
        // it from repeating each frame.
        if (run || BronBG || BronEarth || BronRock || BronMoney || BronRoom || BronBox)
            bc::logError("RandomMapBronManager on \"" + gameObject().name() + "\": " + why + "; no cave is made");
        run = BronBG = BronEarth = BronRock = BronMoney = BronRoom = BronBox = false;
        return;
    }
    if (BronBG) {
        // The flag drops before the pass runs, so a throw inside cannot leave it set. Clearing run
        // here does not stop the later passes, which test only their own flags.
        BronBG = run = false;
        bronBG();
    }
    if (BronEarth) {
        BronEarth = run = false;
        bronTile({W, H}, TileMaps::Destory, mapOrginPos, &earthTiles);
    }
    // Rock is written over the same rectangle as earth, so with both flags set the rock pass
    // decides the result.
    if (BronRock) {
        BronRock = run = false;
        bronTile({W, H}, TileMaps::Destory, mapOrginPos, &rockTiles);
    }
    // Money replaces tiles already present, so it must follow the fill; rooms come after it and
    // overwrite any money in their area.
    if (BronMoney) {
        BronMoney = run = false;
        bronMoneyTile();
    }
    if (BronRoom) {
        BronRoom = run = false;
        bronRoom();
    }
    // Boxes need open cells with a floor and a wall, which the room pass creates, so they come
    // last.
    if (BronBox) {
        BronBox = run = false;
        bronBoxTile();
    }
    run = false;
}

bc::Tilemap& RandomMapBronManager::GetTilemap(TileMaps::_kind kind) {
    // The first entry of the kind decides: if its grid is unset this raises, even if a later entry
    // has the same kind.
    for (TileMaps& m : tileMaps)
        if (m.TileMapKind == kind) {
            if (!m.tilemap)
                throw std::runtime_error("the grid of kind " + std::to_string(int(kind)) + " is not set");
            return *m.tilemap;
        }
    throw std::runtime_error("no grid of kind " + std::to_string(int(kind)) + " in tileMaps");
}

const bc::TileAsset* RandomMapBronManager::RandomTile(std::vector<TileBron>& tiles) {
    if (tiles.empty()) throw std::runtime_error("an empty tile list");
    // A single entry is returned whatever its weight, without using a random number.
    if (tiles.size() == 1) return tiles[0].tile;
    // Spans are built once and stored in the caller's list. Weights 3 and 1 give 0 to 3 and 3 to
    // 4, so a roll of 3.5 picks the second. Changing bronF afterwards has no effect until the last
    // max is 0 again.
    if (tiles.back().max == 0.f) {
        float total = 0.f;
        for (TileBron& t : tiles) {
            t.min = total;
            total += t.bronF;
            t.max = total;
        }
    }
    const float r = bc::Random::range(0.f, tiles.back().max);
    // Both ends are exclusive, so a roll exactly on a boundary matches nothing and gives null.
    // Weights that are all zero always end this way.
    for (const TileBron& t : tiles)
        if (t.min < r && r < t.max) return t.tile;
    return nullptr;
}

void RandomMapBronManager::bronTile(bc::Cell mapsize, TileMaps::_kind tilemapKinds, bc::Cell originPos,
                                    std::vector<TileBron>* tiles) {
    bc::Tilemap& map = GetTilemap(tilemapKinds);
    // Rows run downwards: origin y 0 with height 3 writes rows 0, -1 and -2. A zero or negative
    // size writes nothing, which bronRoom relies on for tiny rooms.
    for (int x = originPos.x; x < originPos.x + mapsize.x; ++x)
        for (int y = originPos.y; y > originPos.y - mapsize.y; --y)
            map.setTile({x, y}, tiles ? RandomTile(*tiles) : nullptr);
}

void RandomMapBronManager::bronBG() {
    bc::Tilemap& map = GetTilemap(TileMaps::Undestory);
    const int X0 = mapOrginPos.x, Y0 = mapOrginPos.y, W = mapeSize_WH.x, H = mapeSize_WH.y;
    // Two columns on each side, just outside the fill: with X0 0 and W 18 they are -2, -1, 18 and
    // 19.
    const int columns[4] = {X0 - 2, X0 - 1, X0 + W, X0 + W + 1};
    for (int x : columns)
        for (int y = Y0; y > Y0 - H; --y)
            if (!map.hasTile({x, y})) map.setTile({x, y}, RandomTile(Bg_Border));
}

bool RandomMapBronManager::isAttackStone(const bc::TileAsset* tile) const {
    // Tiles are matched by asset pointer, so another asset with the same picture does not count.
    for (const TileBron& s : attackStoneTiles)
        if (s.tile == tile) return true;
    return false;
}

void RandomMapBronManager::bronMoneyTile() {
    bc::Tilemap& map = GetTilemap(TileMaps::Destory);
    const int X0 = mapOrginPos.x, Y0 = mapOrginPos.y, W = mapeSize_WH.x, H = mapeSize_WH.y;
    for (int x = X0; x < X0 + W; ++x)
        for (int y = Y0 - 1; y >= Y0 - H; --y) {
            if (!(bc::Random::value() < bronMoeny_F)) continue;
            const bc::TileAsset* tile = map.getTile({x, y});
            // Empty cells stay empty and attack stones are never turned into money.
            if (!tile || isAttackStone(tile)) continue;
            map.setTile({x, y}, RandomTile(moneyTiles));
        }
}

void RandomMapBronManager::bronRoom() {
    const int X0 = mapOrginPos.x, W = mapeSize_WH.x, H = mapeSize_WH.y;
    // roomF is the share of the cave's rows meant for rooms. With H 116, roomF 0.3 and a maximum
    // height of 8, 34 rows give 4 rooms and a gap of 20 between them.
    const int roomRows = int(roomF * float(H));
    // A maximum height of zero means no rooms and avoids dividing by zero.
    const int count = roomHW_max.x == 0 ? 0 : roomRows / roomHW_max.x;
    // The list describes the latest pass only, and is left empty when no room fits.
    rooms.clear();
    if (count >= 1) {
        const int gap = (H - roomRows) / count;
        bc::Cell cursor = mapOrginPos;
        int previousH = 0;
        for (int k = 0; k < count; ++k) {
            int w = bc::Random::range(roomHW_min.y, roomHW_max.y);
            const int h = bc::Random::range(roomHW_min.x, roomHW_max.x);
            if (w > W) w = W;
            int x = X0 + W / 2 - w / 2;
            if (x <= X0) x = X0 + 1;
            // y is a room's top row and rooms extend downwards, so the previous height is added to
            // the drop to clear that room. With a gap of 20 the extra distance is 21 to 25 rows.
            const int y = cursor.y - previousH - bc::Random::range(gap + 1, gap + 6);
            cursor = {x, y};
            rooms.push_back({w, h, {x, y}});
            previousH = h;
        }
    }
    for (const room& r : rooms) {
        // The whole rectangle is filled first and its inside then cleared one cell in, leaving
        // walls one tile thick. A 7 by 5 room gets a 5 by 3 hollow; one only 2 wide stays solid.
        bronTile({r.w, r.h}, TileMaps::Destory, r.orginPos, &roomTiles);
        bronTile({r.w - 2, r.h - 2}, TileMaps::Destory, {r.orginPos.x + 1, r.orginPos.y - 1}, nullptr);
    }
}

void RandomMapBronManager::bronBoxTile() {
    bc::Tilemap& A = GetTilemap(TileMaps::Destory);
    bc::Tilemap& B = GetTilemap(TileMaps::Undestory);
    const int X0 = mapOrginPos.x, Y0 = mapOrginPos.y, W = mapeSize_WH.x, H = mapeSize_WH.y;
    auto roll = [this] { return bc::Random::value() < bronBox_F; };
    for (int x = X0; x < X0 + W; ++x)
        for (int y = Y0 - 1; y >= Y0 - H; --y) {
            if (!roll()) continue;
            // A box needs a cell empty in both grids, with a breakable tile below it and another
            // to the left or right. Boxes placed earlier in the scan count as such tiles, so they
            // can lead to more boxes.
            const bool qualifies = !A.hasTile({x, y}) && !B.hasTile({x, y}) && A.hasTile({x, y - 1}) &&
                                   (A.hasTile({x - 1, y}) || A.hasTile({x + 1, y}));
            if (!qualifies) continue;
            A.setTile({x, y}, RandomTile(boxTiles));
            // A placed box may spread up, left and right, each on its own roll. The sideways ones
            // need a floor of their own, so no box hangs in the air.
            if (roll() && !A.hasTile({x, y + 1}) && A.hasTile({x, y - 1}) && !B.hasTile({x, y + 1}))
                A.setTile({x, y + 1}, RandomTile(boxTiles));
            if (roll() && !A.hasTile({x - 1, y}) && A.hasTile({x - 1, y - 1}) && !B.hasTile({x - 1, y}))
                A.setTile({x - 1, y}, RandomTile(boxTiles));
            if (roll() && !A.hasTile({x + 1, y}) && A.hasTile({x + 1, y - 1}) && !B.hasTile({x + 1, y}))
                A.setTile({x + 1, y}, RandomTile(boxTiles));
        }
}

bc::Cell RandomMapBronManager::GetXY(TileMaps::_kind kind) {
    // The grid is looked up before the debug test, so a missing one raises even with debug_Pos
    // off.
    bc::Tilemap& map = GetTilemap(kind);
    if (!debug_Pos) return {};
    const bc::Cell c = map.worldToCell(bc::Input::mouseWorldPosition());
    bc::logInfo("(" + std::to_string(c.x) + ", " + std::to_string(c.y) + ")");
    return c;
}
