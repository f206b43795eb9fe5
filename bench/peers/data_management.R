# The data management work of bench_data_tools (and bench_transform, bench_transforms)
# done with data.table, for comparison (run by hand; R is not needed to build or test the
# program):
#   Rscript bench/peers/data_management.R          every step, one after another
#   Rscript bench/peers/data_management.R STEP [DIR]   one step in this fresh process: filter,
#       append, merge, recode_rule, recode_ranges, compute, string_coding,
#       recode_rule_missing, compute_missing; and the combine steps (combine,
#       combine_missing, combine_opened, combine_opened_missing, each also with _1m),
#       x / y of the comma file bench_data_tools --make-combine DIR writes,
#       DIR/combine-CASES[-missing].csv, read by fread before the timing (the program's
#       _opened steps open the native file saved from it; R reads the same comma file)
# Same shapes: 500,000 cases by 20 variables (an ID and short numbers, one in three with
# ".5") for the case filter, append and merge; a column of numbers 0 to 100 with two
# decimals and one of six short category texts for the recodes; for the steps on missing
# values, numbers 0 to 100 and 0.01 to 100 with two decimals, 3 % of each column NA at
# random (bench/DataToolTables.h leaves those cells empty). The step's data are made
# first; then it runs once (the first run, its first in the process) and five times more
# (warm: the best), as bench_data_tools runs its steps. Wall time is read to the
# microsecond, CPU time (user and system) as R counts it, in whole ms.
suppressMessages(library(data.table))
setDTthreads(1)  # the program's data tools run on one thread
args <- commandArgs(trailingOnly = TRUE)
n <- 500000
make <- function(shuffled) {
  # The shuffled IDs of bench/DataToolTables.h, (r - 16) * 7919 % n: every ID 0 to n - 1 once
  # (7919 and n share no factor). %% binds tighter than *, hence the brackets.
  cols <- list(id = if (shuffled) ((seq_len(n) - 1) * 7919) %% n else seq_len(n) - 1)
  for (k in 2:20) cols[[paste0("v", k)]] <- sample.int(1000, n, TRUE) - 1 + ifelse(sample.int(3, n, TRUE) == 1, 0.5, 0)
  as.data.table(cols)
}
recodes <- function() {
  data.table(x = sample.int(10001, n, TRUE) / 100 - 0.01,
             s = sample(c("male", "Female", "MALE ", "other", "n/a", "Unknown"), n, TRUE))
}
missing <- function() {
  x <- sample.int(10001, n, TRUE) / 100 - 0.01
  y <- sample.int(10000, n, TRUE) / 100
  x[runif(n) < 0.03] <- NA
  y[runif(n) < 0.03] <- NA
  data.table(x = x, y = y)
}
# Each step: what it makes before any timing, and the run.
steps <- list(
  filter = list(what = "case filter v2 > 300 and v3 <> 5", data = function() list(current = make(FALSE)),
                run = function(d) as.integer(d$current$v2 > 300 & d$current$v3 != 5)),
  append = list(what = "append 500,000 cases", data = function() list(current = make(FALSE), other = make(TRUE)),
                run = function(d) rbindlist(list(d$current, d$other))),
  merge = list(what = "merge 20 variables by record ID",
               data = function() list(current = make(FALSE), other = make(TRUE)),
               run = function(d) merge(d$current, d$other, by = "id", all.x = TRUE),
               # Every case kept, each with its record: as many matched as the program's merge.
               check = function(d, r) sprintf("%d cases, %d matched", nrow(r), sum(!is.na(r$v2.y)))),
  recode_rule = list(what = "recode by rule: below 50 to 1", data = function() list(t1 = recodes()),
                     run = function(d) fifelse(d$t1$x < 50, 1, d$t1$x)),
  recode_ranges = list(what = "recode 100 ranges", data = function() list(t1 = recodes()),
                       run = function(d) findInterval(d$t1$x, 0:100, left.open = TRUE)),
  compute = list(what = "compute: standardize", data = function() list(t1 = recodes()),
                 run = function(d) (d$t1$x - 50) / 28.9),

  recode_rule_missing = list(what = "recode by rule, 3 % missing", data = function() list(t1 = missing()),
                             run = function(d) fifelse(d$t1$x < 50, 1, d$t1$x)),
  compute_missing = list(what = "compute: standardize, 3 % missing", data = function() list(t1 = missing()),
                         run = function(d) (d$t1$x - 50) / 28.9),

  string_coding = list(what = "string categories and coding", data = function() list(t1 = recodes()),
                       run = function(d) as.integer(factor(trimws(tolower(d$t1$s)))))
)
# The combine steps: x / y of the comma file of the step's cases, with or without 3 % of
# each column's cells empty (NA).
dir <- if (length(args) >= 2) args[2] else tempdir()
for (name in c("combine", "combine_missing", "combine_opened", "combine_opened_missing")) {
  for (big in c(FALSE, TRUE)) {
    local({
      cases <- if (big) 1000000 else 500000
      file <- file.path(dir, sprintf("combine-%d%s.csv", as.integer(cases), if (grepl("_missing", name)) "-missing" else ""))
      what <- sprintf("combine: x / y of %s, %d cases", basename(file), as.integer(cases))
      steps[[paste0(name, if (big) "_1m" else "")]] <<- list(
        what = what, data = function() list(t1 = fread(file)), run = function(d) d$t1$x / d$t1$y)
    })
  }
}
checked <- ""
once <- function(s, d) {
  c0 <- proc.time()
  w0 <- Sys.time()
  r <- s$run(d)
  w1 <- Sys.time()
  c1 <- proc.time()
  if (!is.null(s$check)) checked <<- paste0(", ", s$check(d, r))
  rm(r)
  c((as.numeric(w1) - as.numeric(w0)) * 1000,
    ((c1[["user.self"]] + c1[["sys.self"]]) - (c0[["user.self"]] + c0[["sys.self"]])) * 1000)
}
chosen <- if (length(args) >= 1) args[1] else names(steps)
for (name in chosen) {
  s <- steps[[name]]
  if (is.null(s)) stop("unknown step ", name)
  set.seed(3)
  d <- s$data()
  first <- once(s, d)
  warm <- once(s, d)
  for (k in 1:4) {
    u <- once(s, d)
    if (u[1] < warm[1]) warm <- u
  }
  cat(sprintf("%-14s first %8.1f ms %8.1f ms cpu   warm %8.1f ms %8.1f ms cpu   (%s%s)\n", name, first[1], first[2],
              warm[1], warm[2], s$what, checked))
  # The combine steps: x / y of the comma file of the step's cases, with or without 3 % of
# each column's cells empty (NA).
dir <- if (length(args) >= 2) args[2] else tempdir()
for (name in c("combine", "combine_missing", "combine_opened", "combine_opened_missing")) {
  for (big in c(FALSE, TRUE)) {
    local({
      cases <- if (big) 1000000 else 500000
      file <- file.path(dir, sprintf("combine-%d%s.csv", as.integer(cases), if (grepl("_missing", name)) "-missing" else ""))
      what <- sprintf("combine: x / y of %s, %d cases", basename(file), as.integer(cases))
      steps[[paste0(name, if (big) "_1m" else "")]] <<- list(
        what = what, data = function() list(t1 = fread(file)), run = function(d) d$t1$x / d$t1$y)
    })
  }
}
checked <- ""
  rm(d)
  invisible(gc())
}
