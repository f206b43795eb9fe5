#pragma once
// The appraisal ratio study: the ratio appraised value / sale price of every case, and
// the level and uniformity of those ratios (mean, median and weighted mean ratio, the
// price-related differential, the coefficients of dispersion and of variation).
// A figure that cannot be computed (a zero median or total) is NaN; reports show "NA".
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "model/DataTable.h"

namespace stats {

struct AppraisalResult {
  double n = 0, appraisedSum = 0, priceSum = 0;
  double meanRatio = NAN, medianRatio = NAN, weightedRatio = NAN, prd = NAN;
  double cod = NAN, cv = NAN;  // in percent
  double minRatio = NAN, maxRatio = NAN, range = NAN;
};

// appraised and price in parallel, one entry per case used (every price above 0).
// The median is found by selection; ratios is working memory kept by the caller.
AppraisalResult AppraisalStudy(std::span<const double> appraised, std::span<const double> price,
                               std::vector<double>* ratios = nullptr);
// The same of the cases marked (bit i % 64 of marks[i / 64], `marked` in all) of two
// columns of numbers, read where they lie.
AppraisalResult AppraisalStudy(const Stats1::DataTable::ColumnView& appraised, const Stats1::DataTable::ColumnView& price,
                               std::span<const std::uint64_t> marks, std::size_t marked,
                               std::vector<double>* ratios = nullptr);

}  // namespace stats
