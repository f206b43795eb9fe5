# The import of bench_loads done with data.table's fread, for comparison (run by hand; R
# is not needed to build or test the program):
#   Rscript bench/peers/import.R FILE.csv
# FILE.csv is the survey file written as comma-delimited text (bench_loads --csv). The
# first read runs in this fresh process, then a warm one; the peak memory is the
# process's (VmHWM), as the program's benchmarks print it.
suppressMessages(library(data.table))
args <- commandArgs(trailingOnly = TRUE)
path <- if (length(args) >= 1) args[1] else "/tmp/quilmet-workflow.csv"
peak <- function() {
  status <- readLines("/proc/self/status")
  as.numeric(gsub("[^0-9]", "", grep("^VmHWM", status, value = TRUE))) / 1024
}
cat(sprintf("fread threads %d\n", getDTthreads()))
for (label in c("first load", "warm load")) {
  t <- system.time(d <- fread(path))
  cat(sprintf("  %-10s %9.1f ms %9.1f ms cpu, peak %.0f MB\n", label, t[["elapsed"]] * 1000,
              (t[["user.self"]] + t[["sys.self"]]) * 1000, peak()))
  rm(d)
  invisible(gc())
}
