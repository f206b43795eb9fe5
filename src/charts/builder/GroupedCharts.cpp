// The chart builder's grouped bar charts of a crosstab (row variable by column
// variable): clustered columns, clustered horizontal bars and stacked columns, in the
// preview and in the chart options window.
#include <algorithm>
#include <cmath>
#include <numeric>

#include "charts/builder/BuilderCharts.h"
#include "charts/builder/BuilderDraw.h"
#include "charts/builder/ChartBuilderData.h"
#include "charts/builder/ChartsModule.h"
#include "charts/builder/XtabChartData.h"
#include "charts/kit/ChartDraw.h"
#include "charts/kit/ChartKit.h"
#include "charts/procedure/Chart11.h"
#include "model/DataTable.h"
#include "model/Stats1.h"
#include "model/Text.h"
#include "pages/ExploreControls.h"

namespace ChartsModule {

using ChartKit::Cell;
using ChartKit::CellNumber;
using ChartKit::CellText;
using Draw::kBlack;

namespace {

// The crosstab as charted: R series (rows) by C clusters (columns), at most 12 by 30;
// beyond, the largest totals keep their order and the rest are summed as "Other".
struct Grouped {
  bool ok = false;  // the table holds the CMRows by CMCols cells it names
  std::vector<std::string> series, clusters;
  std::vector<double> cells;  // series-major
  std::size_t R() const { return series.size(); }
  std::size_t C() const { return clusters.size(); }
  // Unchecked: r must be below R() and c below C().
  double At(std::size_t r, std::size_t c) const { return cells[r * C() + c]; }
  double RowTotal(std::size_t r) const {
    double t = 0;
    for (std::size_t c = 0; c < C(); ++c) t += At(r, c);
    return t;
  }
  double ColTotal(std::size_t c) const {
    double t = 0;
    for (std::size_t r = 0; r < R(); ++r) t += At(r, c);
    return t;
  }
};

// Which of n items stay under a cap: the cap - 1 largest totals; the rest go to "Other".
std::vector<char> Kept(const std::vector<double>& totals, std::size_t cap) {
  std::vector<char> keep(totals.size(), 1);
  if (totals.size() <= cap) return keep;
  std::vector<std::size_t> order(totals.size());
  std::iota(order.begin(), order.end(), 0);
  // The stable sort leaves equal totals in table order, so ties at the cap go to the earlier item.
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return totals[a] > totals[b]; });
  std::fill(keep.begin(), keep.end(), 0);
  // One place is left for "Other": 14 totals under a cap of 12 keep 11 and merge 3. Writing k + 1
  // < cap avoids the unsigned wrap that cap - 1 would have at 0.
  for (std::size_t k = 0; k + 1 < cap; ++k) keep[order[k]] = 1;
  return keep;
}

// Copies the counts out of CMArray, picks the rows and columns to keep by their totals, then adds
// each source cell into its place in the result. An early return leaves ok false and both lists
// empty, which NothingToScale turns into the no-data panel.
Grouped GroupedTable() {
  Grouped g;
  const double rr = std::trunc(CMRows), cc = std::trunc(CMCols);
  // The negated test also refuses NaN sizes, and it comes before the casts to size_t, which need a
  // value in range.
  if (!(rr >= 1 && cc >= 1) || CMArray.Bound1() < rr || CMArray.Bound2() < cc) return g;
  const auto R = static_cast<std::size_t>(rr), C = static_cast<std::size_t>(cc);
  std::vector<double> raw(R * C);
  std::vector<double> rowT(R, 0), colT(C, 0);
  for (std::size_t r = 0; r < R; ++r)
    for (std::size_t c = 0; c < C; ++c) {
      double v = CellNumber(Cell(CMArray, static_cast<std::int64_t>(r + 1), static_cast<std::int64_t>(c + 1)));
      // A cell that is not finite counts as 0; otherwise it would spoil its row and column totals
      // and the sort that compares them.
      if (!std::isfinite(v)) v = 0;
      raw[r * C + c] = v;
      rowT[r] += v;
      colT[c] += v;
    }
  const std::vector<char> keepR = Kept(rowT, kMaxSeries), keepC = Kept(colT, kMaxClusters);
  // rowAt and colAt map a source index to its index in the charted table.
  std::vector<std::size_t> rowAt(R), colAt(C);
  for (std::size_t r = 0; r < R; ++r)
    if (keepR[r]) {
      rowAt[r] = g.series.size();
      g.series.push_back(CellText(Cell(CMArray, static_cast<std::int64_t>(r + 1), 0)));
    }
  // Taken before "Other" is appended, while the list still holds kept rows only.
  const bool otherR = g.series.size() < R;
  for (std::size_t r = 0; r < R; ++r)
    if (!keepR[r]) rowAt[r] = g.series.size();
  if (otherR) g.series.push_back("Other");
  for (std::size_t c = 0; c < C; ++c)
    if (keepC[c]) {
      colAt[c] = g.clusters.size();
      g.clusters.push_back(CellText(Cell(CMArray, 0, static_cast<std::int64_t>(c + 1))));
    }
  const bool otherC = g.clusters.size() < C;
  for (std::size_t c = 0; c < C; ++c)
    if (!keepC[c]) colAt[c] = g.clusters.size();
  if (otherC) g.clusters.push_back("Other");
  g.cells.assign(g.R() * g.C(), 0);
  // Adds rather than assigns, because merged rows or columns share a target: with 14 rows cut to
  // 12, the three dropped ones all have rowAt 11.
  for (std::size_t r = 0; r < R; ++r)
    for (std::size_t c = 0; c < C; ++c) g.cells[rowAt[r] * g.C() + colAt[c]] += raw[r * C + c];
  g.ok = true;
  return g;
}

// A text of 16 characters is cut to its first 12, while one of 15 stays whole.
std::string CutLabel(const std::string& t) { return Text::Len(t) > 15 ? Text::Left(t, 12) : t; }

std::vector<Draw::LegendEntry> Legend(const Grouped& t) {
  std::vector<Draw::LegendEntry> out;
  // Colours are read from index 1, so ColorPallet has to run for R series before the legend is
  // built.
  for (std::size_t r = 0; r < t.R(); ++r) out.push_back({CategoryText(t.series[r]), ColorArray[r + 1]});
  return out;
}

// The share of cell (r, c) in its percent base (row total across the clusters, or
// column total within a cluster); NaN when the base is 0.
double Share(const Grouped& t, std::size_t r, std::size_t c) {
  // For the table 10, 20 / 30, 40 the first cell is 10/30 of its row with NestAll set, and 10/40
  // of its column without it.
  const double base = NestAll ? t.RowTotal(r) : t.ColTotal(c);
  return base > 0 ? t.At(r, c) / base : std::nan("");
}

double LargestCell(const Grouped& t) {
  // Starting from 0 means an empty table, or one with no positive cell, gives 0, which
  // NothingToScale reads as nothing to draw.
  double m = 0;
  for (double v : t.cells) m = std::max(m, v);
  return m;
}

bool NothingToScale(const Grouped& t, double largestCount) {
  if (!t.ok || t.R() == 0 || t.C() == 0) return true;
  // Written as a negation so that a NaN count is refused as well.
  if (!CMChartPercent) return !(largestCount > 0);
  // One finite share is enough to draw the chart; cells whose base is 0 are then passed over one
  // by one in the drawing loops.
  for (std::size_t r = 0; r < t.R(); ++r)
    for (std::size_t c = 0; c < t.C(); ++c)
      if (std::isfinite(Share(t, r, c))) return false;
  return true;
}

std::string ValueText(double v, double share) {
  return CMChartPercent ? FDecimalPercent(share, 0) : FDecimal2(v, 4, Stats1::DecimalChar(), 0);
}

void Frame(ui::Graphics& g) {
  g.SetColor(kBlack);
  g.DrawRect(0, 0, std::trunc(g.Width()), std::trunc(g.Height()));
}

}  // namespace

// ---- Clustered columns ------------------------------------------------------------------

void DrawClusteredColumns(ui::Graphics& g, Form f) {
  // The order is fixed by what depends on what: the table gives the series count, that gives
  // palette and legend, the legend's line count gives the top of the plot, and the remaining
  // height gives the scale.
  const double W = std::trunc(g.Width()), H = std::trunc(g.Height());
  const Grouped t = GroupedTable();
  const std::size_t R = t.R(), C = t.C();
  ColorPallet(225, 0, 125, static_cast<int>(R));
  if (f == Form::Window) CMTitleLeft = 70;
  const double L = 70, Rt = W - 20;
  // The legend takes more lines when its entries do not fit one; the plot moves down.
  const double legendSize = R > 6 ? 10 : 13;
  g.SetFont("System", legendSize);
  const std::vector<Draw::LegendEntry> legend = Legend(t);
  const int lines = std::max(1, Draw::LegendLines(g, legend, L + 10, W - 10));
  // One legend line gives T = 60; two lines at size 13 give 60 + 16 = 76.
  const double T = 60 + (lines - 1) * (legendSize + 3);
  // B is the baseline the columns stand on. With H = 400 and one legend line the preview has P =
  // 275 and B = 345, the options window P = 255 and B = 325.
  const double P = H - T - (f == Form::Preview ? 65 : 85), B = std::ceil(T + P + 10);
  if (CMCustomBG) {
    g.SetColor(CMColorBG);
    g.FillRect(L, T + 8, Rt - 60, P + 4);
  }
  const double M = LargestCell(t);
  const bool percent = CMChartPercent;
  g.SetColor(kBlack);
  g.SetFont("System", 0);
  if (!percent) g.DrawText("Count", L - (std::trunc(g.TextWidth("Count")) + 13), T + 10);
  const Draw::ValueScale v = percent ? Draw::PercentScale(5) : Draw::CountScale(M, 5);
  // Counts keep 20 points free above the top of the scale. Percents use the full height, so a full
  // column ends at about T + 10, just under the frame's edge at T + 8.
  const double span = percent ? P : P - 20;
  Draw::VerticalAxis(g, v, B, span, L - 5, Rt + 8, L - 8);
  g.SetColor(kBlack);
  if (percent) g.DrawLine(L - 5, T + 8, L, T + 8);
  g.DrawLine(L - 5, B + 1, L, B + 1);
  g.SetFont("System", 11);
  if (NothingToScale(t, M)) {
    ChartDraw::NoData(g, L, T + 8, Rt - 60, P + 4);
  } else {
    // Each column takes w plus 5 and each cluster 10 more, shared among its R columns. With W =
    // 500 and a 2 x 2 table, 410 / 4 - (5 + 5) = 92.5, and two clusters of 10 + 2 * 97.5 fill the
    // 410 again.
    const double w = std::max(1.0, (Rt - L) / static_cast<double>(R * C) - (5 + 10.0 / R));
    const double clusterW = R * (w + 5);
    // Labels only every step-th cluster when the slots are narrow: "000" measuring 20 in a slot of
    // 16 gives a step of 2.
    const int step = std::max(1, static_cast<int>(std::ceil(g.TextWidth("000") / (clusterW + 10))));
    double x = L;
    for (std::size_t c = 0; c < C; ++c) {
      x += 10;
      for (std::size_t r = 0; r < R; ++r) {
        const double val = t.At(r, c), share = Share(t, r, c);
        const double ratio = percent ? share / v.top : val / v.top;
        // A share without a base is NaN and draws nothing, but x still moves on below, so later
        // columns keep their places.
        if (std::isfinite(ratio)) {
          // The floor of 0 keeps a negative count from giving a rectangle of negative height.
          const double h = std::max(0.0, std::trunc(span * ratio));
          g.SetColor(ColorArray[r + 1]);
          g.FillRect(x, B - h, w, h);
          if (Chart11::ChartCustomBar3D) Draw::Column3D(g, x, B - h, w, h);
          if (Chart11::DataPoints) {
            // Every column's value, however narrow the column.
            g.SetColor(kBlack);
            const std::string s = ValueText(val, share);
            // A column of exactly 100% has no room above it, so its label goes 15 points below its
            // top, inside the column.
            g.DrawText(s, x + (w / 2 - std::ceil(g.TextWidth(s) / 2)), percent && share == 1 ? B - h + 15 : B - h - 5);
          }
        }
        x = std::trunc(x + w + 5);
      }
      const double centre = std::trunc(x - R * w / 2 - (5 + 3));
      g.SetColor(kBlack);
      if (c % static_cast<std::size_t>(step) == 0) {
        const std::string label = ui::FitText(g, CutLabel(t.clusters[c]), (clusterW + 10) * step - 4);
        g.DrawText(label, centre - g.TextWidth(label) / 2, B + 22);
      }
      g.DrawLine(centre, B, centre, B + 5);
      // The last column ended at x - 5 and the next cluster starts at x + 10, so x + 2.5 is the
      // middle of the gap.
      const double sep = std::trunc(x + (10 - 5) / 2.0);
      if (c + 1 < C) {
        g.SetColor(Draw::kGridGrey);
        g.DrawLine(sep, T + 8, sep, B);
      }
    }
  }
  g.SetColor(kBlack);
  g.SetFont("System", 14);
  const std::string title = ui::FitText(g, CMTitle, Rt - 60);
  g.DrawText(title, L + ((Rt - 60) - g.TextWidth(title)) / 2, 30);
  g.SetFont("System", legendSize);
  Draw::DrawLegend(g, legend, L + 10, W - 10, std::trunc(60 - 3.0), legendSize + 3);
  g.SetColor(kBlack);
  // The outline comes after the background and columns so that their fills do not paint over it.
  g.DrawRect(L, T + 8, Rt - 60, P + 4);
  Frame(g);
  const std::string xt = ui::FitText(g, CXTitle, Rt - 60);
  g.DrawText(xt, L + ((Rt - 60) - g.TextWidth(xt)) / 2, B + 40);
}

// ---- Clustered horizontal bars ----------------------------------------------------------------

void DrawClusteredBars(ui::Graphics& g, Form f) {
  const double W = std::trunc(g.Width()), H = std::trunc(g.Height());
  const Grouped t = GroupedTable();
  const std::size_t R = t.R(), C = t.C();
  ColorPallet(225, 0, 125, static_cast<int>(R));
  const bool percent = CMChartPercent;
  const double legendSize = C > 6 ? 10 : 13;
  g.SetFont("System", 0);
  double Lw = 0;
  for (const std::string& s : t.clusters) Lw = std::max(Lw, std::trunc(g.TextWidth(Text::Trim(s))));
  // Long cluster names may take a third of the width at most; FitText cuts them to the column when
  // they are drawn.
  Lw = std::min(Lw, std::trunc(W / 3));
  // With W = 600 and names at the cap of 200, the frame starts at x0 = 230, the bars at xb = 232,
  // and a full bar has U = 358 points.
  const double x0 = Lw + 30, xb = x0 + 2, U = W - 10 - xb;
  if (f == Form::Window) CMTitleLeft = x0;
  g.SetFont("System", legendSize);
  const std::vector<Draw::LegendEntry> legend = Legend(t);
  const int lines = std::max(1, Draw::LegendLines(g, legend, xb, W - 10));
  const double extra = (lines - 1) * (legendSize + 3);
  // Percents need 20 points less at the bottom because they have no "Count" caption under the
  // axis.
  const double Bm = percent ? 40 : 60, P = H - (60 + Bm + 20) - extra;
  // The frame's bottom edge, top + P + 10, falls at about A + 20, which is where the axis ticks
  // start.
  const double top = 70 + extra, A = std::trunc(60 + extra + P);
  if (CMCustomBG) {
    g.SetColor(CMColorBG);
    g.FillRect(x0, top, W - 10 - x0, P + 10);
  }
  g.SetColor(kBlack);
  g.DrawRect(x0, top, W - 10 - x0, P + 10);
  double Tmax = 0;
  // With NestAll set, the same 2 x 2 table scales by its larger row total, 70.
  if (NestAll)
    for (std::size_t r = 0; r < R; ++r) Tmax = std::max(Tmax, t.RowTotal(r));
  else
    for (std::size_t c = 0; c < C; ++c) Tmax = std::max(Tmax, t.ColTotal(c));
  g.SetFont("System", 0);
  // Counts scale by the largest total of the percent base, not the largest cell: the
  // axis of a 2 x 2 table of 10, 20 / 30, 40 runs to 60.
  const Draw::ValueScale v = percent ? Draw::PercentScale(4) : Draw::CountScale(Tmax, 4, "#");
  // At least one division, since the loop below divides by it.
  const int div = std::max(1, v.s.divisions);
  for (int k = 1; k <= div; ++k) {
    const double x = xb + k * U / div;
    g.SetColor(ui::RGB(209, 207, 207));
    g.DrawLine(x, top, x, A + 24);
    g.SetColor(kBlack);
    const std::string s = v.Label(k);
    // The last gridline stands at W - 10, so its label is moved 10 points left to stay in the
    // picture.
    g.DrawText(s, std::trunc(x - g.TextWidth(s) / 2) - (k == div ? 10 : 0), A + 44);
  }
  g.SetColor(kBlack);
  g.DrawLine(x0, A + 20, x0, A + 24);
  g.DrawText(v.Label(0), x0 - 4, A + 44);
  g.DrawLine(W - 11, A + 20, W - 11, A + 24);
  if (NothingToScale(t, Tmax)) {
    ChartDraw::NoData(g, x0, top, W - 10 - x0, P + 10);
  } else {
    // With P = 280 and a 2 x 2 table, bt = 70 - (3 + 5) = 62; two clusters of 10 + 2 * 65 then
    // fill the 280.
    double gap = 3, bt = std::trunc(std::trunc(P / static_cast<double>(R * C)) - (3 + 10.0 / R));
    if (bt < 4) {
      // Thin bars trade their gap for thickness: P = 280 with 10 series and 4 clusters gives 7 - 4
      // = 3 at first, then (280 - 40) / 40 - 1 = 5 with a gap of 1.
      gap = 1;
      bt = std::max(2.0, std::trunc((P - 10.0 * C) / static_cast<double>(R * C)) - 1);
    }
    const int step = std::max(1, static_cast<int>(std::ceil(g.TextHeight() / (R * (bt + gap) + 10))));
    double Y = 75 + extra;
    for (std::size_t c = 0; c < C; ++c) {
      Y = std::trunc(Y + 10);
      for (std::size_t r = 0; r < R; ++r) {
        const double val = t.At(r, c), share = Share(t, r, c);
        const double frac = percent ? share / v.top : val / v.top;
        // A full bar stops 2 points short, since xb + U is the frame's right edge. A share without
        // a base gets length 0.
        const double n = std::isfinite(frac) ? std::max(0.0, std::trunc(frac == 1 ? frac * U - 2 : frac * U)) : 0;
        g.SetColor(ColorArray[r + 1]);
        if (n > 0) g.FillRect(xb, Y + 2, n, bt - 2);
        if (Chart11::ChartCustomBar3D && n > 0)
          for (int k = 25; k >= 1; --k) {
            g.SetColor(ui::WithTransparency(Draw::kWhite, 230 + k));
            // The strips share one top edge and the tallest covers half the bar, so their overlaps
            // build up towards the top as a highlight.
            g.FillRect(xb, Y + 3, n, (bt - 2) * k / 50);
          }
        // Y already points past this bar here, so the value label and the cluster's label below
        // are placed by counting back from it.
        Y += bt + gap;
        if (Chart11::DataPoints && std::isfinite(frac)) {  // however thin the bar
          g.SetColor(kBlack);
          const std::string s = ValueText(val, share);
          // Past 95% of the scale the label moves left by its own width plus 10, which puts it
          // over the bar instead of beyond the frame.
          const double d = frac > 0.95 ? std::trunc(-(g.TextWidth(s) + 10)) : 0;
          g.DrawText(s, xb + n + 4 + d, std::trunc(Y - bt / 2));
        }
      }
      g.SetColor(kBlack);
      const double yl = std::trunc(Y - R * bt / 2);
      if (c % static_cast<std::size_t>(step) == 0) g.DrawText(ui::FitText(g, t.clusters[c], x0 - 12), 5, yl);
      g.DrawLine(x0 - 4, yl - 4, x0, yl - 4);
      if (c + 1 < C) {
        g.SetColor(Draw::kGridGrey);
        g.DrawLine(x0, Y + 3, W - 11, Y + 3);
      }
    }
  }
  g.SetColor(kBlack);
  if (!percent) {
    // Writes the shared axis title, so CMTitleY stays "Count" after a count chart is drawn.
    CMTitleY = "Count";
    const double w = std::trunc(g.TextWidth(CMTitleY));
    g.DrawText(CMTitleY, std::trunc((W - w) / 2 + xb / 2), A + 65);
  }
  g.SetFont("System", 14);
  const std::string title = ui::FitText(g, CMTitle, W - 10 - x0);
  g.DrawText(title, std::trunc(xb + (W - 10 - x0 - g.TextWidth(title)) / 2), 30);
  g.SetFont("System", legendSize);
  Draw::DrawLegend(g, legend, xb, W - 10, 57, legendSize + 3);
  Frame(g);
}

// ---- Stacked columns --------------------------------------------------------------------

void StackedExample() {
  static const char* cols[] = {"< High School", "H.S", "Some College", "Bachelor", "Graduate"};
  static const char* rows[] = {"Full Time", "Part Time", "Unemployed", "Retired", "School"};
  static const int counts[5][5] = {{90, 628, 111, 308, 183},
                                   {42, 187, 26, 59, 31},
                                   {15, 77, 4, 14, 8},
                                   {80, 303, 32, 87, 71},
                                   {9, 43, 13, 10, 1}};
  // Row 0 and column 0 hold the names, the cells from (1, 1) the counts.
  CMArray.Redim(5, 5);
  for (int j = 0; j < 5; ++j) CMArray(0, j + 1) = std::string(cols[j]);
  for (int i = 0; i < 5; ++i) {
    CMArray(i + 1, 0) = std::string(rows[i]);
    for (int j = 0; j < 5; ++j) CMArray(i + 1, j + 1) = std::to_string(counts[i][j]);
  }
  CMTitle = "Stacked Column Chart";
  CXTitle = "Education Level";
  // Must agree with the Redim above: GroupedTable refuses a table smaller than these sizes and
  // reads no further than they say.
  CMRows = CMCols = 5;
  CMChartPercent = true;
}

// Ignores the form, so preview and options window share one layout. Each cluster is a single
// column whose segments are piled up from the baseline A in series order.
void DrawStackedColumns(ui::Graphics& g, Form) {
  const double W = std::trunc(g.Width()), H = std::trunc(g.Height());
  const Grouped t = GroupedTable();
  const std::size_t R = t.R(), C = t.C();
  ColorPallet(225, 0, 125, static_cast<int>(R));
  const double legendSize = R > 6 ? 10 : 13;
  g.SetFont("System", legendSize);
  const std::vector<Draw::LegendEntry> legend = Legend(t);
  const int lines = std::max(1, Draw::LegendLines(g, legend, 95, W - 10));
  const double extra = (lines - 1) * (legendSize + 3);
  // With H = 400 and one legend line, T = 60, P = 260 and the baseline A = 330.
  const double T = 60 + extra, X = W - 20, P = H - 140 - extra, A = std::ceil(P + T + 10);
  const bool percent = CMChartPercent;
  if (CMCustomBG) {
    g.SetColor(CMColorBG);
    g.FillRect(70, T + 8, X - 60, P + 4);
  }
  // A stack's height is its column total: counts scale by the largest column total,
  // whichever percent base is chosen.
  double Cmax = 0;
  for (std::size_t c = 0; c < C; ++c) Cmax = std::max(Cmax, t.ColTotal(c));
  g.SetColor(kBlack);
  g.SetFont("System", 0);
  if (!percent) g.DrawText("Count", std::trunc(70 - (std::trunc(g.TextWidth("Count")) + 13)), T + 10);
  const Draw::ValueScale v = percent ? Draw::PercentScale(5) : Draw::CountScale(Cmax, 5);
  const double E = percent ? P : P - 20;
  Draw::VerticalAxis(g, v, A, E, 65, W - 12, 62);
  g.SetColor(kBlack);
  if (percent) g.DrawLine(65, T + 8, 70, T + 8);
  g.DrawLine(65, A + 1, 70, A + 1);
  g.SetFont("System", 11);
  if (NothingToScale(t, Cmax)) {
    ChartDraw::NoData(g, 70, T + 8, X - 60, P + 4);
  } else {
    // Stacks stand 20 points apart: with W = 600 and 5 clusters, (580 - 150) / 5 = 86, so they run
    // from 75 to 585 inside a frame from 70 to 590.
    const double w = std::max(1.0, (X - ((C - 1.0) * 20 + 70)) / C);
    const int step = std::max(1, static_cast<int>(std::ceil(g.TextWidth("000") / (w + 20))));
    double x = 75;
    for (std::size_t c = 0; c < C; ++c) {
      // s is the height piled up so far; ref is the usual label position of the segment below.
      double s = 0, ref = 0;
      for (std::size_t r = 0; r < R; ++r) {
        const double val = t.At(r, c), share = Share(t, r, c);
        const double frac = percent ? share / v.top : val / v.top;
        const double n = std::isfinite(frac) ? std::max(0.0, std::trunc(E * frac)) : 0;
        // With E = 260 and a scale top of 1, column shares of 0.25 and 0.75 give heights 65 and
        // 195: the first segment starts at A - 65, the second at A - 260.
        const double yt = A - (n + s);
        g.SetColor(ColorArray[r + 1]);
        if (n > 0) g.FillRect(x, yt, w, n);
        s = A - yt;
        if (Chart11::ChartCustomBar3D) Draw::Column3D(g, x, yt, w, n);
        if (Chart11::DataPoints && std::isfinite(frac)) {  // a segment of no height too
          g.SetColor(kBlack);
          const std::string label = ValueText(val, share);
          const double tw = g.TextWidth(label), u = std::ceil(tw / 2);
          double lx = x + w / 2 - u, ly = yt + 12;
          // Labels less than 18 points apart would collide, so this one moves to the stack's left
          // side. After a segment with its top at 300 (ref 312), one at 290 would be labelled at
          // 302, so it goes to x + 5 at 299.
          if (std::abs(ref - (yt + 12)) < 18) {
            lx = x + 5;
            ly = yt + 9;
          }
          g.DrawText(label, lx, ly);
        }
        // Keeps the usual position even if this label was moved aside or not drawn, so the next
        // segment is compared with the segment and not with its text.
        ref = yt + 12;
      }
      g.SetColor(kBlack);
      g.DrawLine(x + w / 2, A, x + w / 2, A + 5);
      if (c % static_cast<std::size_t>(step) == 0) {
        const std::string label = ui::FitText(g, CutLabel(t.clusters[c]), (w + 20) * step - 4);
        g.DrawText(label, x + w / 2 - g.TextWidth(label) / 2, A + 22);
      }
      x = std::trunc(x + w + 20);
      if (c + 1 < C) {
        g.SetColor(Draw::kGridGrey);
        // x is already the next stack's left edge, so x - 10 halves the gap of 20.
        g.DrawLine(x - 10, T + 8, x - 10, A);
      }
    }
  }
  g.SetColor(kBlack);
  g.SetFont("System", 14);
  const std::string title = ui::FitText(g, CMTitle, W - 80);
  g.DrawText(title, 70 + (W - 80 - g.TextWidth(title)) / 2, 30);
  g.SetFont("System", legendSize);
  Draw::DrawLegend(g, legend, 95, W - 10, 57, legendSize + 3);
  g.SetColor(kBlack);
  g.DrawRect(70, T + 8, X - 60, P + 4);
  Frame(g);
  const std::string xt = ui::FitText(g, CXTitle, W - 80);
  g.DrawText(xt, 70 + (W - 80 - g.TextWidth(xt)) / 2, A + 50);
}

// ---- The named routines ----------------------------------------------------------------


void VBar1b() {
  // Set before drawing because DrawClusteredColumns reads it. VBar2b uses whatever CXTitle is in
  // force, and the horizontal bars do not read it at all.
  CXTitle = Draw::VariableCaption(DCX1);
  Draw::ToPicture(Form::Preview, DrawClusteredColumns);
}
void VBar2b() { Draw::ToPicture(Form::Window, DrawClusteredColumns); }
void HBar1b() { Draw::ToPicture(Form::Preview, DrawClusteredBars); }
void HBar2b() { Draw::ToPicture(Form::Window, DrawClusteredBars); }
void SBar1() {
  // Without variables in the list the chart is drawn from the example table, which brings its own
  // CXTitle; hence the caption is taken from DCX1 only in the other case.
  if (MainWindow::DVList.ListCount() == 0) Draw::ShowExample("Stacked", StackedExample);
  else CXTitle = Draw::VariableCaption(DCX1);
  Draw::ToPicture(Form::Preview, DrawStackedColumns);
}
void SBar2() { Draw::ToPicture(Form::Window, DrawStackedColumns); }

}  // namespace ChartsModule
