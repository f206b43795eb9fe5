# The data management work of bench_transform and bench_transforms done with data.table,
# for comparison (run by hand; R is not needed to build or test the program):
#   Rscript bench/peers/data_management.R
# Same shapes: 500,000 cases by 20 variables (an ID and short numbers, one in three with
# ".5") for the case filter, append and merge; a column of numbers 0 to 100 with two
# decimals and one of six short category texts for the recodes. Each step runs three
# times in this process; the first is the cold run.
suppressMessages(library(data.table))
setDTthreads(1)  # the program's data tools run on one thread
n <- 500000
set.seed(3)
make <- function(shuffled) {
  cols <- list(id = if (shuffled) (seq_len(n) - 1) * 7919 %% n else seq_len(n) - 1)
  for (k in 2:20) cols[[paste0("v", k)]] <- sample.int(1000, n, TRUE) - 1 + ifelse(sample.int(3, n, TRUE) == 1, 0.5, 0)
  as.data.table(cols)
}
current <- make(FALSE)
other <- make(TRUE)
t1 <- data.table(x = sample.int(10001, n, TRUE) / 100 - 0.01,
                 s = sample(c("male", "Female", "MALE ", "other", "n/a", "Unknown"), n, TRUE))
step <- function(name, expr) {
  e <- substitute(expr)
  times <- vapply(1:3, function(i) system.time(eval(e, parent.frame(3)))[["elapsed"]] * 1000, 0)
  cat(sprintf("%-36s cold %8.1f ms  warm %8.1f ms\n", name, times[1], min(times[-1])))
}
step("case filter v2 > 300 and v3 <> 5", keep <- as.integer(current$v2 > 300 & current$v3 != 5))
step("append 500,000 cases", rbindlist(list(current, other)))
step("merge 20 variables by record ID", merge(current, other, by = "id"))
step("recode by rule: below 50 to 1", r <- fifelse(t1$x < 50, 1, t1$x))
step("recode 100 ranges", r <- findInterval(t1$x, 0:100, left.open = TRUE))
step("compute: standardize", r <- (t1$x - 50) / 28.9)
step("combine: divide", r <- t1$x / t1$x)
step("string categories and coding", r <- as.integer(factor(trimws(tolower(t1$s)))))
