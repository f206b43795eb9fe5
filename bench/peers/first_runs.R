# The procedures of bench_first_runs, done in R, for comparison (run by hand; R is not
# needed to build or test the program). Each procedure runs in a fresh R process of its
# own: the data are read, the procedure runs once (first run), then again (warm).
#   Rscript bench/peers/workflow.R                      makes /tmp/quilmet-workflow.rds once
#   Rscript bench/peers/first_runs.R NAME [FILE.rds]    one of: matrix, desc20, ols, ols10, ttest,
#                                                       biserial, crosstab, crosstab54 (its own codes)
#   for p in matrix desc20 ols ols10 ttest biserial crosstab crosstab54; do Rscript bench/peers/first_runs.R $p; done
# Columns as in the program's file: id, region (5 codes), sex (2), rating (10), weight,
# m1 to m15 with about one cell in 200 missing.
args <- commandArgs(trailingOnly = TRUE)
name <- if (length(args) >= 1) args[1] else "matrix"
path <- if (length(args) >= 2) args[2] else "/tmp/quilmet-workflow.rds"
d <- if (name == "crosstab54") {
  # Two columns of codes made here, as bench_first_runs makes its own for this one.
  set.seed(20261216)
  data.frame(rowvar = as.numeric(sample.int(5, 5e5, TRUE)), colvar = as.numeric(sample.int(4, 5e5, TRUE)))
} else readRDS(path)
procedures <- list(
  matrix = list(what = "correlation matrix, 20 variables", run = function() {
    # Coefficient, cases and p of every pair, each over the cases both variables hold.
    m <- as.matrix(d)
    r <- cor(m, use = "pairwise.complete.obs")
    n <- crossprod(!is.na(m))
    t <- r * sqrt((n - 2) / (1 - r^2))
    p <- 2 * pt(-abs(t), n - 2)
    list(r, n, p)
  }),
  ols = list(what = "least squares, 3 predictors", run = function() {
    summary(lm(m1 ~ m2 + m3 + m4, data = d))
  }),
  ols10 = list(what = "least squares, 10 predictors", run = function() {
    summary(lm(m1 ~ m2 + m3 + m4 + m5 + m6 + m7 + m8 + m9 + m10 + m11, data = d))
  }),
  desc20 = list(what = "descriptives of 20 variables", run = function() {
    # As the workflow describes them (workflow.R): each variable over the cases it holds.
    describe <- function(x) {
      x <- x[!is.na(x)]
      c(n = length(x), mean = mean(x), sd = sd(x), se = sd(x) / sqrt(length(x)), min = min(x), max = max(x),
        median = median(x), quantile(x, c(.25, .75)), skew = mean((x - mean(x))^3) / sd(x)^3,
        kurt = mean((x - mean(x))^4) / sd(x)^4 - 3, hist = tabulate(cut(x, 10)))
    }
    lapply(d, describe)
  }),
  ttest = list(what = "t test of m1 by sex", run = function() {
    list(t.test(m1 ~ sex, data = d, var.equal = TRUE), t.test(m1 ~ sex, data = d))
  }),
  biserial = list(what = "point-biserial of m1 by sex", run = function() {
    # The correlation with its test, and the medians of each group and of both, over the
    # cases that hold m1.
    k <- !is.na(d$m1) & !is.na(d$sex)
    y <- d$m1[k]
    g <- d$sex[k]
    list(cor.test(y, as.numeric(g == 2)), tapply(y, g, median), median(y))
  }),
  crosstab = list(what = "crosstab region by rating, 5 x 10", run = function() {
    t <- table(d$region, d$rating)
    list(chisq.test(t), prop.table(t, 1), prop.table(t, 2))
  }),
  crosstab54 = list(what = "crosstab of codes 1 to 5 by codes 1 to 4", run = function() {
    t <- table(d$rowvar, d$colvar)
    list(chisq.test(t), prop.table(t, 1), prop.table(t, 2))
  })
)
p <- procedures[[name]]
if (is.null(p)) stop("unknown procedure ", name)
step <- function(label) {
  g <- gc(reset = TRUE)
  t <- system.time(p$run())
  peak <- sum(gc()[, 6])  # the "max used" MB since the reset
  cat(sprintf("  %-10s %9.1f ms %9.1f ms cpu   R's peak %.0f MB\n", label, t[["elapsed"]] * 1000,
              (t[["user.self"]] + t[["sys.self"]]) * 1000, peak))
}
cat(p$what, "\n")
step("first run")
step("warm run")
status <- readLines("/proc/self/status")
cat(" ", grep("^VmHWM", status, value = TRUE), "(the process's peak, the data read included)\n")
