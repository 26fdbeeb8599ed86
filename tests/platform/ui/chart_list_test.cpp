/*
 * Checks a line chart and a scrolling list of cells by their geometry, their drawn vertices and
 * their reaction to pointer input. A fixture sets a known layout so that canvas points are plain
 * numbers, builds elements on one canvas, and queues pointer events before stepping the world. The
 * list fixture builds on it and records callbacks as strings in one vector, so a test can compare
 * which calls came and in what order. Drawing is checked by filling a draw list directly, with no
 * renderer attached.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/Log.hpp"
#include "platform/core/World.hpp"
#include "platform/render/DrawList.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/CircularScrollList.hpp"
#include "platform/ui/LineChart.hpp"
#include "platform/ui/UiButton.hpp"
#include "platform/ui/UiImage.hpp"
#include "platform/ui/UiSystem.hpp"

using namespace bc;

namespace {
struct WidgetTest : ::testing::Test {
    World world;
    // Both references are taken from world, so world has to be declared, and thus constructed,
    // before them.
    UiSystem& ui = world.service<UiSystem>();
    Input& in = world.service<Input>();
    Canvas* canvas = nullptr;
    void SetUp() override {
        setLogToStderr(false);
        ui.setLayout(ScreenLayout::compute(960, 540));  // the 480 x 270 canvas at scale 2
        canvas = world.createObject("UICanvas")->addComponent<Canvas>();
    }
    void TearDown() override { setLogToStderr(true); }
    UiRect* element(const char* name, GameObject* parent, Vec2 pos, Vec2 size) {
        auto* r = world.createObject(name, parent)->addComponent<UiRect>();
        r->anchoredPosition = pos;
        r->sizeDelta = size;
        return r;
    }
    // Pointer events carry screen fractions, so canvas points have to be converted first.
    Vec2 at(Vec2 p) { return ui.canvasToFraction(*canvas, p); }
    // The events are queued and then handled by a single step, so a press and a release in
    // different frames need two calls.
    void frame(std::vector<InputEvent> events = {}) {
        for (auto& e : events) in.push(e);
        world.step();
    }
};
}  // namespace

TEST_F(WidgetTest, ChartFitsItsAxesToTheData) {
    UiRect* r = element("chart", &canvas->gameObject(), {0, 0}, {100, 50});  // 190..290 x 110..160
    auto* chart = r->gameObject().addComponent<LineChart>();
    int s = chart->addSeries();
    for (int i = 0; i < 3; ++i) chart->addData(s, float(i), 10.f + 10.f * float(i));
    // x 0..2 over the width; y 10..30 with 2 of room on each side over the height.
    EXPECT_EQ(chart->placePoint({0, 8}), Vec2(190, 110));
    EXPECT_EQ(chart->placePoint({1, 20}), Vec2(240, 135));
    EXPECT_EQ(chart->placePoint({2, 32}), Vec2(290, 160));

    // The span is now 10, so the room on each side shrinks to 1 and the value 20 sits 11 of 12
    // units up, at about 155.8. The axes are fitted again after an update, not just after an added
    // point.
    EXPECT_TRUE(chart->updateData(s, 2, 20));  // now 10, 20, 20: y 9..21
    EXPECT_NEAR(chart->placePoint({0, 20}).y, 110 + 50 * 11.f / 12.f, 1e-3);
    // With the ring emptied, the two lines counted below belong to the two failed calls: index 3
    // is past the last point, and series 1 was never added.
    clearLogRing();
    EXPECT_FALSE(chart->updateData(s, 3, 1));
    EXPECT_FALSE(chart->addData(1, 0, 0));
    EXPECT_EQ(recentLogLines().size(), 2u);

    DrawList list;
    ui.drawCanvases(world, list);
    EXPECT_EQ(list.vertices().size(), (2 + 3) * 4u);  // two segments and three symbols
    // The series go too, not just their points. The draw list is cleared before the next drawing,
    // or the earlier 20 vertices would still be in it.
    chart->removeAllData();
    EXPECT_EQ(chart->seriesCount(), 0);
    list.clear();
    ui.drawCanvases(world, list);
    EXPECT_TRUE(list.vertices().empty());
}

TEST_F(WidgetTest, FlatOrSinglePointSeriesStaysInsideTheChart) {
    UiRect* r = element("chart", &canvas->gameObject(), {0, 0}, {100, 50});
    auto* chart = r->gameObject().addComponent<LineChart>();
    chart->addSeries();
    // A single point gives both axes a span of zero, which cannot be divided by, so the point is
    // expected at the chart's centre. After the second point x has a span but y is still flat and
    // stays at 135.
    chart->addData(0, 5, 7);
    EXPECT_EQ(chart->placePoint({5, 7}), Vec2(240, 135));
    chart->addData(0, 6, 7);
    EXPECT_EQ(chart->placePoint({6, 7}).y, 135);
}

namespace {
struct ListTest : WidgetTest {
    CircularScrollList* list = nullptr;
    GameObject* tmpl = nullptr;
    std::vector<std::string> calls;
    void SetUp() override {
        WidgetTest::SetUp();
        // The view: 100 x 50 at the centre, 190..290 x 110..160.
        UiRect* view = element("GoodsList", &canvas->gameObject(), {0, 0}, {100, 50});
        list = view->gameObject().addComponent<CircularScrollList>();
        // rowCount is the number of cells across a row: with 3, cells 0 to 2 fill the first row.
        list->rowCount = 3;
        list->spacing = 2;
        list->cellSize = {32, 32};
        tmpl = world.createObject("cell");
        tmpl->addComponent<UiRect>();
        tmpl->addComponent<UiImage>();
        world.createObject("marker", tmpl);
        // The template is inactive so that it does not take part itself, while the copies made
        // from it have to be drawn and clickable.
        tmpl->setActive(false);
        list->cellTemplate.reset(tmpl);
        list->onRefresh.addListener([this](GameObject* o) { calls.push_back("refresh " + o->name()); });
        list->onEndDrag.addListener([this](GameObject* o) { calls.push_back("end drag " + o->name()); });
        // Runs for each cell that showList makes. Every showing builds new cells, so adding the
        // listener here gives each cell just one.
        list->init([this](GameObject* cell, int index) {
            calls.push_back(cell->name() + ":" + std::to_string(index));
            auto* pe = cell->addComponent<PointerEvents>();
            pe->onClick.addListener([this](GameObject* c) { calls.push_back("click " + c->name()); });
        });
    }
};
}  // namespace

TEST_F(ListTest, CellsAreNamedFromZeroAndPassedTheirOneBasedIndex) {
    list->showList(7);
    // The cells are filled in order, and the refresh callback comes once, after the last of them.
    EXPECT_EQ(calls, (std::vector<std::string>{"0:1", "1:2", "2:3", "3:4", "4:5", "5:6", "6:7",
                                               "refresh GoodsList"}));
    ASSERT_EQ(list->cells().size(), 7u);
    GameObject* c4 = list->content()->transform().find("4")
                         ? &list->content()->transform().find("4")->gameObject()
                         : nullptr;
    ASSERT_NE(c4, nullptr);
    UiRect::Placed p = c4->getComponent<UiRect>()->placed();
    // One step is the cell's 32 plus the spacing of 2. Cell 4 is in row 4 / 3 = 1 and column 4 % 3
    // = 1, and rows run down from the view's top at 160, so its lower left corner is 224, 94.
    EXPECT_EQ(p.min, Vec2(190 + 34, 160 - 34 - 32));  // second row, second column
    EXPECT_EQ(c4->transform().childCount(), 1);       // its marker came along
    // Showing again replaces the cells; the old ones no longer answer to the names.
    list->showList(2);
    world.step();
    EXPECT_EQ(list->content()->transform().childCount(), 2);
}

TEST_F(ListTest, CellsClickDragsScrollAndTheMaskHidesWhatIsOutside) {
    list->showList(9);  // three rows: 100 tall in a 50 tall view
    calls.clear();
    Vec2 cell0 = at({200, 150});
    frame({InputEvent::mouseDown(0, cell0.x, cell0.y)});
    frame({InputEvent::mouseUp(0, cell0.x, cell0.y)});
    EXPECT_EQ(calls, (std::vector<std::string>{"click 0"}));

    // Rows 0 and 1 show (row 1 cut at the bottom); row 2 is neither drawn nor hit.
    DrawList dl;
    ui.drawCanvases(world, dl);
    EXPECT_EQ(dl.vertices().size(), 6 * 4u);
    float lowest = 1e9f;
    for (auto& v : dl.vertices()) lowest = std::min(lowest, v.y);
    EXPECT_FLOAT_EQ(lowest, 110);  // cut at the view's bottom edge
    // Cell 3 spans 94..126 in y; only its part inside the view (from 110 up) takes the pointer.
    EXPECT_NE(ui.hitTest(world, at({200, 112})), nullptr);
    // y 100 is inside cell 3 but below the view, so the mask has to limit hits as well as drawing.
    EXPECT_EQ(ui.hitTest(world, at({200, 100})), nullptr);
    calls.clear();

    // Drag up by 40 from a cell: the list scrolls, no cell is clicked.
    Vec2 from = at({200, 120}), mid = at({200, 140}), to = at({200, 160});
    frame({InputEvent::mouseDown(0, from.x, from.y)});
    frame({InputEvent::mouseMove(mid.x, mid.y)});
    frame({InputEvent::mouseMove(to.x, to.y)});
    frame({InputEvent::mouseUp(0, to.x, to.y)});
    // The scroll equals the whole way from the press, 160 - 120, so nothing is lost to the
    // distance that tells a drag from a click.
    EXPECT_FLOAT_EQ(list->scrollPosition(), 40);
    // The press began on a cell, yet the event carries the list's name: the drag belongs to the
    // list.
    EXPECT_EQ(calls.back(), "end drag GoodsList");
    // rfind with position 0 can match only at the start, so this tests for the prefix.
    for (auto& c : calls) EXPECT_EQ(c.rfind("click", 0), std::string::npos) << c;
    list->scroll(1000);
    // The content is 3 * 32 + 2 * 2 = 100 tall in a view of 50, so the position is held between 0
    // and 50.
    EXPECT_FLOAT_EQ(list->scrollPosition(), 50);
    list->scroll(-1000);
    EXPECT_FLOAT_EQ(list->scrollPosition(), 0);
}
