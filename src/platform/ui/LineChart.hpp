#pragma once
#include <vector>

#include "platform/ui/UiGraphic.hpp"

namespace bc {

// A line chart in its rectangle: series of (x, y) points joined by straight lines with a square
// symbol on each point. The axes fit the data: x from the smallest to the largest x of all series,
// y likewise with a tenth of the range of room above and below (a flat series sits in the middle).
class LineChart : public UiGraphic {
  public:
    struct Series {
        std::vector<Vec2> points;
        float lineWidth = 1;
        Color lineColor;
        bool showSymbols = true;  // squares
        float symbolSize = 3;
        bool visible = true;
    };

    void removeAllData() { m_series.clear(); }
    // A new line series, shown; returns its index.
    int addSeries();
    int seriesCount() const { return int(m_series.size()); }
    // Null (logged) for an index that does not exist.
    Series* series(int index);
    // Appends a point; false (logged) for a missing series.
    bool addData(int series, float x, float y);
    // Sets the y of point index; false (logged) when the series or the point does not exist.
    bool updateData(int series, int index, float y);

    // Where a point lands, in canvas units.
    Vec2 placePoint(Vec2 value) const;
    void draw(const UiDrawContext& ctx) const override;

  private:
    void bounds(Vec2& mn, Vec2& mx) const;
    std::vector<Series> m_series;
};

}  // namespace bc
