# The workflow of bench_workflow, done in R, for comparison (run by hand; R is not needed
# to build or test the program):
#   Rscript bench/peers/workflow.R            makes /tmp/quilmet-workflow.rds once, then times
#   Rscript bench/peers/workflow.R FILE.rds   the steps in this fresh R process
#   Rscript bench/peers/workflow.R FILE.rds CASES   the same with CASES cases (made once)
# The data have the same shape as the program's file: 500,000 cases; id, 5, 2 and 10 codes,
# a weight, 15 measures with about one cell in 200 missing. The peak memory printed at the
# end is the process's (VmHWM), as the program's benchmarks print it.
args <- commandArgs(trailingOnly = TRUE)
path <- if (length(args) >= 1) args[1] else "/tmp/quilmet-workflow.rds"
n <- if (length(args) >= 2) as.integer(args[2]) else 500000
if (!file.exists(path)) {
  set.seed(20261217)
  d <- data.frame(id = seq_len(n), region = sample(1:5, n, TRUE), sex = sample(1:2, n, TRUE),
                  rating = sample(1:10, n, TRUE), weight = round(runif(n, 0.5, 2.5), 2))
  for (k in 1:15) {
    m <- round(rnorm(n, 50, 10), 2)
    m[sample.int(n, n %/% 200)] <- NA
    d[[paste0("m", k)]] <- m
  }
  saveRDS(d, path)
  cat("made", path, "- run again to time the steps in a fresh process\n")
  quit(save = "no")
}
step <- function(name, expr) {
  t <- system.time(expr)
  wall <- t[["elapsed"]] * 1000
  cat(sprintf("%-34s %9.1f ms %9.1f ms cpu\n", name, wall, (t[["user.self"]] + t[["sys.self"]]) * 1000))
  wall
}
describe <- function(x) {
  x <- x[!is.na(x)]
  c(n = length(x), mean = mean(x), sd = sd(x), se = sd(x) / sqrt(length(x)), min = min(x), max = max(x),
    median = median(x), quantile(x, c(.25, .75)), skew = mean((x - mean(x))^3) / sd(x)^3,
    kurt = mean((x - mean(x))^4) / sd(x)^4 - 3, hist = tabulate(cut(x, 10)))
}
total <- 0
total <- total + step("load the file", d <- readRDS(path))
total <- total + step("describe 20 variables", for (v in names(d)) describe(d[[v]]))
total <- total + step("weighted frequencies, 10 codes", {
  f <- tapply(d$weight, d$rating, sum); p <- f / sum(f); cumsum(p)
})
total <- total + step("weighted crosstab 5 x 2", {
  t <- xtabs(weight ~ region + sex, d); summary(t); prop.table(t, 1); prop.table(t, 2)
})
cat(sprintf("%-34s %9.1f ms\n", "workflow without distinct values", total))
invisible(step("frequencies of 19 variables", for (v in names(d)[-1]) { f <- table(d[[v]]); cumsum(f / sum(f)) }))
invisible(step("frequencies, every id distinct", { f <- table(d$id); cumsum(f / sum(f)) }))
invisible(step("save", saveRDS(d, paste0(path, ".saved.rds"))))
invisible(step("save, uncompressed", saveRDS(d, paste0(path, ".saved.rds"), compress = FALSE)))
unlink(paste0(path, ".saved.rds"))
status <- readLines("/proc/self/status")
cat(sprintf("peak memory %.0f MB\n", as.numeric(gsub("[^0-9]", "", grep("^VmHWM", status, value = TRUE))) / 1024))
